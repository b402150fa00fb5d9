#pragma once
// The sound switch of the settings: off silences both the music and the
// sound effects (the toggle's "on" state means sound off).

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {
class GameObject;
class RectTransform;
class Toggle;
}  // namespace engine

namespace screens {

class ToggleSound : public engine::Component {
 public:
  // Scene data.
  engine::RectTransform* Handle = nullptr;
  engine::GameObject* panOff = nullptr;
  engine::GameObject* panOn = nullptr;
  // Run-time state: the knob's "on" place.
  glm::vec2 handlePos{0.0f};

  // Listener of the toggle.
  void Switch(bool off);

 protected:
  void Awake() override;

 private:
  engine::Toggle* toggle_ = nullptr;
};

// Moves a switch knob to its "off" place (x = -20) or back to its "on" place.
void SlideSwitchKnob(engine::RectTransform* handle, glm::vec2 handlePos, bool off);

}  // namespace screens
