/*
 * These tests run coroutines on the shared helper object and count simulated frames to see when
 * they advance. They cover routines that outlive a scene load, waits on game time against waits on
 * real time, and the pool that wait objects are taken from and returned to. The pool outlives a
 * single wait, so its tests compare against counts read at the start.
 */
#include "sdk/services/utilities/coroutine_helper.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "sdk/services/utilities/better_wait_for_seconds.h"
#include "support/sdk_world_fixture.h"

using sdk::BetterWaitForSeconds;
using sdk::CoroutineHelper;

namespace {

// Counts before it first suspends, so the counter already reads 1 when starting the routine
// returns.
engine::Task<> CountFrames(int* frames) {
  while (true) {
    ++*frames;
    co_await engine::NextFrame();
  }
}

// The flag is written through a pointer after the wait ends, so it must outlive the routine unless
// the routine is stopped first.
engine::Task<> WaitThenMark(float seconds, bool realtime, bool* done) {
  if (realtime) co_await BetterWaitForSeconds::WaitRealtime(seconds);
  else co_await BetterWaitForSeconds::Wait(seconds);
  *done = true;
}

class RoutineHelpersTest : public testing_support::SdkWorldTest {};

}  // namespace

TEST_F(RoutineHelpersTest, HelperRoutinesSurviveSceneLoadsUntilStopped) {
  engine::SceneManager::RegisterBuilder("Level", [](engine::Scene&) {});
  int frames = 0;
  engine::RoutineHandle handle = CoroutineHelper::Instance()->PlayCoroutineH(CountFrames(&frames));
  EXPECT_TRUE(handle.IsRunning());
  EXPECT_EQ(frames, 1);
  Frames(3);
  engine::SceneManager::LoadSceneNow("Level");
  Frames(2);
  // 1 from the start, 3 before the load and 2 after it make 6, so the load neither ended the
  // routine nor advanced it by an extra frame.
  EXPECT_EQ(frames, 6);
  CoroutineHelper::Instance()->StopCoroutineH(handle);
  EXPECT_FALSE(handle.IsRunning());
  Frames(2);
  EXPECT_EQ(frames, 6);
  // Stopping an empty handle is harmless.
  CoroutineHelper::Instance()->StopCoroutineH(handle);
}

TEST_F(RoutineHelpersTest, GameTimeWaitPausesWithTheTimeScaleAndRealTimeWaitDoesNot) {
  bool gameDone = false, realDone = false;
  auto* helper = CoroutineHelper::Instance();
  helper->PlayCoroutineH(WaitThenMark(1.0f, false, &gameDone));
  helper->PlayCoroutineH(WaitThenMark(1.0f, true, &realDone));
  Frames(30);
  EXPECT_FALSE(gameDone);
  // With a time scale of 0 the game clock stands still. The 40 frames here finish the real-time
  // wait, while the other one keeps the progress of its first 30 frames and needs the last 31 to
  // end.
  engine::Time::SetTimeScale(0);
  Frames(40);
  EXPECT_TRUE(realDone);
  EXPECT_FALSE(gameDone);
  engine::Time::SetTimeScale(1);
  Frames(31);
  EXPECT_TRUE(gameDone);
}

TEST_F(RoutineHelpersTest, WaitsComeBackToTheirPoolForReuse) {
  // The false argument selects the pool that WaitThenMark draws on when its own realtime flag is
  // false.
  size_t created = BetterWaitForSeconds::CreatedCount(false);
  EXPECT_GE(created, size_t(BetterWaitForSeconds::POOL_INITIAL_SIZE));
  size_t freeBefore = BetterWaitForSeconds::FreeCount(false);
  auto* helper = CoroutineHelper::Instance();

  // Many waits one after another reuse the same objects.
  for (int i = 0; i < 20; ++i) {
    bool done = false;
    helper->PlayCoroutineH(WaitThenMark(0.05f, false, &done));
    Frames(5);
    ASSERT_TRUE(done);
  }
  EXPECT_EQ(BetterWaitForSeconds::CreatedCount(false), created);
  EXPECT_EQ(BetterWaitForSeconds::FreeCount(false), freeBefore);

  // More waits at once than the pool holds: it grows, and all come back,
  // also the one of a routine stopped while waiting.
  bool done[6] = {};
  engine::RoutineHandle handles[6];
  for (int i = 0; i < 6; ++i) handles[i] = helper->PlayCoroutineH(WaitThenMark(0.5f, false, &done[i]));
  // All six routines are suspended in a wait, so exactly six of the created objects are missing
  // from the free ones.
  EXPECT_EQ(BetterWaitForSeconds::FreeCount(false) + 6, BetterWaitForSeconds::CreatedCount(false));
  helper->StopCoroutineH(handles[0]);
  Frames(40);
  // The stopped routine never reaches its mark, yet its wait object must be counted as free again
  // below.
  EXPECT_FALSE(done[0]);
  for (int i = 1; i < 6; ++i) EXPECT_TRUE(done[i]);
  EXPECT_EQ(BetterWaitForSeconds::FreeCount(false), BetterWaitForSeconds::CreatedCount(false));
}
