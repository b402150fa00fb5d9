#pragma once
// A loaded scene: the objects a builder made, plus whatever was created while
// it was the active scene. The world also keeps one scene that survives loads.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  const std::vector<GameObject*>& RootObjects() const { return roots_; }
  // Every live object of the scene, in creation order.
  std::vector<GameObject*> AllObjects() const;
  GameObject* FindRoot(std::string_view name) const;
  // True while its builder runs: components added then wake afterwards.
  bool IsBuilding() const { return building_; }
  // Running count of objects (tests and benchmarks).
  size_t ObjectCount() const { return objects_.size(); }

 private:
  friend class GameObject;
  friend class World;
  friend class SceneManager;

  std::string name_;
  bool building_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
};

}  // namespace engine
