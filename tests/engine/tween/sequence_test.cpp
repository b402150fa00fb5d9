// Sequences: placing tweens, gaps and callbacks in time, loops, nesting.

#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "tween_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class Sequences : public TweenTest {
 protected:
  float a = 0, b = 0, c = 0;
  // The linear ease makes values proportional to time, so expected numbers can be read off the
  // timeline: 0.25 s into a one-second tween to 10 is 2.5. The slot is used by pointer and must
  // outlive the tween.
  static Tween Linear(float& slot, float end, float seconds) {
    float* p = &slot;
    return Tweens::To([p] { return *p; }, [p](float v) { *p = v; }, end, seconds).SetEase(Ease::Linear);
  }
};

TEST_F(Sequences, PlacesTweensGapsAndCallbacksOnOneTimeline) {
  std::vector<std::string> events;
  Sequence s = Tweens::NewSequence();
  // Append places at the current end, while Join starts with the tween appended last.
  // InsertCallback takes an absolute time, so being called last does not put it at the end, and
  // the duration stays 2.5.
  s.Append(Linear(a, 10, 1))                                   // a: 0 .. 1
      .Join(Linear(b, 10, 0.5f))                               // b: 0 .. 0.5
      .AppendInterval(0.5f)                                    // gap: 1 .. 1.5
      .AppendCallback([&] { events.push_back("after gap"); })  // at 1.5
      .Append(Linear(c, 10, 1))                                // c: 1.5 .. 2.5
      .InsertCallback(0.25f, [&] { events.push_back("quarter"); });
  s.OnComplete([&] { events.push_back("done"); });
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);

  Advance(0.25f);
  EXPECT_NEAR(a, 2.5f, 1e-3);
  EXPECT_NEAR(b, 5, 1e-3);
  EXPECT_THAT(events, ElementsAre("quarter"));
  Advance(1);  // 1.25
  EXPECT_FLOAT_EQ(a, 10);
  EXPECT_FLOAT_EQ(b, 10);
  EXPECT_EQ(c, 0);
  EXPECT_THAT(events, ElementsAre("quarter"));
  Advance(0.5f);  // 1.75
  EXPECT_THAT(events, ElementsAre("quarter", "after gap"));
  EXPECT_NEAR(c, 2.5f, 1e-3);
  Advance(0.75f);
  EXPECT_FLOAT_EQ(c, 10);
  EXPECT_THAT(events, ElementsAre("quarter", "after gap", "done"));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, InsertAndPrependPlaceByTime) {
  Sequence s = Tweens::NewSequence();
  // Each prepend shifts what is already there. a begins at 1 .. 2, moves to 1.5 .. 2.5 when b goes
  // in front, and to 2 .. 3 with the gap.
  s.Insert(1, Linear(a, 10, 1)).Prepend(Linear(b, 10, 0.5f)).PrependInterval(0.5f);
  // b: 0.5 .. 1; a: 2 .. 3
  EXPECT_FLOAT_EQ(s.Duration(), 3);
  Advance(0.75f);
  EXPECT_NEAR(b, 5, 1e-3);
  EXPECT_EQ(a, 0);
  Advance(1.75f);
  EXPECT_NEAR(a, 5, 1e-3);
}

TEST_F(Sequences, ALaterTweenOfTheSameValueStartsWhereTheEarlierOneEnded) {
  Sequence s = Tweens::NewSequence();
  // The second tween takes its start value when its turn comes, not when it is created. At 1.5 s
  // it is half way from 10 to 4, which is 7; a start read at creation would have been 0.
  s.Append(Linear(a, 10, 1)).Append(Linear(a, 4, 1));
  Advance(1.5f);
  EXPECT_NEAR(a, 7, 1e-3);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(a, 4);
}

TEST_F(Sequences, RestartLoopsReplayFromTheFirstStartAndFireCallbacksEachLoop) {
  int quarter = 0, steps = 0;
  Sequence s = Tweens::NewSequence();
  s.Append(Linear(a, 10, 1)).Append(Linear(a, 20, 1)).InsertCallback(0.25f, [&] { ++quarter; });
  s.SetLoops(2).OnStepComplete([&] { ++steps; });
  // One loop lasts 2 s, so 2.25 is 0.25 into the second. a is back to running from 0 to 10,
  // although the first loop left it at 20, and the callback at 0.25 has fired again.
  Advance(2.25f);  // second loop, first tween, a quarter in
  EXPECT_NEAR(a, 2.5f, 1e-3);
  EXPECT_EQ(quarter, 2);
  EXPECT_EQ(steps, 1);
  Advance(2);
  EXPECT_FLOAT_EQ(a, 20);
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, YoyoLoopsPlayTheTimelineBackwards) {
  std::vector<std::string> events;
  Sequence s = Tweens::NewSequence();
  s.Append(Linear(a, 10, 1)).Append(Linear(b, 10, 1)).InsertCallback(0.5f, [&] { events.push_back("middle"); });
  s.SetLoops(2, LoopType::Yoyo);
  // The way back starts at 2 s, so 2.5 maps to 4 - 2.5 = 1.5 on the timeline, half way through b.
  Advance(2.5f);  // back half way through b
  EXPECT_FLOAT_EQ(a, 10);
  EXPECT_NEAR(b, 5, 1e-3);
  Advance(1);  // 3.5: b is back at its start, a half way back
  EXPECT_EQ(b, 0);
  EXPECT_NEAR(a, 5, 1e-3);
  Advance(0.5f);
  EXPECT_EQ(a, 0);
  // The callback at 0.5 fires once forwards and once as the timeline crosses it on the way back.
  EXPECT_THAT(events, ElementsAre("middle", "middle"));
}

