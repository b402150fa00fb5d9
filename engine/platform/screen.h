#pragma once
// Where the game draws: the window's drawable area (set by the window
// platform when it opens or changes size; the portrait reference size
// 1080 x 1920 in headless runs; tests set what they need) and, inside it,
// the game's view. The game is portrait: a window up to 3:4 wide is all
// view; a wider portrait window shows a 3:4 view and a landscape window a
// 9:16 view, centred between plain side bars. Rendering, UI layout and
// pointer input all take the view from here.
//
// Screen coordinates elsewhere in the engine (cameras, UI, pointer
// positions) are pixels of the view with the origin at its bottom-left.

#include <glm/glm.hpp>

namespace engine {

// A rectangle of window pixels, origin at the bottom-left.
struct ViewRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ViewRect&) const = default;
};

class Screen {
 public:
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;
  // The widest view a portrait window keeps (a tablet held upright).
  static constexpr float kWidestPortraitAspect = 3.0f / 4.0f;
  // The view of a landscape window: the game's own portrait shape.
  static constexpr float kLandscapeViewAspect = 9.0f / 16.0f;

  // The view's width and height in pixels.
  static int Width();
  static int Height();
  // The view's width / height.
  static float Aspect();
  // The view inside the window.
  static ViewRect View();
  // The whole drawable area in pixels.
  static int WindowWidth();
  static int WindowHeight();
  // Drawable pixels per window point (2 on a high-DPI display, else 1).
  static float PixelScale();

  // The view a window of the given pixels shows.
  static ViewRect FitView(int windowWidthPixels, int windowHeightPixels);
  // A window position in points from the top-left corner (as SDL reports
  // mouse positions) as a view point in pixels from the view's bottom-left;
  // a point on a side bar lies outside [0, Width()].
  static glm::vec2 FromWindowPoint(float x, float y);
  // A position as fractions of the window from its top-left (as SDL
  // reports touches) as a view point in pixels.
  static glm::vec2 FromWindowFraction(float x, float y);
  // The view point is on the view (not on a bar).
  static bool InView(glm::vec2 viewPoint);

  // The drawable area; sizes below one pixel are taken as one pixel.
  static void SetSize(int widthPixels, int heightPixels, float pixelScale = 1.0f);
  // Back to the default size (tests).
  static void Reset();
};

}  // namespace engine
