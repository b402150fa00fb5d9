#pragma once
// The world: the active scene, the scene that survives loads, and the
// per-frame passes over their components. The main loop drives the passes;
// game code uses the finders.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

class World {
 public:
  static Scene& ActiveScene();
  static Scene& PersistentScene();

  template <class T>
  static T* FindObjectOfType(bool includeInactive = false) {
    for (Component* c : Components())
      if (c && !c->IsDestroyed())
        if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->gameObject().ActiveInHierarchy())) return t;
    return nullptr;
  }

  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Component* c : Components())
      if (c && !c->IsDestroyed())
        if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->gameObject().ActiveInHierarchy()))
          out.push_back(t);
    return out;
  }

  // Every component in creation order; destroyed ones may be null until the
  // end of the frame.
  static const std::vector<Component*>& Components();

  // Per-frame passes, in the order the main loop runs them.
  static void RunFixedUpdate();
  static void RunStart();
  static void RunUpdate();
  static void RunLateUpdate();
  // Destroys what was marked during the frame.
  static void FlushDestroyed();

  // Tells every component, then every pause listener, that the application
  // went to the background (true) or came back (false).
  static void BroadcastApplicationPause(bool paused);
  // Hears every application pause outside the component tree (vendor SDKs);
  // returns an id for RemoveApplicationPauseListener.
  static int AddApplicationPauseListener(std::function<void(bool paused)> listener);
  static void RemoveApplicationPauseListener(int id);
  static void BroadcastApplicationFocus(bool focused);
  static void BroadcastApplicationQuit();

  // Replaces the active scene: every object of the old one is destroyed now,
  // then `build` fills the new one and its components wake.
  static void ReplaceActiveScene(const std::string& name, const std::function<void(Scene&)>& build);
  // Destroys every object of every scene at once (application quit, tests).
  static void DestroyAll();

  // Called with each object and component about to be freed, after its
  // OnDestroy; modules that keep pointers to them (tweens) let go here.
  using DestroyListener = std::function<void(const void* objectOrComponent)>;
  static int AddDestroyListener(DestroyListener listener);
  static void RemoveDestroyListener(int id);

  // Internal: used by GameObject and Component.
  static void Register(Component* component);
  // A component became enabled before its first Start.
  static void QueueStart(Component* component);
  static void MarkDestroyed(GameObject* object);
  static void MarkDestroyed(Component* component);
  static bool IsDestroying();

 private:
  static void RunPass(std::vector<Component*>& list, unsigned char pass, void (*call)(Component*));
  static void DestroyObjectsNow(std::vector<GameObject*> roots);
  static void DestroySceneObjects(Scene& scene);
};

}  // namespace engine
