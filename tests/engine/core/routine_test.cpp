// Routines: waits in game and real time, conditions, cancellation, nested
// tasks, failures, and routines stopped with (or by) their component.

#include <gmock/gmock.h>

#include <optional>
#include <stdexcept>

#include "support/frame_fixture.h"
#include "engine/core/log.h"

namespace engine::testing {
namespace {

// Starts coroutines, either lambdas owned by the fixture or methods of a component, then steps
// frames and reads the variables they change. A routine runs to its first wait as soon as it is
// started and later resumes from within Step or Tick. The lambdas are named locals because a
// coroutine uses its closure's captures after the call that created it has returned. FrameNoter
// and Ticker cover routines tied to a component's life.
class RoutineTest : public FrameTest {};

TEST_F(RoutineTest, WaitForSecondsCountsGameTimeAndPausesAtTimeScaleZero) {
  bool done = false;
  auto wait = [&]() -> Task<> {
    co_await WaitForSeconds(1.0);
    done = true;
  };
  Routines::Start(this, wait());
  // 30 frames of 1/60 s make half a second. The 120 paused frames add nothing, 29 more reach 59/60
  // s, and the single Step after that completes the wait.
  Step(30);
  Time::SetTimeScale(0);
  Step(120);
  EXPECT_FALSE(done);
  Time::SetTimeScale(1);
  Step(29);
  EXPECT_FALSE(done);
  Step();
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, WaitForSecondsRealtimeIgnoresTheTimeScale) {
  bool done = false;
  auto wait = [&]() -> Task<> {
    co_await WaitForSecondsRealtime(1.0);
    done = true;
  };
  Time::SetTimeScale(0);
  Routines::Start(this, wait());
  // Real time advances by the headless frame length too, not by the wall clock, so the 60th frame
  // completes the second exactly.
  Step(59);
  EXPECT_FALSE(done);
  Step();
  EXPECT_TRUE(done);
}

// Starts a routine from its first Update and notes the frames it resumes in.
class FrameNoter : public Component {
 public:
  long startedIn = -1;
  std::vector<long> resumedIn;

 protected:
  void Update() override {
    // Frame 0 is a valid start, so -1 stands for "not started" and the test is for zero or more.
    if (startedIn >= 0) return;
    startedIn = Time::FrameCount();
    // Update comes before the routines' turn in the same frame. NextFrame must let that turn pass,
    // so a start in frame 0 resumes in frames 1 and 2.
    StartCoroutine(Run());
  }

