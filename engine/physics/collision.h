#pragma once
// What a contact callback receives: the other side of a touching pair.

#include <vector>

#include "engine/physics/physics_types.h"

namespace engine {

class GameObject;
class Transform;

struct ContactPoint {
  glm::vec3 point{0.0f};   // world space, midway between the two surfaces
  glm::vec3 normal{0.0f};  // points from the other collider towards this one
  float separation = 0.0f; // negative while the surfaces overlap, world units
};

struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other collider's rigidbody, null when static
  std::vector<ContactPoint> contacts;
  // The other side's velocity minus this side's, as they were before the step
  // (so on enter it is the speed of the impact).
  glm::vec3 relativeVelocity{0.0f};

  GameObject& gameObject() const;
  Transform& transform() const;
  int ContactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace engine
