/*
 * Generates box-box contacts for Bullet while the boxes are still apart. The create function
 * places one algorithm per pair in dispatcher memory, and that algorithm owns the pair's
 * persistent manifold. Each pass runs Bullet's detector on enlarged copies of both boxes, and
 * ShrinkingResult converts the points back to the true surfaces before btManifoldResult stores
 * them.
 */
#include "engine/physics/box_contact_algorithm.h"

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <new>

namespace engine::physics_detail {

namespace {

// Passes the points of the grown boxes on as points of the true ones.
class ShrinkingResult : public btDiscreteCollisionDetectorInterface::Result {
 public:
  ShrinkingResult(btManifoldResult& out, btScalar reach) : out_(out), reach_(reach) {}
  void setShapeIdentifiersA(int part, int index) override { out_.setShapeIdentifiersA(part, index); }
  void setShapeIdentifiersB(int part, int index) override { out_.setShapeIdentifiersB(part, index); }
  // Negative depth means overlap. With a reach of 0.04 and faces 0.01 apart, the grown boxes
  // overlap by 0.03, so depth arrives as -0.03 and leaves as 0.01, while the point moves back 0.02
  // along the normal.
  void addContactPoint(const btVector3& normalOnB, const btVector3& pointOnB, btScalar depth) override {
    // The point lies on B's grown surface, half the reach out along the normal.
    out_.addContactPoint(normalOnB, pointOnB - normalOnB * (reach_ * btScalar(0.5)), depth + reach_);
  }

 private:
  btManifoldResult& out_;
  btScalar reach_;
};

class BoxContactAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  BoxContactAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                      const btCollisionObjectWrapper* body1, btScalar reach)
      : btActivatingCollisionAlgorithm(info, body0, body1), reach_(reach) {
    // A pair that needs no collision gets no manifold; the other methods therefore test manifold_
    // for null.
    if (m_dispatcher->needsCollision(body0->getCollisionObject(), body1->getCollisionObject())) {
      manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
      // Points are kept while the boxes are within reach.
      if (manifold_->getContactBreakingThreshold() < reach_) manifold_->setContactBreakingThreshold(reach_);
    }
  }
  ~BoxContactAlgorithm() override {
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
  }

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo&, btManifoldResult* out) override {
    if (!manifold_) return;
    // The casts are unchecked, so this algorithm must only be registered for pairs of btBoxShape.
    const auto* box0 = static_cast<const btBoxShape*>(body0->getCollisionShape());
    const auto* box1 = static_cast<const btBoxShape*>(body1->getCollisionShape());
    const btVector3 grow(reach_ * btScalar(0.5), reach_ * btScalar(0.5), reach_ * btScalar(0.5));
    // The btBoxShape constructor expects extents that include the margin, hence the WithMargin
    // getter. A half extent of 0.5 with a reach of 0.04 becomes 0.52.
    btBoxShape grown0(box0->getHalfExtentsWithMargin() + grow);
    btBoxShape grown1(box1->getHalfExtentsWithMargin() + grow);
    // Must precede the detector, whose points are written into this manifold.
    out->setPersistentManifold(manifold_);
    btDiscreteCollisionDetectorInterface::ClosestPointInput input;
    input.m_maximumDistanceSquared = BT_LARGE_FLOAT;
    input.m_transformA = body0->getWorldTransform();
    input.m_transformB = body1->getWorldTransform();
    ShrinkingResult shrink(*out, reach_);
    btBoxBoxDetector(&grown0, &grown1).getClosestPoints(input, shrink, nullptr);
    // Updates the kept points to the current transforms and drops those beyond the breaking
    // threshold.
    out->refreshContactPoints();
  }
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    // A fraction of 1 lets the whole step pass without an earlier impact.
    return 1;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override {
    if (manifold_) manifolds.push_back(manifold_);
  }

 private:
  btPersistentManifold* manifold_ = nullptr;
  btScalar reach_;
};

}  // namespace

btCollisionAlgorithm* BoxContactCreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                                     const btCollisionObjectWrapper* body0,
                                                                     const btCollisionObjectWrapper* body1) {
  // The memory belongs to the dispatcher's allocator, so the object must be released through the
  // dispatcher and not with delete.
  void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxContactAlgorithm));
  return new (memory) BoxContactAlgorithm(info, body0, body1, reach_);
}

}  // namespace engine::physics_detail
