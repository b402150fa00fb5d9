#pragma once
// Base of the collision shapes. A collider on an object with a Rigidbody (on
// the object itself or on a parent) moves with that body; without one it is a
// static collider that follows its object's transform.
//
// Notes for game code:
// - A trigger reports OnTriggerEnter/Stay/Exit instead of pushing things. As in
//   a player-facing engine, trigger and collision events need a Rigidbody on at
//   least one side; two bodies without a dynamic one (static or kinematic)
//   only report triggers.
// - Deactivating, disabling or destroying a collider drops its contacts
//   silently: neither side gets an Exit for them.
// - Contact callbacks go to every component of the collider's object, awake
//   and not destroyed, even disabled ones (so a callback can enable them).

#include <cstdint>

#include "engine/core/component.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace physics_detail {
struct ColliderRecord;
}

class Collider : public Component {
 public:
  enum class ShapeKind { Box, Sphere };

  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  const PhysicMaterial& Material() const { return material_; }
  void SetMaterial(const PhysicMaterial& material);
  // Shape offset in the object's local space.
  glm::vec3 Center() const { return center_; }
  void SetCenter(const glm::vec3& center);

  // The Rigidbody this collider moves with, or null for a static collider.
  Rigidbody* AttachedRigidbody() const;
  // World-space centre of the shape, as of the last physics sync.
  glm::vec3 WorldCenter() const;

  virtual ShapeKind Kind() const = 0;
  // Box: half of the size; sphere: (radius, radius, radius). Local units,
  // before the object's scale.
  virtual glm::vec3 LocalHalfExtents() const = 0;

  ~Collider() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // The shape's size changed.
  void MarkShapeChanged();

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorld::Impl;
  bool isTrigger_ = false;
  PhysicMaterial material_;
  glm::vec3 center_{0.0f};
  physics_detail::ColliderRecord* record_ = nullptr;
};

}  // namespace engine
