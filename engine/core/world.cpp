#include "engine/core/world.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {

struct WorldState {
  std::unique_ptr<Scene> active = std::make_unique<Scene>("Untitled");
  std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad");
  std::vector<Component*> components;
  // The components each per-frame pass visits: every one at first, until a
  // component shows it does not override that pass.
  std::vector<Component*> fixedUpdates, updates, lateUpdates;
  // Enabled, not yet started.
  std::vector<Component*> pendingStart;
  unsigned long nextSerial = 1;
  std::vector<GameObject*> doomedObjects;
  std::vector<Component*> doomedComponents;
  bool holes = false;
  int destroying = 0;
  std::map<int, World::DestroyListener> destroyListeners;
  std::map<int, std::function<void(bool)>> pauseListeners;
  int nextListener = 1;
};

WorldState& W() {
  static WorldState state;
  return state;
}

// Every list that holds components, for unregistering and compacting.
std::vector<std::vector<Component*>*> ComponentLists() {
  auto& w = W();
  return {&w.components, &w.fixedUpdates, &w.updates, &w.lateUpdates, &w.pendingStart};
}

void Unregister(Component* c) {
  for (std::vector<Component*>* list : ComponentLists()) {
    auto it = std::find(list->begin(), list->end(), c);
    if (it != list->end()) {
      *it = nullptr;
      W().holes = true;
    }
  }
}

// Tells the listeners that `freed` (an object or a component) is about to go.
void NotifyFreed(const void* freed) {
  if (W().destroyListeners.empty()) return;
  auto listeners = W().destroyListeners;  // a listener may remove itself
  for (auto& [id, listener] : listeners) listener(freed);
}

void CollectSubtree(GameObject* object, std::vector<GameObject*>& out) {
  out.push_back(object);
  for (Transform* child : object->transform().Children()) CollectSubtree(&child->gameObject(), out);
}

}  // namespace

Scene& World::ActiveScene() { return *W().active; }
Scene& World::PersistentScene() { return *W().persistent; }
const std::vector<Component*>& World::Components() { return W().components; }
bool World::IsDestroying() { return W().destroying > 0; }

int World::AddDestroyListener(DestroyListener listener) {
  int id = W().nextListener++;
  W().destroyListeners.emplace(id, std::move(listener));
  return id;
}

void World::RemoveDestroyListener(int id) { W().destroyListeners.erase(id); }

void World::Register(Component* component) {
  auto& w = W();
  component->serial_ = w.nextSerial++;
  w.components.push_back(component);
  w.fixedUpdates.push_back(component);
  w.updates.push_back(component);
  w.lateUpdates.push_back(component);
}

void World::QueueStart(Component* component) { W().pendingStart.push_back(component); }

void World::MarkDestroyed(GameObject* object) {
  if (object->destroyPending_) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  for (GameObject* o : subtree) o->destroyPending_ = true;
  W().doomedObjects.push_back(object);
}

void World::MarkDestroyed(Component* component) {
  // A component whose object is doomed goes with the object; listing it as
  // well would leave a dangling entry once the object is freed.
  if (component->destroyed_ || component->destroyPending_ || component->owner_->destroyPending_) return;
  component->destroyPending_ = true;
  W().doomedComponents.push_back(component);
}

namespace {

template <class F>
void ForEachLive(F&& call) {
  auto& list = W().components;
  size_t count = list.size();
  for (size_t i = 0; i < count && i < list.size(); ++i) {
    Component* c = list[i];
    if (c) call(c);
  }
}

}  // namespace

// Runs one per-frame pass over `list`; a component whose base version ran
// (it does not override the pass) leaves the list.
void World::RunPass(std::vector<Component*>& list, unsigned char pass, void (*call)(Component*)) {
  // Index loop: callbacks may add components (they wait for the next pass).
  // The size check guards against a pass that emptied the world (a scene
  // replaced from inside a callback).
  size_t count = list.size();
  for (size_t i = 0; i < count && i < list.size(); ++i) {
    Component* c = list[i];
    if (!c || !c->live_ || !c->started_ || c->owner_->destroyPending_) continue;
    call(c);
    // The callback may have destroyed the world's lists or this slot.
    if (i < list.size() && list[i] == c && !(c->passes_ & pass)) {
      list[i] = nullptr;
      W().holes = true;
    }
  }
}

