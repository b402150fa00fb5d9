#pragma once
// The tamper-resistant clock. Everything that measures real elapsed days or
// cool-downs (daily rewards, ad intervals, retention days) reads Clock::Now()
// instead of the device clock.
//
//   Now() = device time + a whole-second offset
//
// The offset cancels changes the user makes to the device clock. It is
// measured against the boot clock (seconds since boot, which keeps counting
// while the device sleeps and which the user cannot set):
//
// * A reference pair (boot clock, trusted time) is kept in the settings store
//   under the "clock_" keys, refreshed at every measure point: start, return
//   to the foreground, going to the background, quitting, and once a minute.
// * While the device has not rebooted since the reference, trusted time is
//   reference time + boot-clock seconds elapsed. When device time + offset
//   strays from that by more than kJumpToleranceSeconds, the device clock was
//   moved: the offset is set again so Now() carries on as if it had not.
//   This is checked on every read and every frame, so it also covers changes
//   made while the game was paused or closed.
// * After a reboot the elapsed time is unknown. Now() then never goes below
//   the last time it handed out (a clock moved back is held at that time), a
//   negative offset (the device was found ahead) is kept, and a positive one
//   is dropped unless needed for that floor, so moving the clock back in one
//   session and forward again after a reboot gains nothing.
//
// Device time comes from the system clock; in headless runs without
// --realtime it is the wall time at start plus the simulated seconds
// (Time::RealtimeSinceStartup), and the boot clock advances with them. What
// is stored is always in real time (the simulated lead taken off), so the
// next run, simulated or not, continues from a true reference.
// Tests replace both sources.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/date_time.h"

namespace engine {

class Clock {
 public:
  // A reading of the boot clock: which boot, and seconds since it.
  struct BootTime {
    std::string bootId;
    double seconds = 0;
  };

  static constexpr double kJumpToleranceSeconds = 2.0;
  // Seconds of boot clock between refreshes of the stored reference.
  static constexpr double kReferenceRefreshSeconds = 60.0;
  // What a boot clock may claim: a reading beyond kMaxBootSeconds since boot is
  // not real, and more than kMaxTrustedBootSeconds since the stored reference
  // is treated like a reboot (elapsed time unknown), never as time gained.
  static constexpr double kMaxBootSeconds = 20.0 * 365 * 86400;
  static constexpr double kMaxTrustedBootSeconds = 400.0 * 86400;

  // Tamper-resistant local time.
  static DateTime Now();
  // Tamper-resistant UTC time.
  static DateTime UtcNow();
  // Seconds added to device time.
  static int64_t OffsetSeconds();

  // Measure points. Start() runs on the first read if nobody called it.
  static void Start();
  // true: going to the background; false: back in the foreground.
  static void OnApplicationPause(bool paused);
  static void OnApplicationQuit();

  // Device time and the boot clock as the clock currently sees them.
  static DateTime DeviceUtcNow();
  static BootTime BootNow();

  // Replaces the device clock (any kind; local values are converted to UTC).
  // Null restores the platform's.
  static void SetDeviceTimeSourceForTests(std::function<DateTime()> source);
  // Replaces the boot clock. Null restores the platform's.
  static void SetBootClockSourceForTests(std::function<BootTime()> source);
  // Forgets the in-memory state and the test sources (the store is left alone),
  // as if the process had restarted.
  static void ResetForTests();
};

}  // namespace engine
