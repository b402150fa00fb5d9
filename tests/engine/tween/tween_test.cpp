// Value tweens: timing, easing, delays, loops, callbacks, control by handle
// and by target, snapping, time scale.

#include <gmock/gmock.h>

#include "tween_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Tweens in these tests read and write the one `value` through a getter and a setter, so a test
// can watch it, or change it as outside code would. googletest builds a new fixture object for
// each test, so `value` starts at 0 every time.
class ValueTweens : public TweenTest {
 protected:
  float value = 0;
  // The linear ease is set explicitly because the default is out-quad. With it, half the time
  // means half the way, so the expected values below are plain proportions. The lambdas capture
  // `this`, so the tween must not tick after the fixture is gone; TearDown resets the manager.
  Tween Linear(float end, float seconds) {
    return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, seconds).SetEase(Ease::Linear);
  }
};

TEST_F(ValueTweens, ReachesTheEndValueAfterItsDurationAndCompletesOnce) {
  int completed = 0, killed = 0;
  Tween tween = Linear(10, 1).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
  Advance(0.5f);
  EXPECT_NEAR(value, 5, 1e-3);
  EXPECT_TRUE(tween.IsPlaying());
  Advance(0.5f);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_EQ(completed, 1);
  // Running to the end also fires the kill callback: completion and removal both report, once
  // each.
  EXPECT_EQ(killed, 1);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_EQ(TweenManager::ActiveCount(), 0u);

  // The handle stays usable and does nothing.
  tween.Pause();
  tween.Complete();
  tween.Kill();
  // Configuring a finished tween must not revive it or run the new callback, hence `completed` is
  // still 1 after another half second of frames.
  tween.SetEase(Ease::InBack).OnComplete([&] { ++completed; });
  Advance(0.5f);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(value, 10);
  // A default-constructed handle has no tween behind it, and killing it must be harmless too.
  Tween empty;
  empty.Kill();
  EXPECT_FALSE(empty.IsActive());
}

TEST_F(ValueTweens, EasesOutQuadUnlessToldOtherwise) {
  // No SetEase here, so the default applies. Out-quad at half time gives 1 - (1 - 0.5)^2 = 0.75,
  // where linear would give 0.5.
  Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1, 1);
  Advance(0.5f);
  EXPECT_NEAR(value, 0.75f, 1e-3);
}

TEST_F(ValueTweens, ACustomCurveShapesTheProgress) {
  // The curve is a step at 0.5. The samples fall on either side of it, at 27 and 33 frames (0.45
  // and 0.55 s), so rounding at the jump itself can't decide the result.
  Linear(8, 1).SetEase([](float t) { return t < 0.5f ? 0.0f : 1.0f; });
  Advance(0.45f);
  EXPECT_FLOAT_EQ(value, 0);
  Advance(0.1f);
  EXPECT_FLOAT_EQ(value, 8);
}

TEST_F(ValueTweens, ReadsItsStartValueWhenTheDelayIsOver) {
  std::vector<std::string> events;
  // The callback records `value` as it is when the delay ends, which shows both when the start
  // fires and what the tween starts from.
  Linear(10, 1).SetDelay(0.5f).OnStart([&] { events.push_back("start at " + std::to_string(int(value))); });
  Advance(0.25f);
  EXPECT_THAT(events, ::testing::IsEmpty());
  value = 4;  // moved by someone else during the delay
  Advance(0.25f);
  EXPECT_THAT(events, ElementsAre("start at 4"));
  Advance(0.5f);
  // Halfway from the 4 it found to 10 is 4 + 6 * 0.5 = 7. A start value read at creation would
  // have given 5.
  EXPECT_NEAR(value, 7, 1e-3);
}

struct LoopCase {
  const char* name;
  int loops;
  LoopType type;
  std::vector<float> samples;  // value at 0.25 s and every 0.5 s after, 0 to 10 in 1 s loops
  int steps;                   // OnStepComplete calls
};

class Loops : public ValueTweens, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(Loops, PlayEachLoopAsTheirTypeSays) {
  const LoopCase& c = GetParam();
  int steps = 0, completed = 0;
  Linear(10, 1).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completed; });
  std::vector<float> samples;
  // Sampling starts a quarter into the first loop and goes on in half-loop steps, so no sample
  // falls on a loop boundary, where the value could belong to either loop.
  Advance(0.25f);
  for (size_t i = 0; i < c.samples.size(); ++i) {
    if (i > 0) Advance(0.5f);
    // Rounding to hundredths removes the error that adds up over many 1/60 s ticks and lets the
    // vectors be compared exactly.
    samples.push_back(std::round(value * 100) / 100);
  }
  EXPECT_EQ(samples, c.samples);
  EXPECT_EQ(steps, c.steps);
  // A negative loop count means endless, so completion must never be reported.
  EXPECT_EQ(completed, c.loops < 0 ? 0 : 1);
}

