#pragma once
// Keeps an object at a fixed world orientation whatever its parents do (the
// blade faces the camera while the arm bends).

#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace game {

class FreezeRotation : public engine::Component {
 public:
  // World rotation as Euler angles, degrees (scene data).
  glm::vec3 fixRotation{0.0f};

 protected:
  void LateUpdate() override;
};

}  // namespace game
