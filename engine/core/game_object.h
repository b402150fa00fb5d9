#pragma once
// A named object in a scene: a transform, a tag, a layer, an active flag and
// components. Objects are owned by their scene; Destroy takes effect at the
// end of the current frame, so pointers stay valid until then.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class GameObject {
 public:
  // Creates an object in the active scene (or under `parent`, in its scene).
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // Marks the object (and its children) for destruction at the end of the frame.
  static void Destroy(GameObject* object);
  // Destroys a single component at the end of the frame.
  static void Destroy(Component* component);
  // Moves a root object (and its children) into the scene that survives loads.
  static void DontDestroyOnLoad(GameObject* object);
  // Finds an active object by name, or by a path "root/child/grandchild"
  // (a leading '/' is allowed). Objects marked for destruction are not found.
  static GameObject* Find(std::string_view nameOrPath);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool IsDestroyed() const { return destroyPending_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  // Path of names from the root, "root/child".
  std::string Path() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    return out;
  }

  // Depth-first, this object first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.Children())
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }

  template <class T>
  T* GetComponentInParent() {
    for (Transform* t = &transform_; t; t = t->Parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Called by Transform after a re-parent; `wasRoot`: it had no parent before.
  void OnParentChanged(bool wasRoot);
  // Index among the roots of its scene (for sibling order of roots).
  int RootIndex() const;

 private:
  friend class Scene;
  friend class World;
  friend class Component;

  GameObject(std::string name, Scene* scene);

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.Children())
      child->gameObject().CollectInChildren(out, includeInactive);
  }

  void Attach(std::unique_ptr<Component> component);
  void UpdateActiveInHierarchy();
  void SetSceneRecursive(Scene* scene);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  Scene* scene_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