// The finite cases take one sample after their end to show where the value rests: 10 after an odd
// number of yoyo loops, 0 after an even number, 20 after two incremental loops. The endless case
// stops sampling at 3.75 s, when three loops are done, hence 3 steps.
INSTANTIATE_TEST_SUITE_P(
    Tweens, Loops,
    ::testing::Values(LoopCase{"Restart", 3, LoopType::Restart, {2.5f, 7.5f, 2.5f, 7.5f, 2.5f, 7.5f, 10}, 3},
                      LoopCase{"YoyoEven", 2, LoopType::Yoyo, {2.5f, 7.5f, 7.5f, 2.5f, 0}, 2},
                      LoopCase{"YoyoOdd", 3, LoopType::Yoyo, {2.5f, 7.5f, 7.5f, 2.5f, 2.5f, 7.5f, 10}, 3},
                      LoopCase{"Incremental", 2, LoopType::Incremental, {2.5f, 7.5f, 12.5f, 17.5f, 20}, 2},
                      LoopCase{"EndlessYoyo", -1, LoopType::Yoyo, {2.5f, 7.5f, 7.5f, 2.5f, 2.5f, 7.5f, 7.5f, 2.5f}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ValueTweens, AnEndlessTweenRunsUntilKilled) {
  Tween spin = Linear(360, 1).SetLoops(-1, LoopType::Incremental);
  Advance(30);
  EXPECT_TRUE(spin.IsActive());
  // Each incremental loop goes on from the last one's end: 30 loops of 360 make 10800. The
  // tolerance of 1 allows for rounding over 1800 ticks.
  EXPECT_NEAR(value, 30 * 360, 1);
  spin.Kill();
  float stopped = value;
  Advance(1);
  EXPECT_EQ(value, stopped);
  // Killed is not complete, although both leave the tween inactive.
  EXPECT_FALSE(spin.IsComplete());
}

TEST_F(ValueTweens, CompleteJumpsToTheEndAndKillLeavesTheValueWhereItIs) {
  int completed = 0;
  Tween a = Linear(10, 1).SetLoops(3, LoopType::Yoyo).OnComplete([&] { ++completed; });
  Advance(0.2f);
  a.Complete();
  EXPECT_FLOAT_EQ(value, 10);  // three yoyo runs end at the end value
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(a.IsActive());

  // The next tween takes its start from `value`, so it has to be put back to 0 first.
  value = 0;
  Tween b = Linear(10, 1).OnComplete([&] { ++completed; });
  Advance(0.3f);
  b.Kill();
  EXPECT_NEAR(value, 3, 1e-3);
  EXPECT_EQ(completed, 1);

  value = 0;
  Tween c = Linear(10, 1).SetDelay(5).OnComplete([&] { ++completed; });
  c.Kill(true);  // complete first, even before it began
  EXPECT_FLOAT_EQ(value, 10);
  // Only the first and third tweens count: the plain Kill in between ran no completion callback.
  EXPECT_EQ(completed, 2);
}

TEST_F(ValueTweens, APausedTweenHoldsUntilPlayedAgain) {
  Tween tween = Linear(10, 1);
  Advance(0.25f);
  tween.Pause();
  EXPECT_FALSE(tween.IsPlaying());
  // The pause is longer than the whole tween, so any time leaking through it would show. Elapsed
  // counts just the two quarter seconds of play.
  Advance(2);
  EXPECT_NEAR(value, 2.5f, 1e-3);
  tween.Play();
  Advance(0.25f);
  EXPECT_NEAR(value, 5, 1e-3);
  EXPECT_NEAR(tween.Elapsed(), 0.5f, 1e-3);
}

TEST_F(ValueTweens, SnappingRoundsToWholeUnits) {
  glm::vec2 point{0};
  Tweens::To([&] { return point; }, [&](glm::vec2 p) { point = p; }, glm::vec2(10, -10), 1)
      .SetEase(Ease::Linear)
      .SetSnapping();
  Linear(10, 1).SetSnapping();
  // Ticked one frame at a time, because rounding must hold on the way and not just at the end.
  // After the first frame the raw value is 10 / 60, about 0.17, and must show as 0.
  for (int i = 0; i < 60; ++i) {
    TweenManager::Tick(kFrame, kFrame);
    EXPECT_EQ(value, std::round(value));
    EXPECT_EQ(point, glm::round(point));
  }
  EXPECT_EQ(value, 10);
  EXPECT_EQ(point, glm::vec2(10, -10));
}

TEST_F(ValueTweens, KillingByTargetStopsEveryCallbackOfThoseTweensOnly) {
  int marker = 0, other = 0;
  std::vector<std::string> events;
  // Builds a callback that logs a label. `what` is copied into the inner lambda because the
  // parameter is gone once `note` returns.
  auto note = [&](const char* what) { return [&events, what] { events.push_back(what); }; };
  // A target is only an address that groups tweens; the int behind it is never read or written.
  Linear(10, 1).SetTarget(&marker).OnUpdate(note("a update")).OnComplete(note("a complete")).OnKill(note("a kill"));
  float second = 0;
  Tweens::To([&] { return second; }, [&](float v) { second = v; }, 1, 1)
      .SetTarget(&marker)
      .OnComplete(note("b complete"));
  float third = 0;
  Tweens::To([&] { return third; }, [&](float v) { third = v; }, 1, 1).SetTarget(&other);
  Advance(0.5f);
  // Drops the updates of the first half second, so what follows comes from the kill alone.
  events.clear();

  EXPECT_TRUE(TweenManager::IsTweening(&marker));
  EXPECT_EQ(TweenManager::Kill(&marker), 2);
  EXPECT_THAT(events, ElementsAre("a kill"));
  Advance(1);
  EXPECT_THAT(events, ElementsAre("a kill"));
  EXPECT_NEAR(value, 5, 1e-3);
  EXPECT_FLOAT_EQ(third, 1);
  EXPECT_FALSE(TweenManager::IsTweening(&marker));
  EXPECT_EQ(TweenManager::Kill(&marker), 0);
}

TEST_F(ValueTweens, TargetsCanBeCompletedPausedAndPlayedTogether) {
  int target = 0;
  float other = 0;
  Linear(10, 1).SetTarget(&target);
  Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1, 1).SetTarget(&target);
  TweenManager::Pause(&target);
  Advance(0.5f);
  // Paused before its first tick, so the value hasn't moved at all.
  EXPECT_EQ(value, 0);
  TweenManager::Play(&target);
  Advance(0.5f);
  EXPECT_NEAR(value, 5, 1e-3);
  EXPECT_EQ(TweenManager::Complete(&target), 2);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(other, 1);
  EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(ValueTweens, KillAllCanCompleteEverything) {
  Linear(10, 1);
  float other = 0;
  Tweens::To([&] { return other; }, [&](float v) { other = v; }, 3, 2);
  // Neither tween has ticked yet, and their durations differ; completing must still bring each to
  // its own end.
  TweenManager::KillAll(true);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(other, 3);
  EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(ValueTweens, ATweenMadeByACallbackStartsWithTheNextTick) {
  float second = 0;
  Linear(1, 0.5f).OnComplete([&] {
    Tweens::To([&] { return second; }, [&](float v) { second = v; }, 1, 0.5f).SetEase(Ease::Linear);
  });
  Advance(0.5f);
  // The callback runs inside the last tick of the first tween. The new one gets no share of that
  // tick, and the 0.25 s after it is half of its duration.
  EXPECT_EQ(second, 0);
  TweenManager::Tick(0.25f, 0.25f);
  EXPECT_NEAR(second, 0.5f, 1e-3);
}

TEST_F(ValueTweens, UnscaledTweensIgnoreTheTimeScale) {
  TweenManager::Install();
  float unscaled = 0;
  Linear(10, 1);
  Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 10, 1).SetEase(Ease::Linear).SetUpdate(true);
  Time::SetTimeScale(0);
  Step(30);
  // At scale 0 game time stands still, while 30 real frames carry the unscaled tween halfway.
  EXPECT_EQ(value, 0);
  EXPECT_NEAR(unscaled, 5, 1e-3);
  Time::SetTimeScale(2);
  Step(15);
  // 15 frames are 0.25 s of real time but 0.5 s at scale 2, so the scaled tween makes up 5 while
  // the other gains 2.5.
  EXPECT_NEAR(value, 5, 1e-3);
  EXPECT_NEAR(unscaled, 7.5f, 1e-3);
}

TEST_F(ValueTweens, DelayedCallsWaitTheirTime) {
  int calls = 0;
  Tweens::DelayedCall(0.5f, [&] { ++calls; });
  Tweens::DelayedCall(0.5f, [&] { ++calls; }, true);
  // Tick takes game time first and real time second. With no game time passing, only the call made
  // with `true`, which counts real time, can come due.
  TweenManager::Tick(0, 0.25f);
  EXPECT_EQ(calls, 0);
  TweenManager::Tick(0, 0.25f);
  EXPECT_EQ(calls, 1);
  TweenManager::Tick(0.5f, 0);
  EXPECT_EQ(calls, 2);
}

TEST_F(ValueTweens, ColourAndQuaternionValuesInterpolate) {
  glm::vec4 colour{1, 0.5f, 0.25f, 1};
  Tweens::FadeColor([&] { return colour; }, [&](glm::vec4 c) { colour = c; }, 0, 1).SetEase(Ease::Linear);
  glm::quat turn{1, 0, 0, 0};
  glm::quat end = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  Tweens::To([&] { return turn; }, [&](glm::quat q) { turn = q; }, end, 1).SetEase(Ease::Linear);
  Advance(0.5f);
  EXPECT_NEAR(colour.a, 0.5f, 1e-3);
  // Compared exactly, because a fade may touch nothing but alpha.
  EXPECT_EQ(glm::vec3(colour), glm::vec3(1, 0.5f, 0.25f));
  EXPECT_NEAR(glm::degrees(glm::angle(turn)), 45, 0.1);
}

}  // namespace
}  // namespace engine::testing
