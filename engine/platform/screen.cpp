/*
 * Keeps one shared drawable size and scale, which SetSize clamps to positive values so that Aspect
 * never divides by zero.
 */
#include "engine/platform/screen.h"

#include <algorithm>

namespace engine {
namespace {

struct ScreenState {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  float pixelScale = 1.0f;
};

ScreenState& S() {
  static ScreenState state;
  return state;
}

}  // namespace

int Screen::Width() { return S().width; }
int Screen::Height() { return S().height; }
float Screen::PixelScale() { return S().pixelScale; }
float Screen::Aspect() { return static_cast<float>(S().width) / static_cast<float>(S().height); }

glm::vec2 Screen::FromWindowPoint(float x, float y) {
  // Scales points to pixels, then flips y: at scale 2 and height 1920, window point (100, 50)
  // becomes (200, 1820).
  return {x * S().pixelScale, static_cast<float>(S().height) - y * S().pixelScale};
}

void Screen::SetSize(int widthPixels, int heightPixels, float pixelScale) {
  S().width = std::max(1, widthPixels);
  S().height = std::max(1, heightPixels);
  S().pixelScale = pixelScale > 0 ? pixelScale : 1.0f;
}

void Screen::Reset() { S() = ScreenState{}; }

}  // namespace engine
