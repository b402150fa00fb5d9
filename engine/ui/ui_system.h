#pragma once
// The UI's frame work: layout of every canvas, the draw list (what draws in
// which order, clipped by which mask), pointer raycasts, and routing of this
// frame's pointer events to the elements under them. Also the surface an
// automation driver uses: find an element's screen rectangle, ask whether it
// is visible or can be tapped, inject pointer events.
//
// Screen positions are pixels with the origin at the lower left, y up.

#include <glm/glm.hpp>
#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

class UiSystem {
 public:
  // Joins the main loop (after Input): lays out and routes pointer events at
  // the start of every frame, before any Update.
  static void Install();
  static void Uninstall();
  // Forgets pointer states (tests, scene reloads).
  static void Reset();

  // The screen the canvases fill, in pixels (1080×1920 until told otherwise;
  // the renderer sets the drawable size every frame).
  static void SetScreenSize(int width, int height);
  static glm::ivec2 ScreenSize();

  // Fits root canvases to the screen and lays out every element.
  static void UpdateLayout();
  // Routes the pointer events Input applied this frame, then presses the
  // key buttons of this frame's confirm and back keys.
  static void ProcessInput();
  // Presses the top-most button with the role that a pointer at its centre
  // would reach (so nothing behind the popup in front); the pressed
  // button, or null when none answers.
  static Button* PressKeyButton(Button::KeyRole role);

  struct DrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    bool clipped = false;
    UiRect clip;          // pixels, when clipped
    float alpha = 1;      // canvas groups' alpha
    bool draw = true;     // false for a mask graphic that isn't shown
    bool raycast = true;  // target flag, enabled, groups let rays hit
    glm::mat4 toScreen{1.0f};  // the graphic's local space to screen pixels
  };
  // Every graphic that draws this frame, bottom first.
  static std::vector<DrawItem> CollectDrawList();
  // The graphics under a screen point, top-most first.
  static std::vector<Graphic*> RaycastAll(glm::vec2 screenPoint);
  // The object of the top-most graphic under a point, or null.
  static GameObject* Raycast(glm::vec2 screenPoint);

  // The element's screen rectangle (pixels, bounds of its corners); empty
  // without a RectTransform.
  static UiRect ScreenRectOf(GameObject* object);
  // Active, on an enabled canvas, not faded out by a canvas group, not
  // scaled to nothing, and at least partly on the screen and inside its masks.
  static bool IsVisible(GameObject* object);
  // Visible, its control (if any) interactable, and a pointer at its centre
  // would reach it (nothing drawn above catches the pointer first).
  static bool IsInteractable(GameObject* object);
  // Queues a pointer event (through Input, so game code sees it as well).
  static void InjectPointer(PointerAction action, float x, float y, int pointerId = 0);
  // Queues a press and release at the element's centre (applied over two frames).
  static bool Tap(GameObject* object, int pointerId = 0);

  // Pixels a press must travel before it becomes a drag.
  static float DragThreshold();
  static void SetDragThreshold(float pixels);
};

}  // namespace engine
