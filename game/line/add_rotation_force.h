#pragma once
// Unjams the line: a part of the machine above the belt that pushes broken
// bricks stuck under it along the belt's direction.

#include "engine/core/component.h"

namespace game {

class AddRotationForce : public engine::Component {
 public:
  // Push while a brick is under this part, newtons along world -x.
  float force = 200.0f;
  // Largest angle from straight down to the brick, degrees.
  float maxAngle = 30.0f;
  // Bricks at or above this height are left alone, world units.
  float maxHeight = 1.0f;

  void OnCollisionStay(const engine::Collision& collision) override;
};

}  // namespace game
