#pragma once
// Drives engine::Clock like a device: real time passes on both the wall and
// the boot clock, the user may set the wall clock, the game may restart and
// the device may reboot. The store is kept across restarts.

#include <string>

#include "engine/platform/clock.h"

namespace testing_support {

class FakeDeviceClock {
 public:
  explicit FakeDeviceClock(engine::DateTime utcStart) : device_(utcStart), real_(utcStart) {
    engine::Clock::ResetForTests();
    Install();
  }
  ~FakeDeviceClock() { engine::Clock::ResetForTests(); }
  FakeDeviceClock(const FakeDeviceClock&) = delete;
  FakeDeviceClock& operator=(const FakeDeviceClock&) = delete;

  // Real time passes.
  void Pass(double seconds) {
    device_ = device_.AddSeconds(seconds);
    real_ = real_.AddSeconds(seconds);
    boot_ += seconds;
  }
  // The user sets the device clock by `seconds`.
  void MoveDeviceClock(double seconds) { device_ = device_.AddSeconds(seconds); }
  // The game quits; the process is gone.
  void Quit() {
    engine::Clock::OnApplicationQuit();
    engine::Clock::ResetForTests();
    Install();
  }
  // The game quits and the device is off for `seconds`, then boots again.
  void QuitAndReboot(double seconds) {
    Quit();
    device_ = device_.AddSeconds(seconds);
    real_ = real_.AddSeconds(seconds);
    bootId_ += "+";
    boot_ = 20;
  }
  // The boot clock alone leaps by `seconds` (a broken or forged boot clock).
  void LeapBootClock(double seconds) { boot_ += seconds; }
  engine::DateTime RealUtc() const { return real_; }
  engine::DateTime DeviceUtc() const { return device_; }

 private:
  void Install() {
    engine::Clock::SetDeviceTimeSourceForTests([this] { return device_; });
    engine::Clock::SetBootClockSourceForTests([this] { return engine::Clock::BootTime{bootId_, boot_}; });
  }

  engine::DateTime device_;
  engine::DateTime real_;
  std::string bootId_ = "boot";
  double boot_ = 1000;
};

}  // namespace testing_support
