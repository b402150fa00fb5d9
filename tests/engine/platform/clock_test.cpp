#include "engine/platform/clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/log.h"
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
  // Through the platform's pause broadcast, as the game sends it.
  Clock::Start();
  engine::World::BroadcastApplicationPause(true);
  Pass(kHour);
  MoveDeviceClock(kDay);
  engine::World::BroadcastApplicationPause(false);
  EXPECT_NEAR(SecondsAheadOfReal(), 0, 1);
}

TEST_F(ClockTest, GoingToTheBackgroundStoresAFreshReference) {
  // Killed in the background, the app never sees a quit: the next start
  // reads what was stored on the way out.
  Clock::Start();
  Pass(30);
  const auto before = engine::Prefs::GetString("clock_last_seen_time");
  engine::World::BroadcastApplicationPause(true);
  EXPECT_NE(engine::Prefs::GetString("clock_last_seen_time"), before);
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

// Headless runs of the real main loop, whose simulated seconds drive the
// clock; each starts from an empty world, store and clock.
class ClockHeadless : public testing::Test {
 protected:
  void SetUp() override {
    engine::World::DestroyAll();
    engine::Routines::StopAll();
    engine::Time::Reset();
    engine::Prefs::OpenInMemory();
    Clock::ResetForTests();
  }
  void TearDown() override {
    EndRun();
    engine::Prefs::OpenInMemory();
  }
  // The run's end: the store keeps what it wrote.
  static void EndRun() {
    Clock::ResetForTests();
    engine::World::DestroyAll();
    engine::Time::Reset();
  }
};

TEST_F(ClockHeadless, DeviceTimeFollowsTheSimulatedSeconds) {
  {
    engine::MainLoop loop(std::make_unique<engine::HeadlessPlatform>(false), {});
    loop.Step();
    DateTime start = Clock::UtcNow();
    Clock::BootTime bootStart = Clock::BootNow();
    for (int i = 0; i < 600; ++i) loop.Step();
    EXPECT_NEAR(engine::TotalSeconds(Clock::UtcNow() - start), 10.0, 1e-3);
    EXPECT_NEAR(Clock::BootNow().seconds - bootStart.seconds, 10.0, 1e-3);
    EXPECT_EQ(Clock::OffsetSeconds(), 0);
  }
}

namespace {

constexpr double kCentury = 100 * 365.25 * kDay;

}  // namespace

TEST_F(ClockTest, ACenturyMoveIsCancelledWithoutWrappingTheOffset) {
  struct Case {
    const char* name;
    double moveSeconds;
  };
  for (Case c : {Case{"a century forward", kCentury}, Case{"a century back", -kCentury},
                 Case{"seventy years forward", 70 * 365.25 * kDay}}) {
    Clock::Start();
    Pass(10);
    MoveDeviceClock(c.moveSeconds);
    EXPECT_NEAR(SecondsAheadOfReal(), 0, 1) << c.name;
    EXPECT_EQ(Clock::OffsetSeconds(), -static_cast<int64_t>(std::llround(c.moveSeconds))) << c.name;
    // The offset survives the store as it is.
    Restart();
    EXPECT_NEAR(SecondsAheadOfReal(), 0, 1) << c.name;
    MoveDeviceClock(-c.moveSeconds);
    Pass(10);
    EXPECT_NEAR(SecondsAheadOfReal(), 0, 1) << c.name;
    Restart();
  }
}

TEST_F(ClockTest, ABootClockThatLeapsFurtherThanItMayClaimGainsNothing) {
  Clock::Start();
  Pass(kHour);
  Restart();
  device_.LeapBootClock(5 * 365 * kDay);
  EXPECT_NEAR(SecondsAheadOfReal(), 0, 1);
  Restart();
  device_.LeapBootClock(Clock::kMaxBootSeconds);
  EXPECT_NEAR(SecondsAheadOfReal(), 0, 1);
}

TEST_F(ClockTest, AStoredReferenceOutOfRangeIsIgnored) {
  Clock::Start();
  Pass(kHour);
  Restart();
  for (const char* seconds : {"-1e300", "nan", "1e300", "inf"}) {
    engine::Prefs::SetString("clock_boot_seconds", seconds);
    engine::Prefs::SetString("clock_offset_seconds", "99999999999999999999");
    Restart();
    EXPECT_LE(SecondsAheadOfReal(), 1) << seconds;
  }
}

// A daily claim opens whenever the trusted date differs from the date of the
// last claim. Whatever the user does to the device clock while the game can
// see it (running, or closed on the same boot), and however often the device
// reboots, trusted time never runs ahead of real time nor back, so claims
// never outnumber the real days begun. (A clock set back across a reboot
// leaves trusted time behind, whose day may then turn at a real afternoon.)
// A clock moved forward while the device is off cannot be told from the time
// it was off, so reboots here are honest and the game starts right after them.
TEST_F(ClockTest, NoSequenceOfClockMovesOpensMoreClaimsThanRealDays) {
  std::mt19937 random(15);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  std::string lastClaim;
  int claims = 0;
  DateTime lastTrusted;
  // Counted a few seconds on, since trusted time may run ahead within the
  // jump tolerance.
  auto realDay = [&] { return device_.RealUtc().AddSeconds(5).Ticks() / DateTime::kTicksPerDay; };
  const int64_t firstRealDay = realDay();
  std::vector<std::string> steps;
  auto look = [&](const std::string& step) {
    DateTime trusted = Clock::UtcNow();
    steps.push_back(step + " -> " + trusted.ToString() + " real " + device_.RealUtc().ToString());
    ASSERT_LE(engine::TotalSeconds(trusted - device_.RealUtc()), Clock::kJumpToleranceSeconds + 1)
        << "ahead of real time after: " << testing::PrintToString(steps);
    ASSERT_GE(trusted, lastTrusted) << "went back after: " << testing::PrintToString(steps);
    lastTrusted = trusted;
    std::string day = trusted.ToShortDateString();
    if (day == lastClaim) return;
    lastClaim = day;
    ++claims;
    ASSERT_LE(claims, realDay() - firstRealDay + 1) << "claims outnumber real days after: " << testing::PrintToString(steps);
  };
  look("start");
  auto moved = [&](const char* what, double seconds) { return std::string(what) + " " + std::to_string(std::lround(seconds)); };
  for (int i = 0; i < 3000 && !HasFatalFailure(); ++i) {
    switch (random() % 7) {
      case 0: { double s = uniform(0, 6 * kHour); Pass(s); look(moved("pass", s)); break; }
      case 1: { double s = uniform(-2 * kDay, 2 * kDay); MoveDeviceClock(s); look(moved("move", s)); break; }
      case 2: {
        // A century either way, held within two centuries of real time so
        // the device clock stays inside the calendar.
        double ahead = engine::TotalSeconds(device_.DeviceUtc() - device_.RealUtc());
        double s = ahead > kCentury / 2 ? -kCentury : ahead < -kCentury / 2 ? kCentury : random() % 2 ? kCentury : -kCentury;
        MoveDeviceClock(s);
        look(moved("move", s));
        break;
      }
      case 3: Restart(); look("restart"); break;
      case 4: { Restart(); double s = uniform(-2 * kDay, 2 * kDay); MoveDeviceClock(s); look(moved("move while closed", s)); break; }
      case 5: { double s = uniform(0, 12 * kHour); Reboot(s); look(moved("reboot after", s)); break; }
      case 6: { Clock::OnApplicationPause(true); Pass(uniform(0, kHour)); double s = uniform(-kDay, kDay);
              MoveDeviceClock(s); Clock::OnApplicationPause(false); look(moved("move in the background", s)); break; }
    }
    if (steps.size() > 12) steps.erase(steps.begin());
  }
  EXPECT_GT(claims, 20) << "real days passed and claims opened";
}

TEST_F(ClockHeadless, StoresRealReadingsSoTheNextRunContinuesTheSameBoot) {
  {
    engine::MainLoop loop(std::make_unique<engine::HeadlessPlatform>(false), {});
    loop.Step();
    Clock::Start();
    // Ten simulated minutes take a moment of real time.
    for (int i = 0; i < 36000; ++i) loop.Step();
    Clock::OnApplicationQuit();
  }
  EndRun();
  double storedBoot = std::stod(engine::Prefs::GetString("clock_boot_seconds"));
  int64_t storedTime = std::stoll(engine::Prefs::GetString("clock_reference_time"));
  // The next run reads the real clocks: the stored pair must not lie ahead of them.
  Clock::BootTime realBoot = Clock::BootNow();
  EXPECT_LE(storedBoot, realBoot.seconds + 1e-3);
  EXPECT_LE(storedTime, DateTime::UtcNow().Ticks());
  EXPECT_GT(storedTime, DateTime::UtcNow().AddSeconds(-60).Ticks());
  {
    engine::LogCapture log;
    EXPECT_EQ(Clock::OffsetSeconds(), 0);
    EXPECT_FALSE(log.Contains("no boot-clock reference")) << "the next run took the stored reading for another boot";
  }
}
