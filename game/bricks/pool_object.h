#pragma once
// Marks an object as an instance of a pool, so it can be handed back to it.

#include <string>

#include "engine/core/component.h"

namespace game::ObjectPoolPatternExample {

class PoolObject : public engine::Component {
 public:
  // Name of the owning pool.
  std::string PoolName;
  // True while the object sits idle in its pool.
  bool IsPooled = false;
};

}  // namespace game::ObjectPoolPatternExample
