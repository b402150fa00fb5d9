#pragma once
// A platform-neutral input event. The window platform translates its events
// into these (see SdlInput); tests and automation inject them directly.
// Positions are screen pixels with the origin at the lower left, y up.

#include <glm/glm.hpp>
#include <string>

namespace engine {

enum class PointerAction { Down, Up, Move };

struct InputEvent {
  enum class Type { Pointer, Key, ControllerButton, ControllerAxis, Wheel };

  Type type = Type::Pointer;
  // Pointer: -1 the left mouse button (and the mouse's hover), -2 the right,
  // -3 the middle; 0 and up touches.
  int pointerId = 0;
  PointerAction action = PointerAction::Move;
  glm::vec2 position{0.0f};
  // Key or controller button / axis name, lower case ("left", "space", "a",
  // "leftx").
  std::string name;
  bool down = false;
  // Axis value in [-1, 1], y axes positive upwards.
  float value = 0;
  // Wheel steps (x right, y away from the user).
  glm::vec2 wheel{0.0f};

  static InputEvent Pointer(PointerAction action, glm::vec2 position, int pointerId = 0) {
    InputEvent e;
    e.type = Type::Pointer;
    e.action = action;
    e.position = position;
    e.pointerId = pointerId;
    return e;
  }
  static InputEvent Key(std::string name, bool down) {
    InputEvent e;
    e.type = Type::Key;
    e.name = std::move(name);
    e.down = down;
    return e;
  }
  static InputEvent Button(std::string name, bool down) {
    InputEvent e;
    e.type = Type::ControllerButton;
    e.name = std::move(name);
    e.down = down;
    return e;
  }
  static InputEvent Axis(std::string name, float value) {
    InputEvent e;
    e.type = Type::ControllerAxis;
    e.name = std::move(name);
    e.value = value;
    return e;
  }
  static InputEvent Wheel(glm::vec2 steps) {
    InputEvent e;
    e.type = Type::Wheel;
    e.wheel = steps;
    return e;
  }
};

}  // namespace engine