TEST_F(Sequences, NestedSequencesAndLoopingChildrenKeepTheirOwnTime) {
  Sequence inner = Tweens::NewSequence();
  inner.Append(Linear(a, 10, 0.5f).SetLoops(2, LoopType::Yoyo));  // 1 s
  Sequence outer = Tweens::NewSequence();
  // The inner second plays from 0.5 to 1.5 and b from 1.5 to 2.5. At 0.75 a is half way up, at
  // 1.25 half way down again, and at 2.0 b is half way.
  outer.AppendInterval(0.5f).Append(inner).Append(Linear(b, 10, 1));
  EXPECT_FLOAT_EQ(outer.Duration(), 2.5f);
  Advance(0.75f);
  EXPECT_NEAR(a, 5, 1e-3);
  Advance(0.5f);  // 1.25: the yoyo half
  EXPECT_NEAR(a, 5, 1e-3);
  Advance(0.75f);  // 2.0
  EXPECT_EQ(a, 0);
  EXPECT_NEAR(b, 5, 1e-3);
}

TEST_F(Sequences, EasesTheWholeTimeline) {
  Sequence s = Tweens::NewSequence();
  s.Append(Linear(a, 10, 1)).Append(Linear(b, 10, 1));
  // The ease bends the sequence's own clock: 1 of 2 s is 0.5, squared 0.25, which is 0.5 s on the
  // timeline.
  s.SetEase(Ease::InQuad);
  Advance(1);  // eased progress 0.25: half way through a
  EXPECT_NEAR(a, 5, 0.05);
  EXPECT_EQ(b, 0);
}

TEST_F(Sequences, RefusesTweensThatAlreadyRunOrBelongElsewhere) {
  LogCapture log;
  Tween running = Linear(a, 10, 1);
  Advance(0.1f);
  Tween shared = Linear(b, 10, 1);
  Sequence first = Tweens::NewSequence();
  Sequence second = Tweens::NewSequence();
  // The first append is refused because running has already started, the one in second because
  // shared already belongs to first. That makes two messages, and first lasts 1 s with shared
  // alone.
  first.Append(running).Append(shared);
  second.Append(shared);
  EXPECT_EQ(log.Count("tween: only a tween that has not started and is in no sequence can join one"), 2);
  EXPECT_FLOAT_EQ(first.Duration(), 1);
  Advance(0.5f);
  EXPECT_NEAR(a, 6, 1e-2);  // still on its own
  EXPECT_NEAR(b, 5, 1e-2);  // played by the first sequence, once
  // The half second above has started the sequence, which closes it to additions.
  first.Append(Linear(c, 1, 1));
  EXPECT_TRUE(log.Contains("tween: a sequence that has started takes no more tweens"));
}

TEST_F(Sequences, KillingANestedTweenByTargetLeavesTheRestOfTheSequence) {
  int target = 0, killedCalls = 0;
  Sequence s = Tweens::NewSequence();
  s.Append(Linear(a, 10, 1).SetTarget(&target).OnKill([&] { ++killedCalls; })).Join(Linear(b, 10, 1));
  Advance(0.5f);
  EXPECT_TRUE(TweenManager::IsTweening(&target));
  // A kill by target reaches inside a sequence. The killed tween stays at 5, while b and the
  // sequence run on to their end.
  EXPECT_EQ(TweenManager::Kill(&target), 1);
  EXPECT_EQ(killedCalls, 1);
  Advance(0.5f);
  EXPECT_NEAR(a, 5, 1e-3);
  EXPECT_FLOAT_EQ(b, 10);
  EXPECT_TRUE(s.IsComplete());
}

TEST_F(Sequences, KillingASequenceKillsWhatItPlays) {
  Tween child = Linear(a, 10, 1);
  Sequence s = Tweens::NewSequence();
  s.Append(child);
  Advance(0.5f);
  // The child's handle goes inactive with its owner, and its value stays where it was at the kill.
  s.Kill();
  EXPECT_FALSE(child.IsActive());
  Advance(1);
  EXPECT_NEAR(a, 5, 1e-3);
}

TEST_F(Sequences, CompletingJumpsEveryChildToItsEnd) {
  std::vector<std::string> events;
  Sequence s = Tweens::NewSequence();
  s.Append(Linear(a, 10, 1)).AppendCallback([&] { events.push_back("cb"); }).Append(Linear(b, 3, 1));
  s.OnComplete([&] { events.push_back("done"); });
  // No time has passed, yet the whole timeline is run through: both values reach their ends, and
  // the callback between them fires before the completion one.
  s.Complete();
  EXPECT_EQ(a, 10);
  EXPECT_EQ(b, 3);
  EXPECT_THAT(events, ElementsAre("cb", "done"));
}

}  // namespace
}  // namespace engine::testing
