#pragma once
// The size of what the game draws into, in pixels: the window's drawable
// area (set by the window platform when it opens or changes size), or the
// portrait reference size 1080 x 1920 in headless runs; tests set what they
// need. Screen coordinates elsewhere in the engine (cameras, pointer
// positions) are pixels of this area with the origin at the bottom-left.

#include <glm/glm.hpp>

namespace engine {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;

  // Drawable width and height in pixels.
  static int Width();
  static int Height();
  // Width / height.
  static float Aspect();
  // Drawable pixels per window point (2 on a high-DPI display, else 1).
  static float PixelScale();
  // A window position in points from the top-left corner (as SDL reports
  // mouse and touch positions) as a screen point in pixels from the bottom-left.
  static glm::vec2 FromWindowPoint(float x, float y);

  // Sizes below one pixel are taken as one pixel.
  static void SetSize(int widthPixels, int heightPixels, float pixelScale = 1.0f);
  // Back to the default size (tests).
  static void Reset();
};

}  // namespace engine
