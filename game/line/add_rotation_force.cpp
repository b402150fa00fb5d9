/*
 * While a broken brick touches this part, pushes it towards -x if it lies nearly straight below
 * and low enough.
 */
#include "game/line/add_rotation_force.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "game/bricks/brick_script.h"

namespace game {

void AddRotationForce::OnCollisionStay(const engine::Collision& collision) {
  engine::GameObject& brick = collision.gameObject();
  if (!brick.CompareTag(BrickScript::kBrokenTag) || !collision.rigidbody) return;
  glm::vec3 toBrick = brick.transform().Position() - transform().Position();
  float length = glm::length(toBrick);
  // Coinciding centres have no direction, and the division below would give NaN.
  if (length <= 0) return;
  // The clamp stops rounding from taking the dot product past 1, where acos gives NaN. An offset
  // of (1, -2, 0) gives about 26.6 degrees, inside the default 30.
  float angle = glm::degrees(std::acos(glm::clamp(glm::dot(toBrick / length, glm::vec3(0, -1, 0)), -1.0f, 1.0f)));
  if (angle < maxAngle && brick.transform().Position().y < maxHeight)
    collision.rigidbody->AddForce(glm::vec3(-force, 0, 0));
}

}  // namespace game
