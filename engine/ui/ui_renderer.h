#pragma once
// Draws the UI with OpenGL ES 3.0 over whatever the frame holds (the 3D
// scene): textured, coloured quads in batches, alpha blended, clipped with
// the scissor. Needs a current GL context; headless runs never call it.

#include <functional>
#include <glm/glm.hpp>

namespace engine {

class UiRenderer {
 public:
  // Joins the main loop's Render phase; install it after the 3D renderer so
  // the UI draws on top. `drawableSize` gives the pixels of the GL drawable.
  static void Install(std::function<glm::ivec2()> drawableSize);
  static void Uninstall();
  // Lays out and draws every canvas into the current GL context.
  static void Draw(int drawableWidth, int drawableHeight);
  // Frees the GL objects; call while the context is still current.
  static void ReleaseGl();
  // Draw calls and quads of the last Draw (diagnostics, benchmarks).
  static int LastDrawCalls();
  static int LastTriangleCount();
};

}  // namespace engine
