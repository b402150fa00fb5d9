#pragma once
// Internal to engine/physics: Bullet's dynamics worlds, with a fast body's
// swept motion stopped only by fixed and kinematic bodies.
//
// Bullet stops a body that moves far in one step where its swept sphere
// first meets anything, moving bodies included, as they stood before the
// step. Two bricks falling side by side meet each other that way: the first
// stops and the second, moved after it, lands a whole step's travel inside
// it, and which one stops depends on the order the bodies were made in.
// Moving bodies keep their swept contacts (the solver stops them from
// closing in, whatever the order); only fixed and kinematic bodies, which
// stay where they are during the step, also cut a swept motion short.

#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

// Moves each active dynamic body of `bodies` to where its velocity takes it
// in `timeStep`, stopping a swept one where it meets a fixed or kinematic body.
void IntegrateTransforms(btDiscreteDynamicsWorld& world, btRigidBody** bodies, int count, btScalar timeStep);

template <class World>
class SweptWorld : public World {
 public:
  using World::World;

 protected:
  void integrateTransforms(btScalar timeStep) override {
    auto& bodies = this->m_nonStaticRigidBodies;
    if (bodies.size() > 0) IntegrateTransforms(*this, &bodies[0], bodies.size(), timeStep);
  }
};

}  // namespace engine::physics_detail
