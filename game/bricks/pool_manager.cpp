/*
 * Routes requests for pooled objects to the right pool by name. The poolInfo list must be filled
 * before CreatePools, and objects can be fetched only after that call. On the way back the name
 * stamped on the object picks the pool, so callers need not remember where it came from.
 */
#include "game/bricks/pool_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/text_format.h"

namespace game::ObjectPoolPatternExample {

PoolManager::PoolManager() { instance_ = this; }

PoolManager::~PoolManager() {
  // With two managers alive, destroying the older one must not clear the newer one's registration.
  // OnDestroy makes the same check, so running both is harmless.
  if (instance_ == this) instance_ = nullptr;
}

void PoolManager::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void PoolManager::CheckForDuplicatePoolNames() {
  for (size_t index = 0; index < poolInfo.size(); ++index) {
    const std::string& poolName = poolInfo[index].poolName;
    if (poolName.empty()) engine::Log::Error(engine::Format("Pool {0} does not have a name!", index));
    // Starting at index + 1 reports each pair once and never a pool against itself: three equal
    // names at 0, 1 and 2 log (0, 1), (0, 2) and (1, 2).
    for (size_t internalIndex = index + 1; internalIndex < poolInfo.size(); ++internalIndex) {
      if (poolName == poolInfo[internalIndex].poolName)
        engine::Log::Error(
            engine::Format("Pool {0} & {1} have the same name. Assign different names.", index, internalIndex));
    }
  }
}

void PoolManager::CreatePools() {
  for (const PoolInfo& info : poolInfo) {
    // The constructor creates the initial instances right here, before the pool enters the map.
    Pool pool(info.poolName, info.template_, info.poolSize, info.fixedSize, info.parent);
    engine::Log::Debug("Creating Pool: " + info.poolName);
    poolMap_.insert_or_assign(info.poolName, std::move(pool));
  }
}

PoolObject* PoolManager::GetObjectFromPool(const std::string& poolName, const glm::vec3& position,
                                           const glm::quat& rotation) {
  auto it = poolMap_.find(poolName);
  if (it == poolMap_.end()) {
    engine::Log::Error("Invalid pool name specified : " + poolName);
    return nullptr;
  }
  PoolObject* result = it->second.NextAvailableObject(position, rotation);
  // The pool may already have logged its own reason; this also covers a template that produced
  // nothing.
  if (!result) engine::Log::Warning("No object available in pool. Consider setting fixedSize to false.: " + poolName);
  return result;
}

void PoolManager::ReturnObjectToPool(PoolObject* po) {
  if (!po) {
    engine::Log::Warning("Specified object is not a pooled instance: null");
    return;
  }
  auto it = poolMap_.find(po->PoolName);
  if (it != poolMap_.end()) it->second.ReturnObjectToPool(po);
  else engine::Log::Warning("No pool available with name: " + po->PoolName);
}

void PoolManager::ReturnObjectToPool(engine::GameObject* go) {
  // A null object is ignored silently here, unlike in the PoolObject overload, which logs it.
  if (!go) return;
  auto* po = go->GetComponent<PoolObject>();
  if (!po) {
    engine::Log::Warning("Specified object is not a pooled instance: " + go->Name());
    return;
  }
  ReturnObjectToPool(po);
}

Pool* PoolManager::FindPool(const std::string& poolName) {
  auto it = poolMap_.find(poolName);
  // The pointer refers into the map's own node, so adding other pools does not invalidate it.
  return it == poolMap_.end() ? nullptr : &it->second;
}

}  // namespace game::ObjectPoolPatternExample
