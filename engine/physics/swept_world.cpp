/*
 * Moves the active dynamic bodies through one step, so that a fast one cannot pass through fixed
 * or kinematic bodies. Each pose is first predicted from the body's velocity; if that motion is
 * long enough, a sphere is swept along it through the world. FixedInTheWay decides which hits
 * count, and the nearest one shortens the prediction before the pose is written back.
 */
#include "engine/physics/swept_world.h"

namespace engine::physics_detail {

namespace {

// The nearest fixed or kinematic body in the way of a swept motion, among
// those the body collides with.
class FixedInTheWay : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  FixedInTheWay(btCollisionObject& me, const btVector3& from, const btVector3& to, btDiscreteDynamicsWorld& world)
      : ClosestConvexResultCallback(from, to), me_(me), world_(world) {
    // The base class tests with its own default group and mask, so the body's are copied in. The
    // body must already be in the world, or it has no broadphase handle to read.
    m_collisionFilterGroup = me.getBroadphaseHandle()->m_collisionFilterGroup;
    m_collisionFilterMask = me.getBroadphaseHandle()->m_collisionFilterMask;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (other == &me_ || !other->isStaticOrKinematicObject()) return false;
    if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
    btOverlappingPairCache* pairs = world_.getPairCache();
    if (pairs->getOverlapFilterCallback() && !pairs->needsBroadphaseCollision(proxy, me_.getBroadphaseHandle()))
      return false;
    btDispatcher* dispatcher = world_.getDispatcher();
    // needsResponse turns down objects without contact response, so a trigger never cuts a motion
    // short.
    return dispatcher->needsCollision(&me_, other) && dispatcher->needsResponse(&me_, other);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    if (!result.m_hitCollisionObject->hasContactResponse()) return 1;
    // Moving away from the surface, or hardly into it: no stop.
    const btVector3 motion = m_convexToWorld - m_convexFromWorld;
    // The dot product is the whole step's travel along the normal. With 0.04 allowed, sliding 1
    // unit while sinking 0.03 gives -0.03 and is ignored.
    if (result.m_hitNormalLocal.dot(motion) >= -world_.getDispatchInfo().m_allowedCcdPenetration) return 1;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
  }

 private:
  btCollisionObject& me_;
  btDiscreteDynamicsWorld& world_;
};

}  // namespace

void IntegrateTransforms(btDiscreteDynamicsWorld& world, btRigidBody** bodies, int count, btScalar timeStep) {
  const bool sweeps = world.getDispatchInfo().m_useContinuous;
  btTransform predicted;
  for (int i = 0; i < count; ++i) {
    btRigidBody& body = *bodies[i];
    body.setHitFraction(1);
    if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
    body.predictIntegratedTransform(timeStep, predicted);
    const btScalar motion2 = (predicted.getOrigin() - body.getWorldTransform().getOrigin()).length2();
    const btScalar threshold2 = body.getCcdSquareMotionThreshold();
    // Both sides are squared lengths, and a threshold of 0 turns sweeping off for the body.
    if (sweeps && threshold2 > 0 && threshold2 < motion2 && body.getCollisionShape()->isConvex()) {
      FixedInTheWay hit(body, body.getWorldTransform().getOrigin(), predicted.getOrigin(), world);
      btSphereShape sphere(body.getCcdSweptSphereRadius());
      btTransform to = predicted;
      // Equal start and end rotations make the sweep a pure translation.
      to.setBasis(body.getWorldTransform().getBasis());
      world.convexSweepTest(&sphere, body.getWorldTransform(), to, hit);
      if (hit.hasHit() && hit.m_closestHitFraction < 1) {
        // Stopped where it meets the surface; the contact takes it from there next step.
        body.setHitFraction(hit.m_closestHitFraction);
        // A hit at 0.25 of a 0.02 s step predicts again for 0.005 s, which shortens the turn along
        // with the travel.
        body.predictIntegratedTransform(timeStep * body.getHitFraction(), predicted);
        body.setHitFraction(0);
      }
    }
    body.proceedToTransform(predicted);
  }
}

}  // namespace engine::physics_detail
