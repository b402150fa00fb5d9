/*
 * Connects a collider to the physics world: enabling registers it, disabling or destroying
 * unregisters it, and setters mark its record dirty. Queries use the record while it is clean and
 * otherwise work from the current objects and transforms.
 */
#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/rigidbody.h"

namespace engine {

GameObject& Collision::gameObject() const { return collider->gameObject(); }
Transform& Collision::transform() const { return collider->transform(); }

Collider::~Collider() {
  if (record_) PhysicsWorld::Get().impl().Unregister(*this);
}

void Collider::OnEnable() { PhysicsWorld::Get().impl().Register(*this); }

void Collider::OnDisable() {
  if (record_) PhysicsWorld::Get().impl().Unregister(*this);
}

void Collider::MarkShapeChanged() {
  // Without a record there is nothing to update; the new values stay in the collider's own fields.
  if (record_) PhysicsWorld::Get().impl().MarkDirty(*record_);
}

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  MarkShapeChanged();
}

void Collider::SetMaterial(const PhysicMaterial& material) {
  // Materials are not compared, so setting an equal one still marks the shape changed.
  material_ = material;
  MarkShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
  if (center_ == center) return;
  center_ = center;
  MarkShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
  if (record_ && !record_->dirty) return record_->body ? record_->body->rb : nullptr;
  // Not settled yet: answer as the next step will.
  for (Transform* t = &transform(); t; t = t->Parent())
    if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

glm::vec3 Collider::WorldCenter() const {
  if (record_ && !record_->dirty) {
    const auto& p = record_->pose;
    // Scale, then rotation, then position: centre (1, 0, 0) at scale 2, turned 90 degrees about Y,
    // lies at (0, 0, -2) from the position.
    return p.position + p.rotation * (center_ * p.scale);
  }
  return transform().TransformPoint(center_);
}


}  // namespace engine
