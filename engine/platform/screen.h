#pragma once
// The size of what the game draws into: the window's drawable area in pixels,
// or a fixed phone-shaped size in headless runs. Screen coordinates elsewhere
// in the engine (cameras, pointer positions) are pixels of this area with the
// origin at the bottom-left corner.

#include <glm/glm.hpp>

namespace engine {

class Screen {
 public:
  // Drawable width and height in pixels.
  static int Width();
  static int Height();
  // Drawable pixels per window point (2 on a high-DPI display, else 1).
  static float PixelScale();
  // Width / height.
  static float Aspect();
  // A window position in points from the top-left corner (as SDL reports
  // mouse and touch positions) as a screen point in pixels from the bottom-left.
  static glm::vec2 FromWindowPoint(float x, float y);

  // Set by the platform when the window opens or changes size.
  static void SetSize(int widthPixels, int heightPixels, float pixelScale = 1.0f);
  // Back to the headless size (tests).
  static void Reset();

  // The headless size: the default window of a portrait phone layout.
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;
};

}  // namespace engine
