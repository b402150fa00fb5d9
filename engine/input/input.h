#pragma once
// The input state of the current frame: pointers (mouse and touches),
// keyboard keys by name, game-controller buttons and axes, and the steering
// and confirm/back meanings built from them.
//
// Events are queued as they arrive (HandleEvent) and applied at the start of
// a frame (NewFrame, a FrameStart hook), so everything reads one consistent
// state during a frame. A key, button or pointer changes at most once per
// frame: a press and release queued together show as down in one frame and
// up in the next, so a quick tap is never lost.

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "engine/input/input_event.h"

namespace engine {

struct Touch {
  enum class Phase { Began, Moved, Stationary, Ended };
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};
  Phase phase = Phase::Began;
};

// One pointer event applied this frame, in arrival order (the UI routes these).
struct PointerEvent {
  int pointerId = 0;
  PointerAction action = PointerAction::Move;
  glm::vec2 position{0.0f};
};

class Input {
 public:
  // Joins the main loop: applies queued events first thing every frame.
  static void Install();
  static bool Installed();
  // Forgets every state and queued event (tests).
  static void Reset();

  // Queues an event for the next NewFrame.
  static void HandleEvent(const InputEvent& event);
  static void InjectPointer(PointerAction action, glm::vec2 position, int pointerId = 0);
  static void InjectKey(std::string_view name, bool down);
  static void InjectButton(std::string_view name, bool down);
  static void InjectAxis(std::string_view name, float value);
  // Applies queued events; the per-frame down/up flags restart.
  static void NewFrame();

  // While suspended (another screen, such as a full-screen ad, has the
  // game's focus) the game's queries below read as if nothing were pressed;
  // pointer events still reach the UI, where the screen in front takes them.
  static void SetGameInputSuspended(bool suspended);
  static bool GameInputSuspended();

  // The primary pointer: the mouse, or the first touch while one is down.
  static glm::vec2 MousePosition();
  // Button 0 is the left mouse button or the first touch; 1 right, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static glm::vec2 MouseScrollDelta();
  static int TouchCount();
  static Touch GetTouch(int index);
  static bool IsPointerHeld(int pointerId);
  static const std::vector<PointerEvent>& PointerEvents();

  // Keys by lower-case name: "a".."z", "0".."9", "left", "right", "up",
  // "down", "space", "return", "escape", "left shift", …
  static bool GetKey(std::string_view name);
  static bool GetKeyDown(std::string_view name);
  static bool GetKeyUp(std::string_view name);
  static bool AnyKeyDown();

  // Controller buttons ("a", "b", "x", "y", "back", "start", "dpup", …) and
  // axes ("leftx", "lefty", "rightx", "righty", "lefttrigger", …), any pad.
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  static float GetAxis(std::string_view name);

  // Steering from arrows/WASD, the left stick (dead zone applied) and the
  // d-pad; length at most 1, y up.
  static glm::vec2 SteeringVector();
  // Enter/Space or controller A (or Start) pressed this frame.
  static bool ConfirmDown();
  // Escape, the Android back key or controller B (or Back) pressed this frame.
  static bool BackDown();

  static constexpr float kStickDeadZone = 0.2f;
};

}  // namespace engine
