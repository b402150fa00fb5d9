/*
 * Keeps the drawable size, the view inside it and the pixel scale in one shared state, and turns
 * window positions into view positions. New sizes enter through SetSize, which derives the view
 * with FitView from the clamped window size, so the two agree. The getters and converters only
 * read that state, so a conversion uses the size set last.
 */
#include "engine/platform/screen.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct ScreenState {
  int windowWidth = Screen::kDefaultWidth;
  int windowHeight = Screen::kDefaultHeight;
  ViewRect view{0, 0, Screen::kDefaultWidth, Screen::kDefaultHeight};
  float pixelScale = 1.0f;
};

ScreenState& S() {
  static ScreenState state;
  return state;
}

}  // namespace

int Screen::Width() { return S().view.width; }
int Screen::Height() { return S().view.height; }
float Screen::Aspect() { return static_cast<float>(S().view.width) / static_cast<float>(S().view.height); }
ViewRect Screen::View() { return S().view; }
int Screen::WindowWidth() { return S().windowWidth; }
int Screen::WindowHeight() { return S().windowHeight; }
float Screen::PixelScale() { return S().pixelScale; }

ViewRect Screen::FitView(int windowWidth, int windowHeight) {
  windowWidth = std::max(1, windowWidth);
  windowHeight = std::max(1, windowHeight);
  const float aspect = static_cast<float>(windowWidth) / static_cast<float>(windowHeight);
  // A square window has aspect 1.0, which is not above 1, so it takes the portrait limit.
  float widest = aspect > 1.0f ? kLandscapeViewAspect : kWidestPortraitAspect;
  if (aspect <= widest) return {0, 0, windowWidth, windowHeight};
  // A 1920 x 1080 window has aspect 1.78, so the view is 1080 * 0.5625 = 607.5, rounded to 608
  // wide, at x = (1920 - 608) / 2 = 656.
  int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(windowHeight) * widest)));
  return {(windowWidth - width) / 2, 0, width, windowHeight};
}

glm::vec2 Screen::FromWindowPoint(float x, float y) {
  const ScreenState& s = S();
  // Points become pixels before y is flipped: with scale 2 and a window 1920 pixels high, y = 100
  // gives 1920 - 200 = 1720.
  return {x * s.pixelScale - static_cast<float>(s.view.x),
          static_cast<float>(s.windowHeight) - y * s.pixelScale - static_cast<float>(s.view.y)};
}

glm::vec2 Screen::FromWindowFraction(float x, float y) {
  const ScreenState& s = S();
  return {x * static_cast<float>(s.windowWidth) - static_cast<float>(s.view.x),
          (1.0f - y) * static_cast<float>(s.windowHeight) - static_cast<float>(s.view.y)};
}

bool Screen::InView(glm::vec2 p) {
  return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(S().view.width) &&
         p.y <= static_cast<float>(S().view.height);
}

void Screen::SetSize(int widthPixels, int heightPixels, float pixelScale) {
  ScreenState& s = S();
  s.windowWidth = std::max(1, widthPixels);
  s.windowHeight = std::max(1, heightPixels);
  s.view = FitView(s.windowWidth, s.windowHeight);
  s.pixelScale = pixelScale > 0 ? pixelScale : 1.0f;
}

void Screen::Reset() { S() = ScreenState{}; }

}  // namespace engine
