/*
 * Turns its object a little on each update, scaled by the frame time so the speed doesn't depend
 * on frame rate.
 */
#include "game/skins/skin_spinner.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace game {

void SkinSpinner::Update() {
  float radians = glm::radians(degreesPerSecond * engine::Time::DeltaTime());
  // Multiplying on the right turns about the object's own axis; `axis` must not be zero, or
  // normalising it fails.
  transform().SetLocalRotation(transform().LocalRotation() * glm::angleAxis(radians, glm::normalize(axis)));
}

}  // namespace game
