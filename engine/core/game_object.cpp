/*
 * Keeps each scene's owning list, its list of roots and the cached activeInHierarchy_ flags in
 * step as objects are created, re-parented or carried into the persistent scene. A move between
 * scenes first changes scene_ through the whole subtree, then hands over the owning pointers whose
 * objects now name the new scene. Activation runs from parent to child, because a child reads its
 * parent's cached flag, and it wakes, enables or disables components on the way. Destruction is
 * only marked here, through World, and lookups pass over marked objects.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene)
    : name_(std::move(name)), scene_(scene), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Scene* scene = parent ? parent->gameObject().scene() : &World::ActiveScene();
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
  GameObject* object = owned.get();
  scene->objects_.push_back(std::move(owned));
  if (parent) {
    parent->AddChild(&object->transform_);
  } else {
    scene->roots_.push_back(object);
  }
  // Set directly, without callbacks: the object has no components yet, and Attach reads this flag
  // to decide whether a new one wakes at once.
  object->activeInHierarchy_ = object->activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  return object;
}

void GameObject::Destroy(GameObject* object) {
  if (object) World::MarkDestroyed(object);
}

void GameObject::Destroy(Component* component) {
  if (component) World::MarkDestroyed(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // The whole tree moves, even when a child is passed: for "a/b/c", passing c carries a and
  // everything below it.
  Transform* root = object->transform_.Root();
  GameObject& top = root->gameObject();
  Scene& persistent = World::PersistentScene();
  // Without this exit both scenes would be the same one, and the loop below would append to the
  // vector it is walking.
  if (top.scene_ == &persistent) return;
  Scene* from = top.scene_;
  auto& roots = from->roots_;
  roots.erase(std::remove(roots.begin(), roots.end(), &top), roots.end());
  persistent.roots_.push_back(&top);
  top.SetSceneRecursive(&persistent);
  // Ownership follows the scene membership.
  auto& objects = from->objects_;
  for (auto it = objects.begin(); it != objects.end();) {
    if ((*it)->scene_ == &persistent) {
      persistent.objects_.push_back(std::move(*it));
      it = objects.erase(it);
    } else {
      ++it;
    }
  }
}

namespace {

bool Findable(const GameObject& o) { return o.ActiveInHierarchy() && !o.IsDestroyed(); }

// The first findable object along `path` below `from`; siblings may share a
// name, so every match is tried.
GameObject* FindAlong(const Transform& from, std::string_view path) {
  size_t slash = path.find('/');
  // For "b/c" the name is "b" and the recursion gets "c"; with no slash left, substr takes all
  // that remains.
  std::string_view name = path.substr(0, slash);
  for (Transform* child : from.Children()) {
    GameObject& o = child->gameObject();
    if (o.Name() != name || !Findable(o)) continue;
    if (slash == std::string_view::npos) return &o;
    if (GameObject* found = FindAlong(*child, path.substr(slash + 1))) return found;
  }
  return nullptr;
}

}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
  if (nameOrPath.starts_with('/')) nameOrPath.remove_prefix(1);
  size_t slash = nameOrPath.find('/');
  // The persistent scene comes first, so its match wins over an equal name in the active scene.
  for (Scene* scene : {&World::PersistentScene(), &World::ActiveScene()}) {
    if (slash != std::string_view::npos) {
      std::string_view rootName = nameOrPath.substr(0, slash);
      for (GameObject* root : scene->RootObjects()) {
        if (root->Name() != rootName || !Findable(*root)) continue;
        if (GameObject* found = FindAlong(root->transform(), nameOrPath.substr(slash + 1))) return found;
      }
    } else {
      // A bare name matches at any depth, whereas a path has to start at a root.
      for (auto& o : scene->objects_)
        if (o->name_ == nameOrPath && o->ActiveInHierarchy() && !o->destroyPending_) return o.get();
    }
  }
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (Scene* scene : {&World::PersistentScene(), &World::ActiveScene()})
    for (auto& o : scene->objects_)
      if (o->tag_ == tag && o->ActiveInHierarchy() && !o->destroyPending_) out.push_back(o.get());
  return out;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  UpdateActiveInHierarchy();
}

std::string GameObject::Path() const {
  std::string path = name_;
  for (const Transform* p = transform_.Parent(); p; p = p->Parent()) path = p->gameObject().name_ + "/" + path;
  return path;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = this;
  components_.push_back(std::move(component));
  World::Register(c);
  // Otherwise the component is only registered; on an inactive object it wakes later, through
  // UpdateActiveInHierarchy.
  if (activeInHierarchy_ && !scene_->building_ && !destroyPending_) {
    c->DoAwake();
    // Awake may have disabled or destroyed the component or deactivated the object, so all three
    // are read again.
    if (c->enabled_ && !c->destroyed_ && activeInHierarchy_) c->DoEnable();
  }
}

void GameObject::UpdateActiveInHierarchy() {
  Transform* parent = transform_.Parent();
  bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  // Children depend on this flag alone, so an unchanged value ends the walk; SetActive(true) under
  // an inactive parent stops here.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (!scene_->building_ && !destroyPending_) {
    // Index loops: a callback may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->destroyed_) continue;
      if (now) {
        c->DoAwake();
        if (c->enabled_ && activeInHierarchy_) c->DoEnable();
      } else {
        c->DoDisable();
      }
      // The nested call has already applied the newer value to components and children, so going
      // on would spread a stale one.
      if (activeInHierarchy_ != now) return;  // a callback flipped us back
    }
  }
  auto children = transform_.Children();
  for (Transform* child : children) child->gameObject().UpdateActiveInHierarchy();
}

void GameObject::OnParentChanged(bool isRoot) {
  Transform* parent = transform_.Parent();
  Scene* target = parent ? parent->gameObject().scene_ : scene_;
  // Taken while scene_ is still the old scene, whose list holds this object if it was a root.
  auto& roots = scene_->roots_;
  if (parent && isRoot) roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
  if (target != scene_) {
    Scene* from = scene_;
    SetSceneRecursive(target);
    auto& objects = from->objects_;
    for (auto it = objects.begin(); it != objects.end();) {
      if ((*it)->scene_ == target) {
        target->objects_.push_back(std::move(*it));
        it = objects.erase(it);
      } else {
        ++it;
      }
    }
  }
  // A detached object stays in its former parent's scene and joins the end of the roots there.
  if (!parent && !isRoot) scene_->roots_.push_back(this);
  UpdateActiveInHierarchy();
}

int GameObject::RootIndex() const {
  auto& roots = scene_->roots_;
  // An object that is not a root gets the number of roots, since find then returns the end.
  return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (Transform* child : transform_.Children()) child->gameObject().SetSceneRecursive(scene);
}

}  // namespace engine
