#pragma once
// One pool of identical objects: idle instances wait deactivated on a stack
// and are handed out at a position and rotation.

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/bricks/pool_info.h"
#include "game/bricks/pool_object.h"

namespace game::ObjectPoolPatternExample {

class Pool {
 public:
  // Creates `initialCount` instances at once.
  Pool(std::string poolName, PoolTemplate poolObjectTemplate, int initialCount, bool fixedSize,
       engine::Transform* parent);

  // The next idle object, activated and placed; a growable pool makes a new
  // one when none is idle. Null (with a warning) when a fixed pool is empty.
  PoolObject* NextAvailableObject(const glm::vec3& position, const glm::quat& rotation);
  // Takes an object back (deactivated); refuses objects of another pool and
  // objects already in it.
  void ReturnObjectToPool(PoolObject* po);

  const std::string& poolName() const { return poolName_; }
  int poolSize() const { return poolSize_; }
  bool fixedSize() const { return fixedSize_; }
  int AvailableCount() const { return static_cast<int>(availableObjStack_.size()); }

 private:
  PoolObject* NewObjectInstance();
  void AddObjectToPool(PoolObject* po);

  std::vector<PoolObject*> availableObjStack_;
  bool fixedSize_;
  PoolTemplate poolObjectTemplate_;
  int poolSize_;
  std::string poolName_;
  engine::Transform* parent_;
};

}  // namespace game::ObjectPoolPatternExample
