#include "engine/platform/vibration.h"

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr float kPeekSeconds = 0.02f;

std::function<void(float)>& FeedbackHook() {
  static std::function<void(float)> hook;
  return hook;
}

class DesktopVibration : public VibrationDevice {
 public:
  void Peek() override {
    Log::Debug("vibration: peek");
    if (FeedbackHook()) FeedbackHook()(kPeekSeconds);
  }
};

// Created on first use and never left null, because SetDevice swaps in a desktop device for null.
// Device() relies on this when it dereferences the pointer.
std::unique_ptr<VibrationDevice>& Current() {
  static std::unique_ptr<VibrationDevice> device = std::make_unique<DesktopVibration>();
  return device;
}

}  // namespace

void Vibration::Peek() { Device().Peek(); }

void Vibration::SetDevice(std::unique_ptr<VibrationDevice> device) {
  Current() = device ? std::move(device) : std::make_unique<DesktopVibration>();
}

VibrationDevice& Vibration::Device() { return *Current(); }

void Vibration::SetFeedbackHook(std::function<void(float seconds)> hook) { FeedbackHook() = std::move(hook); }

}  // namespace engine
