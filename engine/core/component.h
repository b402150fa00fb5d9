#pragma once
// Base of every behaviour attached to a game object.
//
// Lifecycle, in the order the world calls it:
//   Awake      once, when the object is first active in the hierarchy
//   OnEnable   each time the component becomes enabled and active
//   Start      once, before the component's first Update
//   FixedUpdate / physics contacts   every fixed step
//   Update, routines, LateUpdate     every frame
//   OnDisable  each time it stops being enabled and active
//   OnDestroy  once, when the object or component is destroyed (if awoken)
// Components of a scene being built wake only once the builder has finished,
// so a builder can wire fields before Awake runs.
//
// The base FixedUpdate, Update and LateUpdate do nothing and tell the world
// that this component needs no such calls, so a scene of thousands of
// passive components (bricks) is not visited every frame. An override must
// therefore not call the base version.

#include <string>

#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool IsDestroyed() const { return destroyed_; }
  // False once the component has shown it ignores OnCollisionEnter,
  // OnCollisionStay or OnCollisionExit.
  bool WantsCollisionEnter() const { return (passes_ & kCollisionEnterPass) != 0; }
  bool WantsCollisionStay() const { return (passes_ & kCollisionStayPass) != 0; }
  bool WantsCollisionExit() const { return (passes_ & kCollisionExitPass) != 0; }

  // Starts a routine owned by this component: it runs at once up to its first
  // wait, then resumes after Update each frame. It stops when the component is
  // disabled or destroyed.
  RoutineHandle StartCoroutine(Task<> routine);
  void StopCoroutine(RoutineHandle& handle);
  void StopAllCoroutines();

  // Application events, delivered to every awake component.
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationFocus(bool focused) {}
  virtual void OnApplicationQuit() {}

  // Physics callbacks; the physics layer calls these on the components of the
  // objects involved.
  // The base versions tell the physics that this component ignores that
  // kind of contact, so pairs nobody listens to are not reported again; an
  // override must not call them.
  virtual void OnCollisionEnter(const Collision& collision) { passes_ &= ~kCollisionEnterPass; }
  virtual void OnCollisionStay(const Collision& collision) { passes_ &= ~kCollisionStayPass; }
  virtual void OnCollisionExit(const Collision& collision) { passes_ &= ~kCollisionExitPass; }
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() { passes_ &= ~kUpdatePass; }
  virtual void LateUpdate() { passes_ &= ~kLateUpdatePass; }
  virtual void FixedUpdate() { passes_ &= ~kFixedUpdatePass; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class World;

  void DoAwake();
  void DoEnable();
  void DoDisable();
  void DoDestroy();

  // The per-frame passes the component may still want.
  static constexpr unsigned char kFixedUpdatePass = 1, kUpdatePass = 2, kLateUpdatePass = 4,
                                 kCollisionStayPass = 8, kCollisionEnterPass = 16, kCollisionExitPass = 32;
  unsigned char passes_ = kFixedUpdatePass | kUpdatePass | kLateUpdatePass | kCollisionStayPass |
                          kCollisionEnterPass | kCollisionExitPass;
  // Registration order, which Start follows.
  unsigned long serial_ = 0;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable delivered and OnDisable not yet
  bool destroyPending_ = false;  // Destroy(component) called, end of frame not reached
  bool destroyed_ = false;
};

}  // namespace engine
