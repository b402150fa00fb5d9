/*
 * Checks that the engine's clock keeps to real time while the device's own clock is moved, across
 * pauses, restarts and reboots. The fake device lets time pass and shifts its displayed time
 * separately, and SecondsAheadOfReal compares the engine's answer with the real time. The
 * correction shows up as OffsetSeconds, and reference values are kept in the Prefs store. The last
 * test drives the clock from the headless main loop instead.
 */
#include "engine/platform/clock.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/main_loop.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/prefs.h"
#include "support/fake_device_clock.h"

using engine::Clock;
using engine::DateTime;
using engine::DateTimeKind;

namespace {

constexpr double kHour = 3600;
constexpr double kDay = 86400;

class ClockTest : public testing::Test {
 protected:
  void SetUp() override { engine::Prefs::OpenInMemory(); }
  void TearDown() override { engine::Prefs::OpenInMemory(); }

  void Pass(double seconds) { device_.Pass(seconds); }
  void MoveDeviceClock(double seconds) { device_.MoveDeviceClock(seconds); }
  void Restart() { device_.Quit(); }
  void Reboot(double seconds) { device_.QuitAndReboot(seconds); }
  double SecondsAheadOfReal() { return engine::TotalSeconds(Clock::UtcNow() - device_.RealUtc()); }

  testing_support::FakeDeviceClock device_{DateTime(2024, 5, 10, 9, 0, 0, 0, DateTimeKind::Utc)};
};

}  // namespace

TEST_F(ClockTest, FollowsAnUntouchedDeviceClock) {
  EXPECT_EQ(Clock::UtcNow(), device_.RealUtc());
  Pass(kHour);
  EXPECT_EQ(Clock::UtcNow(), device_.RealUtc());
  EXPECT_EQ(Clock::OffsetSeconds(), 0);
  EXPECT_EQ(Clock::Now().Kind(), DateTimeKind::Local);
  EXPECT_EQ(Clock::Now().ToUniversalTime(), device_.RealUtc());
}

TEST_F(ClockTest, CancelsTheDeviceClockMovedWhileRunning) {
  Clock::Start();
  Pass(10);
  MoveDeviceClock(3 * kDay);
  Pass(5);
  EXPECT_NEAR(SecondsAheadOfReal(), 0, 1);
  EXPECT_EQ(Clock::OffsetSeconds(), -3 * 86400);
  // Moves add up: 3 days forward and 5 back leave the device 2 days behind, so the correction has
  // to change sign.
  MoveDeviceClock(-5 * kDay);
  EXPECT_NEAR(SecondsAheadOfReal(), 0, 1);
}

TEST_F(ClockTest, SmallDriftOfTheDeviceClockIsNotAJump) {
  Clock::Start();
  Pass(100);
  MoveDeviceClock(1.5);
  EXPECT_EQ(Clock::OffsetSeconds(), 0);
}

TEST_F(ClockTest, DeviceClockMovedBetweenRunsOnTheSameBootIsCancelled) {
  Clock::Start();
  Pass(60);
  Restart();
  struct Case {
    const char* name;
    double moveSeconds;
  };
  for (Case c : {Case{"forward three days", 3 * kDay}, Case{"back two days", -2 * kDay}}) {
    Restart();
    Pass(kHour);
    MoveDeviceClock(c.moveSeconds);
    EXPECT_NEAR(SecondsAheadOfReal(), 0, 1) << c.name;
  }
}

TEST_F(ClockTest, AChangeMadeWhileInTheBackgroundIsCancelledOnReturn) {
  Clock::Start();
  Clock::OnApplicationPause(true);
  Pass(kHour);
  MoveDeviceClock(kDay);
  Clock::OnApplicationPause(false);
  EXPECT_NEAR(SecondsAheadOfReal(), 0, 1);
}

TEST_F(ClockTest, NeverGoesBelowTheLastSeenTimeAfterTheDeviceClockWentBackAcrossAReboot) {
  DateTime seen = Clock::UtcNow();
  Pass(kHour);
  seen = Clock::UtcNow();
  // After a reboot the uptime can't be compared with the earlier run, so the last time handed out
  // serves as the lower limit.
  Reboot(60);
  MoveDeviceClock(-2 * kDay);
  EXPECT_GE(Clock::UtcNow(), seen);
  // Time runs on from there instead of standing still.
  Pass(kHour);
  // The hour counts from the last seen time, not from the real one, which is already 60 s further
  // on.
  EXPECT_NEAR(engine::TotalSeconds(Clock::UtcNow() - seen), kHour, 1);
}

TEST_F(ClockTest, HonestTimeAcrossARebootCountsInFull) {
  Clock::Start();
  Reboot(3 * kDay);
  EXPECT_NEAR(SecondsAheadOfReal(), 0, 1);
}

TEST_F(ClockTest, MovingTheClockBackThenForwardAcrossARebootGainsNothing) {
  Clock::Start();
  MoveDeviceClock(-kDay);  // cancelled: the offset becomes +1 day
  Pass(10);
  EXPECT_NEAR(SecondsAheadOfReal(), 0, 1);
  Reboot(kHour);
  MoveDeviceClock(kDay);  // the device clock is right again
  // Keeping the +1 day offset next to a corrected device clock would put the time a day ahead. The
  // check is one-sided: lagging behind is accepted.
  EXPECT_LE(SecondsAheadOfReal(), 1);
}

TEST_F(ClockTest, MovingTheClockForwardThenRebootingGainsNothing) {
  Clock::Start();
  MoveDeviceClock(2 * kDay);
  Pass(10);
  // The device clock is still 2 days ahead after the reboot, so here the offset of -2 days has to
  // survive it.
  Reboot(kHour);
  EXPECT_NEAR(SecondsAheadOfReal(), 0, 1);
}

TEST_F(ClockTest, OffsetIsWholeSeconds) {
  Clock::Start();
  MoveDeviceClock(kDay + 0.4);
  // The result is dropped; the read lets the clock notice the move before its offset is checked.
  // The 86400.4 s become 86400.
  Clock::UtcNow();
  EXPECT_EQ(Clock::OffsetSeconds(), -86400);
}

TEST_F(ClockTest, ReferenceIsKeptInTheStoreUnderClockKeys) {
  Clock::Start();
  int clockKeys = 0;
  for (auto& entry : engine::Prefs::All())
    if (entry.key.rfind("clock_", 0) == 0) ++clockKeys;
  EXPECT_GE(clockKeys, 4);
}

TEST(ClockHeadless, DeviceTimeFollowsTheSimulatedSeconds) {
  engine::World::DestroyAll();
  engine::Routines::StopAll();
  engine::Time::Reset();
  engine::Prefs::OpenInMemory();
  Clock::ResetForTests();
  {
    engine::MainLoop loop(std::make_unique<engine::HeadlessPlatform>(false), {});
    loop.Step();
    DateTime start = Clock::UtcNow();
    Clock::BootTime bootStart = Clock::BootNow();
    // 600 frames add up to 10 s at the loop's default step of 1/60 s.
    for (int i = 0; i < 600; ++i) loop.Step();
    EXPECT_NEAR(engine::TotalSeconds(Clock::UtcNow() - start), 10.0, 1e-3);
    EXPECT_NEAR(Clock::BootNow().seconds - bootStart.seconds, 10.0, 1e-3);
    EXPECT_EQ(Clock::OffsetSeconds(), 0);
  }
  // The inner block has destroyed the loop by now, so the clock is reset after its platform is
  // gone.
  Clock::ResetForTests();
  engine::World::DestroyAll();
  engine::Time::Reset();
  engine::Prefs::OpenInMemory();
}
