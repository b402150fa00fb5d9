#pragma once
// Tween tests: a clean world and tween list, and frames of 1/60 s driven by
// hand (or through the main loop where the frame matters).

#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "support/frame_fixture.h"

namespace engine::testing {

class TweenTest : public FrameTest {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  // Installed for every test alike: stepping the loop ticks the tweens.
  TweenTest() { TweenManager::Install(); }

  void TearDown() override {
    TweenManager::Reset();
    FrameTest::TearDown();
  }
  // Ticks the tweens through `seconds` of frames, game and real time alike.
  static void Advance(float seconds) {
    int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) TweenManager::Tick(kFrame, kFrame);
  }
};

}  // namespace engine::testing