 private:
  Task<> Run() {
    co_await NextFrame();
    resumedIn.push_back(Time::FrameCount());
    co_await NextFrame();
    resumedIn.push_back(Time::FrameCount());
  }
};

TEST_F(RoutineTest, NextFrameResumesInTheFollowingFrameEvenWhenStartedBeforeThisFramesTick) {
  FrameNoter* noter = GameObject::Create("noter")->AddComponent<FrameNoter>();
  Step(4);
  ASSERT_EQ(noter->startedIn, 0);
  EXPECT_THAT(noter->resumedIn, ::testing::ElementsAre(1, 2));
}

TEST_F(RoutineTest, WithoutALoopEveryTickIsAFrame) {
  int resumed = 0;
  auto frames = [&]() -> Task<> {
    for (;;) {
      co_await NextFrame();
      ++resumed;
    }
  };
  Routines::Start(this, frames());
  // Tick is called directly with no frame run around it, so each call by itself has to count as
  // the next frame.
  Routines::Tick();
  Routines::Tick();
  EXPECT_EQ(resumed, 2);
}

TEST_F(RoutineTest, WaitUntilChecksItsConditionOncePerFrame) {
  int checks = 0;
  long resumedIn = -1;
  auto wait = [&]() -> Task<> {
    // Checked in frames 0, 1 and 2, so the third check ends the wait in frame 2. A check made
    // already at the start would end it in frame 1, and one made after the end would push the
    // counter past 3.
    co_await WaitUntil([&] { return ++checks == 3; });
    resumedIn = Time::FrameCount();
  };
  Routines::Start(this, wait());
  Step(5);
  EXPECT_EQ(checks, 3);
  EXPECT_EQ(resumedIn, 2);
}

TEST_F(RoutineTest, ACancelledDelayEndsEarlyAndResumesWithFalse) {
  CancellationSource source;
  // Empty means the wait has not returned yet, which a plain bool could not tell apart from a wait
  // that returned false.
  std::optional<bool> cancelled, elapsed, early;
  auto waits = [&]() -> Task<> {
    cancelled = co_await Delay(10.0, source.Token());
    early = co_await Delay(10.0, source.Token());  // already cancelled: no wait at all
    elapsed = co_await Delay(0.5);
  };
  Routines::Start(this, waits());
  Step(5);
  EXPECT_FALSE(cancelled.has_value());
  source.Cancel();
  // This one frame takes the routine through two waits: the first returns false on cancellation,
  // the second returns false without waiting, and the third is left pending.
  Step();
  EXPECT_EQ(cancelled, false);
  EXPECT_EQ(early, false);
  EXPECT_FALSE(elapsed.has_value());
  // 30 frames of 1/60 s cover the 0.5 s delay, which has no token and so runs its full time and
  // gives true.
  Step(30);
  EXPECT_EQ(elapsed, true);
}

TEST_F(RoutineTest, AwaitingANestedTaskYieldsItsValueAfterItsOwnWaits) {
  auto inner = [](int base) -> Task<int> {
    co_await NextFrame();
    co_await NextFrame();
    co_return base * 2;
  };
  std::optional<int> got;
  // The outer routine has no wait of its own, so it must resume in the same frame in which the
  // inner task returns 21 * 2.
  auto outer = [&]() -> Task<> { got = co_await inner(21); };
  Routines::Start(this, outer());
  Step();
  EXPECT_FALSE(got.has_value());
  Step();
  EXPECT_EQ(got, 42);
  EXPECT_EQ(Routines::RunningCount(), 0u);
}

TEST_F(RoutineTest, AnErrorInARoutineIsLoggedAndTheLoopGoesOn) {
  LogCapture log;
  auto failing = []() -> Task<> {
    co_await NextFrame();
    throw std::runtime_error("boom");
  };
  int ticks = 0;
  auto steady = [&]() -> Task<> {
    for (;;) {
      co_await NextFrame();
      ++ticks;
    }
  };
  Routines::Start(this, failing());
  Routines::Start(this, steady());
  Step(3);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "routine: stopped by an error: boom"));
  // The other routine throws in the first of the three frames. A full count here shows that the
  // error did not cut that frame's pass short.
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(Routines::RunningCount(), 1u);
}

TEST_F(RoutineTest, AnErrorInANestedTaskReachesTheAwaitingRoutine) {
  auto thrower = []() -> Task<int> {
    co_await NextFrame();
    throw std::runtime_error("bad level");
  };
  std::string caught;
  auto catcher = [&]() -> Task<> {
    // The exception passes through co_await as through an ordinary call. Caught here, it does not
    // reach the point where routine errors are logged.
    try {
      co_await thrower();
    } catch (const std::runtime_error& e) {
      caught = e.what();
    }
  };
  LogCapture log;
  Routines::Start(this, catcher());
  Step(2);
  EXPECT_EQ(caught, "bad level");
  EXPECT_FALSE(log.Contains("routine: stopped by an error"));
}

// Counts frames in a routine; optionally stops itself part-way through.
class Ticker : public Component {
 public:
  enum class Mode { Run, StopSelf, DisableSelf, DestroySelf };
  Mode mode = Mode::Run;
  int ticks = 0;
  int afterStop = 0;
  // Watches a local of the coroutine. It expires once the coroutine's frame is destroyed, which
  // shows that a stopped routine is freed and not merely left suspended.
  std::weak_ptr<int> frameAlive;
  RoutineHandle handle;

  // Count has already run to its first wait when the handle is stored. It uses the handle only on
  // its second tick, so the handle is set by then.
  void Begin() { handle = StartCoroutine(Count()); }

