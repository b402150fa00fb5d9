/*
 * Looks up a scene's objects, skipping those marked destroyed that it still holds.
 */
#include "engine/core/scene.h"

#include "engine/core/game_object.h"

namespace engine {

// Defined here because deleting the owned objects needs the full GameObject type.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::AllObjects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (auto& o : objects_)
    if (!o->IsDestroyed()) out.push_back(o.get());
  return out;
}

GameObject* Scene::FindRoot(std::string_view name) const {
  for (GameObject* root : roots_)
    if (root->Name() == name && !root->IsDestroyed()) return root;
  return nullptr;
}

}  // namespace engine
