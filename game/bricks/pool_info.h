#pragma once
// One pool's configuration, as the scene sets it.

#include <functional>
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game::ObjectPoolPatternExample {

// Makes one new instance of a pooled object under `parent` (the scene's
// template object; our engine has no object cloning, so a template is the
// function that builds the object).
using PoolTemplate = std::function<engine::GameObject*(engine::Transform* parent)>;

struct PoolInfo {
  std::string poolName;
  PoolTemplate template_;
  // Instances created up front.
  int poolSize = 0;
  // True: the pool may not grow beyond poolSize.
  bool fixedSize = false;
  // Where instances are created; null puts them at the scene root.
  engine::Transform* parent = nullptr;
};

}  // namespace game::ObjectPoolPatternExample
