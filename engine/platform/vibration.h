#pragma once
// The device's vibration motor. Phones put their vibrator behind this
// interface; the desktop one writes a debug line ("vibration: peek") and, in
// a window, calls the feedback hook (the renderer can jolt the camera).

#include <functional>
#include <memory>

namespace engine {

class VibrationDevice {
 public:
  virtual ~VibrationDevice() = default;
  // A short, light tap (about 20 ms on a phone).
  virtual void Peek() = 0;
};

class Vibration {
 public:
  // Taps the current device once.
  static void Peek();
  // Replaces the device; null puts the desktop one back.
  static void SetDevice(std::unique_ptr<VibrationDevice> device);
  static VibrationDevice& Device();
  // What the desktop device does besides its log line, e.g. a tiny screen
  // shake; called with the tap's length in seconds. Empty: nothing.
  static void SetFeedbackHook(std::function<void(float seconds)> hook);
};

}  // namespace engine