void World::RunFixedUpdate() {
  RunPass(W().fixedUpdates, Component::kFixedUpdatePass, [](Component* c) { c->FixedUpdate(); });
}

void World::RunStart() {
  auto& w = W();
  if (w.pendingStart.empty()) return;
  std::vector<Component*> batch;
  batch.swap(w.pendingStart);
  batch.erase(std::remove(batch.begin(), batch.end(), nullptr), batch.end());
  std::sort(batch.begin(), batch.end(), [](Component* a, Component* b) { return a->serial_ < b->serial_; });
  batch.erase(std::unique(batch.begin(), batch.end()), batch.end());
  const size_t count = batch.size();
  // The batch stays in the world's list while the Starts run, so a component
  // destroyed meanwhile is cleared from it; those enabled meanwhile queue
  // behind it and wait for the next pass.
  w.pendingStart.swap(batch);
  auto& list = w.pendingStart;
  for (size_t i = 0; i < count && i < list.size(); ++i) {
    Component* c = list[i];
    // One that is not live now is queued again when it is next enabled.
    if (!c || c->destroyed_ || c->started_ || !c->live_ || c->owner_->destroyPending_) continue;
    c->started_ = true;
    c->Start();
  }
  list.erase(list.begin(), list.begin() + static_cast<long>(std::min(count, list.size())));
}

void World::RunUpdate() {
  RunPass(W().updates, Component::kUpdatePass, [](Component* c) { c->Update(); });
}

void World::RunLateUpdate() {
  RunPass(W().lateUpdates, Component::kLateUpdatePass, [](Component* c) { c->LateUpdate(); });
}

void World::DestroyObjectsNow(std::vector<GameObject*> roots) {
  auto& w = W();
  ++w.destroying;
  std::vector<GameObject*> all;
  for (GameObject* root : roots) CollectSubtree(root, all);
  // Marked first, so a destroy callback that destroys one of these again
  // does not list it for a second, later destruction.
  for (GameObject* o : all) o->destroyPending_ = true;
  for (GameObject* o : all)
    for (size_t i = 0; i < o->components_.size(); ++i) o->components_[i]->DoDestroy();
  for (GameObject* o : all) {
    for (size_t i = 0; i < o->components_.size(); ++i) NotifyFreed(o->components_[i].get());
    NotifyFreed(o);
  }
  // One pass over the component list for the whole batch: a wall of
  // thousands of bricks would make one search per component quadratic.
  std::unordered_set<Component*> gone;
  for (GameObject* o : all)
    for (auto& c : o->components_) gone.insert(c.get());
  for (std::vector<Component*>* list : ComponentLists())
    for (Component*& c : *list)
      if (c && gone.count(c)) {
        c = nullptr;
        w.holes = true;
      }
  std::unordered_set<GameObject*> doomed(all.begin(), all.end());
  for (GameObject* root : roots) root->transform_.DetachFromParent();
  for (Scene* scene : {w.active.get(), w.persistent.get()}) {
    auto& sceneRoots = scene->roots_;
    sceneRoots.erase(std::remove_if(sceneRoots.begin(), sceneRoots.end(), [&](GameObject* o) { return doomed.count(o) > 0; }),
                     sceneRoots.end());
  }
  // Release ownership last, so destructors see a consistent tree.
  std::vector<std::unique_ptr<GameObject>> released;
  for (Scene* scene : {w.active.get(), w.persistent.get()}) {
    auto& objects = scene->objects_;
    auto firstDoomed = std::stable_partition(objects.begin(), objects.end(),
                                             [&](const std::unique_ptr<GameObject>& o) { return !doomed.count(o.get()); });
    for (auto it = firstDoomed; it != objects.end(); ++it) released.push_back(std::move(*it));
    objects.erase(firstDoomed, objects.end());
  }
  released.clear();
  --w.destroying;
}

