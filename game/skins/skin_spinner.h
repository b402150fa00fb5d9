#pragma once
// Turns its object steadily about a local axis (crusher rollers).

#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace game {

class SkinSpinner : public engine::Component {
 public:
  glm::vec3 axis{0, 0, 1};
  float degreesPerSecond = 90.0f;

 protected:
  void Update() override;
};

}  // namespace game
