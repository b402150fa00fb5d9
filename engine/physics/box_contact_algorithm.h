#pragma once
// Internal to engine/physics: box-box contacts that start before the boxes
// touch.

#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

// Bullet's box-box test with every box grown by half of `reach` (world
// units): pairs closer than `reach` get their contact points at their true
// distance, so the solver stops them before they meet.
class BoxContactCreateFunc : public btCollisionAlgorithmCreateFunc {
 public:
  explicit BoxContactCreateFunc(btScalar reach) : reach_(reach) {}
  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                 const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1) override;

 private:
  btScalar reach_;
};

}  // namespace engine::physics_detail
