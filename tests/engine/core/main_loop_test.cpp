// The frame: stop conditions, fixed steps, hook phases, and the executable.

#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/frame_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Removes the hooks a test added. They are registered with MainLoop as a whole, not with one loop
// object, so a hook left behind could run in a later test with references to locals that are gone.
class MainLoopTest : public FrameTest {
 protected:
  void TearDown() override {
    // Hooks go first, so none of them can be called while the base class takes its state down.
    for (int id : hooks_) MainLoop::RemoveHook(id);
    FrameTest::TearDown();
  }
  // Only hooks added through here are tracked; a test that calls MainLoop::AddHook directly must
  // remove the id itself.
  void Hook(LoopPhase phase, std::function<void()> fn) { hooks_.push_back(MainLoop::AddHook(phase, std::move(fn))); }

 private:
  std::vector<int> hooks_;
};

TEST_F(MainLoopTest, StopsAfterTheGivenNumberOfFrames) {
  // Reaching a limit is a normal end, so Run returns 0.
  EXPECT_EQ(Loop({.maxFrames = 25}).Run(), 0);
  EXPECT_EQ(Time::FrameCount(), 25);
}

TEST_F(MainLoopTest, StopsAfterTheGivenGameTime) {
  Loop({.maxSeconds = 2.0}).Run();
  // Frames last a sixtieth of a second here, so 2 s make 120 of them.
  EXPECT_EQ(Time::FrameCount(), 120);
  EXPECT_NEAR(Time::GameTime(), 2.0, 1e-6);
}

TEST_F(MainLoopTest, QuitEndsTheLoopAfterTheCurrentFrameWithItsExitCode) {
  Hook(LoopPhase::Update, [] {
    // The count is still 4 while the fifth frame runs. That frame is finished after Quit, which
    // leaves the count at 5.
    if (Time::FrameCount() == 4) MainLoop::Current()->Quit(3);
  });
  EXPECT_EQ(Loop().Run(), 3);
  EXPECT_EQ(Time::FrameCount(), 5);
}

// One row of the table: the frame's length, the time scale, and the physics steps expected in each
// successive frame.
struct FixedStepCase {
  double frameSeconds;
  float timeScale;
  std::vector<int> stepsPerFrame;
};

class FixedSteps : public MainLoopTest, public ::testing::WithParamInterface<FixedStepCase> {};

TEST_P(FixedSteps, RunAsManyFixedStepsAsTheFrameHolds) {
  const FixedStepCase& c = GetParam();
  int steps = 0;
  Hook(LoopPhase::Physics, [&] {
    ++steps;
    EXPECT_TRUE(Time::InFixedStep());
    // Inside a fixed step the delta must be the fixed length, not the frame's.
    EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::FixedDeltaTime());
  });
  Loop({.headlessFrameSeconds = c.frameSeconds});
  Time::SetTimeScale(c.timeScale);
  std::vector<int> perFrame;
  for (size_t i = 0; i < c.stepsPerFrame.size(); ++i) {
    steps = 0;
    Step();
    perFrame.push_back(steps);
  }
  EXPECT_EQ(perFrame, c.stepsPerFrame);
}

// The fixed step is a sixtieth of a second. A frame of 1/30 s holds two steps; at half speed, or
// with frames of 1/120 s, each frame adds half a step, so one runs in every second frame. At scale
// 0 no game time passes. A frame of 0.5 s would hold 30 steps, but only 8 run.
INSTANTIATE_TEST_SUITE_P(MainLoop, FixedSteps,
                         ::testing::Values(FixedStepCase{1.0 / 60, 1.0f, {1, 1, 1, 1}},
                                           FixedStepCase{1.0 / 30, 1.0f, {2, 2, 2}},
                                           FixedStepCase{1.0 / 60, 0.5f, {0, 1, 0, 1}},
                                           FixedStepCase{1.0 / 60, 0.0f, {0, 0, 0}},
                                           FixedStepCase{1.0 / 120, 1.0f, {0, 1, 0, 1}},
                                           // a stall is capped, then the backlog is dropped
                                           FixedStepCase{0.5, 1.0f, {8, 8}}));

// A window whose frames come at uneven moments, as a browser's do.
class UnevenClock : public FramePlatform {
 public:
  double NowSeconds() override { return now_; }
  bool PumpEvents() override { return true; }
  // Takes the place of waiting: each call moves the clock by the next of the three gaps and
  // returns at once, so the test spends no real time.
  void Pace(double, int) override { now_ += gaps_[next_++ % 3]; }

 private:
  double now_ = 10.0;
  double gaps_[3] = {0.05, 0.004, 0.3};
  size_t next_ = 0;
};

TEST_F(MainLoopTest, FixedFrameStepsMakeEveryWindowedFrameASixtiethOfASecond) {
  for (bool fixed : {false, true}) {
    MainLoop loop(std::make_unique<UnevenClock>(), {.fixedFrameSteps = fixed});
    // Time is shared by both loops of this test, so game time is compared as a difference.
    double before = Time::GameTime();
    std::vector<float> deltas;
    for (int i = 0; i < 4; ++i) {
      loop.Step();
      deltas.push_back(Time::DeltaTime());
    }
    if (fixed) {
      EXPECT_THAT(deltas, ::testing::Each(::testing::FloatEq(1.0f / 60)));
      EXPECT_NEAR(Time::GameTime() - before, 4.0 / 60, 1e-6);
    } else {
      // Time follows the clock (the stalled frame is capped by the engine).
      EXPECT_THAT(deltas, ::testing::Contains(::testing::Not(::testing::FloatEq(1.0f / 60))));
    }
  }
}