 private:
  Task<> Count() {
    auto local = std::make_shared<int>(0);  // lives in the routine's frame
    frameAlive = local;
    for (;;) {
      co_await NextFrame();
      if (++ticks == 2) {
        if (mode == Mode::StopSelf) StopCoroutine(handle);
        if (mode == Mode::DisableSelf) SetEnabled(false);
        if (mode == Mode::DestroySelf) GameObject::Destroy(&gameObject());
        if (mode != Mode::Run) ++afterStop;  // the frame runs on to its next wait
      }
    }
  }
};

TEST_F(RoutineTest, RoutinesStopWhenTheirComponentIsDisabledOrDestroyed) {
  Ticker* disabled = GameObject::Create("disabled")->AddComponent<Ticker>();
  Ticker* destroyed = GameObject::Create("destroyed")->AddComponent<Ticker>();
  disabled->Begin();
  destroyed->Begin();
  // Copied out, because the component and its own handle are gone after the next step.
  RoutineHandle destroyedHandle = destroyed->handle;
  Step(3);
  disabled->SetEnabled(false);
  GameObject::Destroy(&destroyed->gameObject());
  Step(3);
  EXPECT_EQ(disabled->ticks, 3);
  EXPECT_FALSE(disabled->handle.IsRunning());
  EXPECT_TRUE(disabled->frameAlive.expired());
  EXPECT_FALSE(destroyedHandle.IsRunning());

  disabled->SetEnabled(true);  // stopped routines stay stopped
  Step(2);
  EXPECT_EQ(disabled->ticks, 3);
  EXPECT_EQ(Routines::RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineCanStopDisableOrDestroyItsOwnerWhileItRuns) {
  for (Ticker::Mode mode : {Ticker::Mode::StopSelf, Ticker::Mode::DisableSelf, Ticker::Mode::DestroySelf}) {
    SCOPED_TRACE(static_cast<int>(mode));
    Ticker* ticker = GameObject::Create("ticker")->AddComponent<Ticker>();
    ticker->mode = mode;
    ticker->Begin();
    // Copied for use after the ticker may be gone. That it has not expired shows that Begin ran
    // the routine to its first wait.
    std::weak_ptr<int> alive = ticker->frameAlive;
    ASSERT_FALSE(alive.expired());
    Step(2);
    // With DestroySelf the ticker is freed at the end of the second frame, so its fields can be
    // read only in the other modes.
    if (mode != Ticker::Mode::DestroySelf) {
      EXPECT_EQ(ticker->ticks, 2);
      EXPECT_EQ(ticker->afterStop, 1);
    }
    Step(2);
    if (mode != Ticker::Mode::DestroySelf) EXPECT_EQ(ticker->ticks, 2);
    EXPECT_TRUE(alive.expired());
    EXPECT_EQ(Routines::RunningCount(), 0u);
    Clean();
  }
}

TEST_F(RoutineTest, AnInactiveComponentCannotStartARoutine) {
  GameObject* object = GameObject::Create("sleeper");
  object->SetActive(false);
  Ticker* ticker = object->AddComponent<Ticker>();
  LogCapture log;
  ticker->Begin();
  // A refused start still hands back a handle that can be queried; it simply is not running.
  EXPECT_FALSE(ticker->handle.IsRunning());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "sleeper"));
}

TEST_F(RoutineTest, StoppingByHandleEndsOnlyThatRoutine) {
  int a = 0, b = 0;
  // Captures nothing and takes its counter as a parameter, so one lambda can serve two independent
  // routines.
  auto count = [](int& n) -> Task<> {
    for (;;) {
      co_await NextFrame();
      ++n;
    }
  };
  RoutineHandle first = Routines::Start(this, count(a));
  Routines::Start(this, count(b));
  Step();
  Routines::Stop(first);
  EXPECT_FALSE(first.IsRunning());
  Step(2);
  // The stopped routine keeps its one tick, while the other goes on to 1 + 2 = 3.
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 3);
}

}  // namespace
}  // namespace engine::testing
