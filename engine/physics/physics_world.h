#pragma once
// The physics world: one per process, built on first use. It joins the main
// loop's physics phase and steps once per fixed step (after FixedUpdate):
//   1. structural changes (colliders and bodies enabled, disabled, destroyed,
//      re-parented, re-layered) are applied;
//   2. static and kinematic colliders take their objects' transforms;
//      kinematic MovePosition/MoveRotation targets are set;
//   3. the simulation advances one step, a kinematic body moving towards its
//      target meeting what it touches where it stood;
//   4. kinematic bodies reach their targets and dynamic bodies write their
//      pose back to their transforms; bodies that
//      have held still, touching nothing that moves, are parked (held fixed,
//      reported as sleeping) one by one, and parked bodies that something
//      moving touches are let go;
//   5. contact and trigger events are computed per pair and delivered.
// Events are collected before any is delivered, so callbacks may destroy
// objects, deactivate them or add bodies; such changes reach the simulation at
// the next step, and an object deactivated or destroyed by a callback gets no
// further callbacks.

#include <memory>
#include <vector>

#include "engine/physics/physics_types.h"

namespace engine {

// How the world is built; read when it is next built (the first Get after a
// Reset).
struct PhysicsOptions {
  // Threads that step the simulation, the stepping thread included: 0 sizes
  // them to the cores (at most 8), 1 keeps all of it on the stepping thread.
  // Builds without threads (the browser) default to 1. When the Bullet
  // library was built without thread support the world steps on one thread
  // and says so in the log.
  int threads = kDefaultThreads;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  static constexpr int kDefaultThreads = 1;
#else
  static constexpr int kDefaultThreads = 0;
#endif
};

class PhysicsWorld {
 public:
  static PhysicsWorld& Get();
  static void Configure(const PhysicsOptions& options);
  static const PhysicsOptions& Options();
  // Drops every body, restores gravity and the layer matrix (tests).
  static void Reset();

  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // World units per second², default (0, -9.81, 0).
  glm::vec3 Gravity() const;
  void SetGravity(const glm::vec3& gravity);

  // Colliders on layers a and b stop (or start again) touching each other.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;

  // Advances the simulation by one step of `seconds` (the main loop calls it
  // with the fixed step; tests and tools may call it directly).
  void Step(float seconds);
  // Stops the main loop's physics phase from stepping this world (tools that
  // step it themselves).
  void SetAutoStep(bool autoStep);

  // Pushes moved transforms into the simulation now, so a query sees them
  // before the next step.
  void SyncTransforms();

  // Colliders whose shape touches the sphere, in no particular order.
  std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide);
  // The nearest collider along the ray within maxDistance; false when none.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
               float maxDistance = 1e30f, uint32_t layerMask = kAllLayers,
               QueryTriggers triggers = QueryTriggers::Collide);

  // Threads stepping the simulation (1 when single-threaded).
  int Threads() const;

  // Collision objects in the simulation (bodies, static colliders, triggers).
  int ObjectCount() const;
  // Registered colliders, in the simulation or waiting for the next step.
  int ColliderCount() const;

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  explicit PhysicsWorld(const PhysicsOptions& options);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
