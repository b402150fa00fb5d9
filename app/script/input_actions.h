#pragma once
// What a player's fingers and keys do, played into the input system as a
// script asks: taps on named objects, drags across the screen, holding the
// on-screen joystick, key presses. Each action is a routine that returns
// once the game has seen all of its input (empty), or why it could not act.
// Pointer input uses one touch, as on a phone.

#include <glm/glm.hpp>
#include <string>

#include "app/script/script_step.h"
#include "engine/core/routine.h"

namespace app::script {

class InputActions {
 public:
  // The finger the actions use.
  static constexpr int kPointerId = 0;

  // Taps a UI element (the centre of its screen rectangle) or a scene object
  // (its position through the main camera), named by name or path, once it
  // holds still (at most two seconds: a popup's buttons grow in with it).
  static engine::Task<std::string> Tap(const std::string& nameOrPath);
  // Presses at `from`, moves a little every frame for the step's duration and
  // lifts at `to`.
  static engine::Task<std::string> Drag(const DragStep& step);
  // Touches the on-screen joystick, pushes its knob to the direction (a
  // fraction of the base's radius) and holds it there. Without an active
  // on-screen joystick the controller's left stick is held instead, which
  // every steering reader of the input system sees.
  static engine::Task<std::string> HoldJoystick(const JoystickStep& step);
  // Presses a key, for a frame or for the hold time.
  static engine::Task<std::string> PressKey(const KeyStep& step);

  // Holds the controller's left stick so the input system's steering reads
  // the step's direction.
  static engine::Task<std::string> HoldStick(const JoystickStep& step);

  // A point in screen fractions from the top-left as screen pixels from the
  // bottom-left (what the input system takes).
  static glm::vec2 ToScreenPixels(glm::vec2 fraction);
};

}  // namespace app::script
