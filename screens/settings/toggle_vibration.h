#pragma once
// The vibration switch of the settings, stored as "VIBRATION" (1 on, 0 off;
// the toggle's "on" state means vibration off).

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {
class GameObject;
class RectTransform;
class Toggle;
}  // namespace engine

namespace screens {

class ToggleVibration : public engine::Component {
 public:
  // Scene data.
  engine::RectTransform* Handle = nullptr;
  engine::GameObject* panOff = nullptr;
  engine::GameObject* panOn = nullptr;
  glm::vec2 handlePos{0.0f};

  void Switch(bool off);

 protected:
  void Awake() override;

 private:
  engine::Toggle* toggle_ = nullptr;
};

}  // namespace screens
