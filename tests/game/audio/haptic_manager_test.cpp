/*
 * Checks that the stored VIBRATION preference decides whether a vibration request reaches the
 * device. A counting device stands in for the hardware in the first test; the second removes it
 * and watches the desktop fallback through the log and the feedback hook.
 */
#include "game/audio/haptic_manager.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "engine/platform/vibration.h"

namespace game {
namespace {

class CountingVibration : public engine::VibrationDevice {
 public:
  // The count lives in the fixture because the device itself is handed over to engine::Vibration;
  // TearDown removes the device before the counter goes.
  explicit CountingVibration(int* peeks) : peeks_(peeks) {}
  void Peek() override { ++*peeks_; }

 private:
  int* peeks_;
};

class HapticManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::OpenInMemory();
    engine::Vibration::SetDevice(std::make_unique<CountingVibration>(&peeks_));
  }
  void TearDown() override { engine::Vibration::SetDevice(nullptr); }
  int peeks_ = 0;
};

TEST_F(HapticManagerTest, VibratesOnlyWhileTheStoredSwitchIsOn) {
  struct Case {
    const char* stored;
    int value;
    // A missing value counts as on, and a stored one must be exactly 1: the 2 gives no peek.
    int peeks;
  } cases[] = {{"absent", 0, 1}, {"on", 1, 1}, {"off", 0, 0}, {"unexpected", 2, 0}};
  for (const Case& c : cases) {
    engine::Prefs::OpenInMemory();
    if (std::string(c.stored) != "absent") engine::Prefs::SetInt("VIBRATION", c.value);
    peeks_ = 0;
    HapticManager::Vibrate();
    EXPECT_EQ(peeks_, c.peeks) << c.stored;
  }
}

TEST(DesktopVibration, LogsThePeekAndCallsTheFeedbackHook) {
  engine::Prefs::OpenInMemory();
  engine::Vibration::SetDevice(nullptr);
  float shakeSeconds = 0;
  engine::Vibration::SetFeedbackHook([&](float seconds) { shakeSeconds = seconds; });
  engine::LogCapture log;
  HapticManager::Vibrate();
  // The hook writes to a local by reference, so it is taken out before the test returns.
  engine::Vibration::SetFeedbackHook(nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "vibration: peek"));
  EXPECT_GT(shakeSeconds, 0.0f);
}

}  // namespace
}  // namespace game
