// Awaiting tweens from routines.

#include <gtest/gtest.h>

#include <optional>

#include "tween_fixture.h"

namespace engine::testing {
namespace {

class AwaitTween : public TweenTest {
 protected:
  float value = 0;
  // Both lambdas hold the fixture's pointer, so the fixture must outlive the tween. The start is
  // read through the getter and the end is 1.
  Tween Fill(float seconds) {
    return Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1, seconds);
  }
};

TEST_F(AwaitTween, ARoutineResumesInTheFrameTheTweenCompletes) {
  std::optional<bool> completed;
  long resumedIn = -1;
  // A coroutine lambda keeps its captures in the lambda object, not in the coroutine frame, so the
  // object must stay alive, as this named local does, while the routine is suspended.
  auto routine = [&]() -> Task<> {
    completed = co_await Fill(0.5f);
    resumedIn = Time::FrameCount();
  };
  Routines::Start(this, routine());
  // Half a second takes 30 steps. After 29 the routine still waits; the 30th is frame 29, counted
  // from 0.
  Step(29);
  EXPECT_FALSE(completed.has_value());
  Step();
  EXPECT_EQ(completed, true);
  EXPECT_EQ(resumedIn, 29);
  EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(AwaitTween, AKilledTweenResumesTheRoutineWithFalse) {
  Tween tween = Fill(5);
  std::optional<bool> completed;
  auto routine = [&]() -> Task<> { completed = co_await tween.AwaitCompletion(); };
  Routines::Start(this, routine());
  Step(10);
  tween.Kill();
  Step();
  EXPECT_EQ(completed, false);
}

TEST_F(AwaitTween, AwaitingAFinishedTweenOrASequenceWorks) {
  Tween done = Fill(0.1f);
  Step(10);
  ASSERT_FALSE(done.IsActive());
  int stage = 0;
  auto routine = [&]() -> Task<> {
    co_await done;  // already over: no wait
    stage = 1;
    Sequence s = Tweens::NewSequence();
    s.AppendInterval(0.25f);
    co_await s;
    stage = 2;
  };
  Routines::Start(this, routine());
  // Start runs the routine straight through the finished tween to its first real wait, so stage is
  // 1 before any step.
  EXPECT_EQ(stage, 1);
  Step(15);
  EXPECT_EQ(stage, 2);
}

TEST_F(AwaitTween, AnUnscaledTweenCanBeAwaitedWhileTheGameIsPaused) {
  bool done = false;
  auto routine = [&]() -> Task<> {
    // SetUpdate(true) puts the tween on unscaled time; on scaled time it would stand still at time
    // scale 0 and the routine would never resume.
    co_await Fill(0.5f).SetUpdate(true);
    done = true;
  };
  Time::SetTimeScale(0);
  Routines::Start(this, routine());
  Step(30);
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace engine::testing
