/*
 * Component-side access to one simulated body. Settings are kept in the component's own fields and
 * pushed to the physics world only while `record_` is set, which is the sign that this component
 * is registered. The Bullet body hangs off that record and may still be missing, so reads and
 * writes go to it when present and otherwise fall back to pending values or the transform.
 * Structural changes only mark the record dirty and wait for the next flush, while teleports,
 * velocities and forces reach an existing body at once.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/physics_internal.h"

namespace engine {

using physics_detail::ToBt;
using physics_detail::ToGlm;

namespace {

PhysicsWorld::Impl& WorldImpl() { return PhysicsWorld::Get().impl(); }

}  // namespace

Rigidbody::~Rigidbody() {
  // The test covers destruction while still registered, and keeps a component that never
  // registered from building the world just to leave it.
  if (record_) WorldImpl().Unregister(*this);
}

void Rigidbody::OnEnable() { WorldImpl().Register(*this); }

void Rigidbody::OnDisable() {
  if (record_) WorldImpl().Unregister(*this);
}

void Rigidbody::SetMass(float kg) {
  // The floor keeps the mass above zero for zero or negative input, since AddForce divides by it.
  mass_ = std::max(kg, 1e-7f);
  if (record_) WorldImpl().ApplyBodySettings(*record_);
}

void Rigidbody::SetDrag(float drag) {
  drag_ = std::max(drag, 0.0f);
  if (record_) WorldImpl().ApplyBodySettings(*record_);
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
  if (record_) WorldImpl().ApplyBodySettings(*record_);
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  if (record_) {
    WorldImpl().ApplyBodySettings(*record_);
    // A sleeping body is not integrated, so without this it would hang in place after gravity is
    // switched on.
    WakeUp();
  }
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  // Setting the same value again must not cost a rebuild of the body.
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (record_) WorldImpl().MarkDirty(*record_);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  if (record_) WorldImpl().ApplyBodySettings(*record_);
}

glm::vec3 Rigidbody::Velocity() const {
  if (record_ && record_->body) return ToGlm(record_->body->getLinearVelocity());
  return pendingVelocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
  if (isKinematic_) return;
  // Made dynamic this step: the body is rebuilt at the next flush and takes it then.
  if (record_ && record_->dirty) pendingVelocity_ = velocity;
  if (record_ && record_->body) {
    WorldImpl().Wake(*record_);
    // The linear factor scales each axis: with (1, 0, 1), a request of (2, 5, 3) becomes (2, 0,
    // 3).
    record_->body->setLinearVelocity(ToBt(velocity) * record_->body->getLinearFactor());
  } else {
    pendingVelocity_ = velocity;
  }
}

glm::vec3 Rigidbody::AngularVelocity() const {
  if (record_ && record_->body) return ToGlm(record_->body->getAngularVelocity());
  return pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& radiansPerSecond) {
  if (isKinematic_) return;
  if (record_ && record_->dirty) pendingAngularVelocity_ = radiansPerSecond;
  if (record_ && record_->body) {
    WorldImpl().Wake(*record_);
    record_->body->setAngularVelocity(ToBt(radiansPerSecond) * record_->body->getAngularFactor());
  } else {
    pendingAngularVelocity_ = radiansPerSecond;
  }
}

glm::vec3 Rigidbody::Position() const {
  if (record_ && record_->body) return ToGlm(record_->body->getWorldTransform().getOrigin());
  return transform().Position();
}

glm::quat Rigidbody::Rotation() const {
  // Bullet extracts this quaternion from a matrix, so normalising removes rounding error.
  if (record_ && record_->body) return glm::normalize(ToGlm(record_->body->getWorldTransform().getRotation()));
  return transform().Rotation();
}

void Rigidbody::SetPosition(const glm::vec3& position) {
  transform().SetPosition(position);
  if (record_ && record_->body) {
    auto& impl = WorldImpl();
    record_->pose.position = transform().Position();
    // Rotation() reads the live body here, so the move keeps the body's current orientation.
    impl.Teleport(*record_, position, Rotation());
    impl.RefreshAttachedPoses(*record_);
  }
}

void Rigidbody::SetRotation(const glm::quat& rotation) {
  transform().SetRotation(rotation);
  if (record_ && record_->body) {
    auto& impl = WorldImpl();
    record_->pose.rotation = transform().Rotation();
    impl.Teleport(*record_, Position(), rotation);
    impl.RefreshAttachedPoses(*record_);
  }
}

void Rigidbody::MovePosition(const glm::vec3& position) {
  if (!isKinematic_ || !record_) {
    SetPosition(position);
    return;
  }
  // Only stored here, to be used by the next step; a second call before then replaces the first
  // target. A dynamic or unregistered body is teleported at once instead.
  record_->hasMovePosition = true;
  record_->movePosition = position;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
  if (!isKinematic_ || !record_) {
    SetRotation(rotation);
    return;
  }
  record_->hasMoveRotation = true;
  record_->moveRotation = rotation;
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (isKinematic_ || !record_) return;
  // A parked body has no mass to push until it is let go.
  WorldImpl().Unpark(*record_);
  btRigidBody* body = record_->body.get();
  switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration: {
      // Acceleration is multiplied by mass so that the result does not depend on it: 3 on a mass
      // of 2 applies a force of 6.
      glm::vec3 f = mode == ForceMode::Force ? force : force * mass_;
      if (body) {
        body->applyCentralForce(ToBt(f));
        // Bullet's apply and set calls do not wake a sleeping body, so it is activated explicitly.
        body->activate(true);
      } else {
        record_->pendingForce += f;
      }
      break;
    }
    case ForceMode::Impulse:
    case ForceMode::VelocityChange: {
      // An impulse of 10 on a mass of 2 changes velocity by 5; VelocityChange skips the division.
      glm::vec3 dv = mode == ForceMode::Impulse ? force / mass_ : force;
      if (body) {
        body->setLinearVelocity(body->getLinearVelocity() + ToBt(dv) * body->getLinearFactor());
        body->activate(true);
      } else {
        // Added rather than assigned, so several pushes made before the body exists add up.
        pendingVelocity_ += dv;
      }
      break;
    }
  }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (isKinematic_ || !record_) return;
  // A parked body has no mass to push until it is let go.
  WorldImpl().Unpark(*record_);
  btRigidBody* body = record_->body.get();
  if (!body) {
    if (mode == ForceMode::Force) record_->pendingTorque += torque;
    return;
  }
  btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force:
      body->applyTorque(t);
      break;
    case ForceMode::Acceleration:
      // Inverting the world-space inverse inertia gives the inertia tensor, which turns the wanted
      // angular acceleration into a torque.
      body->applyTorque(body->getInvInertiaTensorWorld().inverse() * t);
      break;
    case ForceMode::Impulse:
      body->applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
      break;
  }
  body->activate(true);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
  if (isKinematic_ || !record_) return;
  // A parked body has no mass to push until it is let go.
  WorldImpl().Unpark(*record_);
  btRigidBody* body = record_->body.get();
  if (!body) {
    // Without a body there is no centre of mass to measure an arm from, so only the linear push is
    // kept.
    AddForce(force, mode);
    return;
  }
  // Bullet expects the offset from the centre of mass in world axes, not a world point. A force of
  // (0, 0, 10) at arm (1, 0, 0) adds a torque of (0, -10, 0).
  btVector3 arm = ToBt(worldPoint) - body->getCenterOfMassPosition();
  btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      body->applyForce(f, arm);
      break;
    case ForceMode::Acceleration:
      body->applyForce(f * mass_, arm);
      break;
    case ForceMode::Impulse:
      body->applyImpulse(f, arm);
      break;
    case ForceMode::VelocityChange:
      // Bullet divides an impulse by mass, so multiplying first leaves the linear velocity change
      // equal to the argument.
      body->applyImpulse(f * mass_, arm);
      break;
  }
  body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  return record_ && record_->body && record_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
  if (!record_ || !record_->body) return;
  // Changing the activation state leaves velocities alone, so they are cleared first; otherwise
  // the body would resume its old motion on waking.
  record_->body->setLinearVelocity(btVector3(0, 0, 0));
  record_->body->setAngularVelocity(btVector3(0, 0, 0));
  record_->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (record_ && record_->body) WorldImpl().Wake(*record_);
}

}  // namespace engine