void World::DestroySceneObjects(Scene& scene) {
  // Destroy callbacks may create objects in the scene being emptied; those go
  // too, in further rounds.
  constexpr int kMaxRounds = 8;
  for (int round = 0; round < kMaxRounds && !scene.roots_.empty(); ++round)
    DestroyObjectsNow(std::vector<GameObject*>(scene.roots_));
  if (!scene.objects_.empty()) {
    Log::Error("world: objects kept appearing while scene '" + scene.name_ + "' was destroyed; freeing the rest");
    for (auto& o : scene.objects_) {
      for (auto& c : o->components_) {
        Unregister(c.get());
        NotifyFreed(c.get());
      }
      NotifyFreed(o.get());
    }
  }
  scene.objects_.clear();
  scene.roots_.clear();
}

void World::FlushDestroyed() {
  auto& w = W();
  // Destroy callbacks may mark more; loop until settled.
  while (!w.doomedObjects.empty() || !w.doomedComponents.empty()) {
    auto components = std::move(w.doomedComponents);
    w.doomedComponents.clear();
    for (Component* c : components) {
      if (c->destroyed_ || c->owner_->destroyPending_) continue;
      c->DoDestroy();
      Unregister(c);
      NotifyFreed(c);
      auto& list = c->owner_->components_;
      for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
          list.erase(it);
          break;
        }
    }
    auto objects = std::move(w.doomedObjects);
    w.doomedObjects.clear();
    // Only the top-most doomed objects: their subtrees go with them.
    std::vector<GameObject*> roots;
    std::unordered_set<GameObject*> set(objects.begin(), objects.end());
    for (GameObject* o : objects) {
      bool underAnother = false;
      for (Transform* p = o->transform().Parent(); p; p = p->Parent())
        if (set.count(&p->gameObject())) underAnother = true;
      if (!underAnother) roots.push_back(o);
    }
    if (!roots.empty()) DestroyObjectsNow(roots);
  }
  if (w.holes) {
    for (std::vector<Component*>* list : ComponentLists())
      list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
    w.holes = false;
  }
}

void World::BroadcastApplicationPause(bool paused) {
  ForEachLive([paused](Component* c) {
    if (c->awoken_ && !c->destroyed_) c->OnApplicationPause(paused);
  });
  auto listeners = W().pauseListeners;  // a listener may remove itself
  for (auto& [id, listener] : listeners) listener(paused);
}

int World::AddApplicationPauseListener(std::function<void(bool paused)> listener) {
  int id = W().nextListener++;
  W().pauseListeners.emplace(id, std::move(listener));
  return id;
}

void World::RemoveApplicationPauseListener(int id) { W().pauseListeners.erase(id); }

void World::BroadcastApplicationFocus(bool focused) {
  ForEachLive([focused](Component* c) {
    if (c->awoken_ && !c->destroyed_) c->OnApplicationFocus(focused);
  });
}

void World::BroadcastApplicationQuit() {
  ForEachLive([](Component* c) {
    if (c->awoken_ && !c->destroyed_) c->OnApplicationQuit();
  });
}

void World::ReplaceActiveScene(const std::string& name, const std::function<void(Scene&)>& build) {
  auto& w = W();
  FlushDestroyed();
  DestroySceneObjects(*w.active);
  w.active = std::make_unique<Scene>(name);
  Scene& scene = *w.active;
  scene.building_ = true;
  if (build) build(scene);
  scene.building_ = false;
  Time::MarkLevelLoaded();
  // Wake the new scene: parents before children, in creation order. Objects
  // the builder moved to the surviving scene were made asleep too; a pass
  // over that scene wakes them (it has nothing else asleep and active).
  std::vector<GameObject*> objects;
  for (GameObject* root : std::vector<GameObject*>(scene.roots_)) CollectSubtree(root, objects);
  for (GameObject* root : std::vector<GameObject*>(w.persistent->roots_)) CollectSubtree(root, objects);
  for (GameObject* o : objects) {
    if (o->destroyPending_ || !o->activeInHierarchy_) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->destroyed_) continue;
      c->DoAwake();
      if (c->enabled_ && o->activeInHierarchy_) c->DoEnable();
    }
  }
}

void World::DestroyAll() {
  auto& w = W();
  FlushDestroyed();
  for (Scene* scene : {w.active.get(), w.persistent.get()}) DestroySceneObjects(*scene);
  w.doomedObjects.clear();
  w.doomedComponents.clear();
  for (std::vector<Component*>* list : ComponentLists()) list->clear();
  w.holes = false;
}

}  // namespace engine