// Notes its frame callbacks in a shared journal.
class PhaseNoter : public Component {
 public:
  // The journal is borrowed and must outlive the component, which still writes to it in OnDestroy.
  explicit PhaseNoter(std::vector<std::string>* journal) : journal_(journal) {}

 protected:
  void Start() override { journal_->push_back("Start"); }
  void FixedUpdate() override { journal_->push_back("FixedUpdate"); }
  void Update() override { journal_->push_back("Update"); }
  void LateUpdate() override { journal_->push_back("LateUpdate"); }
  void OnDestroy() override { journal_->push_back("OnDestroy"); }
  void OnApplicationQuit() override { journal_->push_back("OnApplicationQuit"); }

 private:
  std::vector<std::string>* journal_;
};

TEST_F(MainLoopTest, RunsTheHookPhasesInFrameOrder) {
  // Registered in the reverse of the frame's order, so running hooks in order of registration
  // would fail. Each hook keeps its own copy of the name, because the list is gone once the loop
  // ends.
  for (auto [phase, name] : std::vector<std::pair<LoopPhase, std::string>>{
           {LoopPhase::Quit, "quit hook"},
           {LoopPhase::EndOfFrame, "end-of-frame hook"},
           {LoopPhase::Render, "render hook"},
           {LoopPhase::LateUpdate, "late hook"},
           {LoopPhase::Update, "update hook"},
           {LoopPhase::Physics, "physics hook"},
           {LoopPhase::FrameStart, "frame-start hook"}})
    Hook(phase, [this, name = name] { journal.push_back(name); });
  GameObject::Create("noter")->AddComponent<PhaseNoter>(&journal);
  // The coroutine reaches its captures through this lambda object, so the lambda must be a named
  // local that lives as long as the routine can resume.
  auto routine = [&]() -> Task<> {
    for (;;) {
      co_await NextFrame();
      journal.push_back("routine");
    }
  };
  Routines::Start(this, routine());

  Step();
  // Component callbacks come before the hooks of their phase, and routines resume between the
  // update hook and LateUpdate. The frame holds one fixed step, so FixedUpdate appears once.
  EXPECT_THAT(journal, ElementsAre("frame-start hook", "Start", "FixedUpdate", "physics hook", "Update",
                                   "update hook", "routine", "LateUpdate", "late hook", "render hook",
                                   "end-of-frame hook"));
  // Leaves only the shutdown to check: components hear of the quit before the quit hook, are
  // destroyed after it, and the end-of-frame hooks run once more at the very end.
  journal.clear();
  Loop().Shutdown();
  EXPECT_THAT(journal, ElementsAre("OnApplicationQuit", "quit hook", "OnDestroy", "end-of-frame hook"));
}

TEST_F(MainLoopTest, ARemovedHookNoLongerRuns) {
  int calls = 0;
  int id = MainLoop::AddHook(LoopPhase::Update, [&] { ++calls; });
  Step();
  MainLoop::RemoveHook(id);
  Step();
  EXPECT_EQ(calls, 1);
}

// Runs the executable and returns its standard output; `code` gets its exit status.
std::string RunBinary(const std::string& arguments, int& code) {
  // Error output joins the same pipe, so a failed check prints it too.
  std::string command = std::string(BRICKMILL_BINARY) + " " + arguments + " 2>&1";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    code = -1;
    return output;
  }
  char buffer[512];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  // pclose returns a wait status, not the bare exit code; 0 still means a normal exit with code 0,
  // the value both callers expect.
  code = pclose(pipe);
  return output;
}

TEST(Brickmill, RunsSixHundredHeadlessFramesAndExitsCleanly) {
  auto dir = std::filesystem::path(::testing::TempDir()) / "brickmill-frames";
  // A store left by an earlier run would satisfy the check for prefs.sqlite below.
  std::filesystem::remove_all(dir);
  int code = -1;
  std::string output = RunBinary("--headless --frames 600 --data-dir " + dir.string(), code);
  EXPECT_EQ(code, 0) << output;
  EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite"));
}

TEST(Brickmill, WritesAPrefFromTheCommandLineAndDumpsIt) {
  auto dir = std::filesystem::path(::testing::TempDir()) / "brickmill-prefs";
  std::filesystem::remove_all(dir);
  int code = -1;
  std::string output = RunBinary("--headless --data-dir " + dir.string() + " --pref level=int:7 --dump-prefs", code);
  EXPECT_EQ(code, 0);
  // Tabs separate key, type and value; a substring is enough, as other output may surround the
  // row.
  EXPECT_THAT(output, ::testing::HasSubstr("level\tint\t7\n"));
}

}  // namespace
}  // namespace engine::testing
