/*
 * Builds instances from a template and cycles them between an idle stack and their users. Each
 * instance carries the pool's name and an idle flag, which are what ReturnObjectToPool checks
 * before taking it back. The stack is last in, first out, so the most recently returned object is
 * reused first.
 */
#include "game/bricks/pool.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/text_format.h"

namespace game::ObjectPoolPatternExample {

Pool::Pool(std::string poolName, PoolTemplate poolObjectTemplate, int initialCount, bool fixedSize,
           engine::Transform* parent)
    : fixedSize_(fixedSize),
      poolObjectTemplate_(std::move(poolObjectTemplate)),
      poolSize_(initialCount),
      poolName_(std::move(poolName)),
      parent_(parent) {
  // A negative count would become a huge size_t and make reserve throw; the loop below simply does
  // not run for it.
  availableObjStack_.reserve(static_cast<size_t>(std::max(initialCount, 0)));
  for (int i = 0; i < initialCount; ++i) {
    PoolObject* po = NewObjectInstance();
    if (po) AddObjectToPool(po);
  }
}

PoolObject* Pool::NewObjectInstance() {
  if (!poolObjectTemplate_) {
    engine::Log::Error("Pool " + poolName_ + " has no template");
    return nullptr;
  }
  engine::GameObject* go = poolObjectTemplate_(parent_);
  if (!go) return nullptr;
  auto* po = go->GetComponent<PoolObject>();
  // A template may attach its own PoolObject; one is added only if it did not.
  if (!po) po = go->AddComponent<PoolObject>();
  po->PoolName = poolName_;
  return po;
}

void Pool::AddObjectToPool(PoolObject* po) {
  po->gameObject().SetActive(false);
  availableObjStack_.push_back(po);
  po->IsPooled = true;
}

PoolObject* Pool::NextAvailableObject(const glm::vec3& position, const glm::quat& rotation) {
  PoolObject* po = nullptr;
  if (!availableObjStack_.empty()) {
    po = availableObjStack_.back();
    availableObjStack_.pop_back();
  } else if (!fixedSize_) {
    poolSize_++;
    // The new instance bypasses the stack and joins it only when it is returned.
    po = NewObjectInstance();
  } else {
    engine::Log::Warning("No object available & cannot grow pool: " + poolName_);
  }
  if (po) {
    po->IsPooled = false;
    po->gameObject().SetActive(true);
    engine::Transform& t = po->transform();
    // Only position and rotation are set. Parent and scale stay as the last user left them, so a
    // brick that Hit detached is not put back under the pool's parent.
    t.SetPosition(position);
    t.SetRotation(rotation);
  }
  return po;
}

void Pool::ReturnObjectToPool(PoolObject* po) {
  // An object stamped with another pool's name is left untouched, still active, and only logged.
  if (po->PoolName == poolName_) {
    if (po->IsPooled) {
      engine::Log::Warning(po->gameObject().Name() +
                           " is already in pool. Why are you trying to return it again? Check usage.");
      return;
    }
    AddObjectToPool(po);
  } else {
    engine::Log::Error(engine::Format("Trying to add object to incorrect pool {0} {1}", po->PoolName, poolName_));
  }
}

}  // namespace game::ObjectPoolPatternExample
