#pragma once
// The size of the screen the game draws on, in pixels. The window platform
// sets it when the window opens or changes size; headless runs keep the
// portrait reference size 1080 x 1920; tests set what they need.

namespace engine {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;

  static int Width();
  static int Height();
  // Width / height; 1 for a screen without height.
  static float Aspect();
  // Sizes below one pixel are taken as one pixel.
  static void SetSize(int width, int height);
  // Back to the default size (tests).
  static void Reset();
};

}  // namespace engine
