#pragma once
// The scene's object pools by name: bricks of the wall, money texts, effect
// objects and arm segments are taken from here instead of being created
// while the game runs.

#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/bricks/pool.h"
#include "game/bricks/pool_info.h"

namespace game::ObjectPoolPatternExample {

class PoolManager : public engine::Component {
 public:
  // The live manager (the last one constructed), or null.
  static PoolManager* Instance() { return instance_; }

  PoolManager();
  ~PoolManager() override;

  // Scene data: the pools to create.
  std::vector<PoolInfo> poolInfo;

  // Logs every unnamed pool and every pair of pools sharing a name.
  void CheckForDuplicatePoolNames();
  // Builds every configured pool, in order; a later pool with the same name
  // replaces an earlier one.
  void CreatePools();
  // An object of the named pool at that pose, or null (logged).
  PoolObject* GetObjectFromPool(const std::string& poolName, const glm::vec3& position, const glm::quat& rotation);
  // Hands an object back to its pool (logged when it has none).
  void ReturnObjectToPool(PoolObject* po);
  // The same for an object's PoolObject component.
  void ReturnObjectToPool(engine::GameObject* go);

  // The pool of that name, or null.
  Pool* FindPool(const std::string& poolName);

 protected:
  void OnDestroy() override;

 private:
  static inline PoolManager* instance_ = nullptr;
  std::map<std::string, Pool> poolMap_;
};

}  // namespace game::ObjectPoolPatternExample
