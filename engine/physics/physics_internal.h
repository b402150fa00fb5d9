#pragma once
// Internal to engine/physics: the records that tie components to Bullet
// objects, and the world's implementation. Only the .cpp files of this folder
// include it; Bullet types never leave engine/physics.

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/collision.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/worker_scheduler.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::physics_detail {

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) {
  return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) {
  return glm::quat(static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()),
                   static_cast<float>(q.z()));
}

// World pose of an object as the simulation last saw it.
struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  bool operator==(const Pose& o) const {
    return position == o.position && rotation == o.rotation && scale == o.scale;
  }
};

// What a Bullet object's user pointer refers to.
enum OwnerKind : int { kOwnerCollider = 1, kOwnerBody = 2 };

struct BodyRecord;

struct ColliderRecord {
  Collider* collider = nullptr;
  uint32_t id = 0;
  size_t index = 0;  // in Impl::colliders
  BodyRecord* body = nullptr;  // the body it moves with, null when static
  // Solid colliders of a body are child shapes of the body; every other
  // collider (static solids, triggers) is its own collision object.
  bool solid = false;
  int childIndex = -1;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;
  bool inWorld = false;
  Pose pose;
  uint64_t poseStamp = 0;  // the transform's PoseStamp when `pose` was taken
  Transform* parent = nullptr;
  int layer = 0;
  bool trigger = false;
  // The contact phases its owners listened to when contacts were last
  // gathered, and the gathering that found it out.
  uint8_t heard = 0;
  uint32_t heardGathering = 0;
  bool dead = false;   // its object is being destroyed: no more events
  bool dirty = false;  // attachment and shape are rebuilt at the next flush
};

struct BodyRecord {
  Rigidbody* rb = nullptr;
  size_t index = 0;  // in Impl::bodies
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCollisionShape> ownShape;  // compound or empty shape
  std::vector<ColliderRecord*> solids;
  std::vector<ColliderRecord*> triggers;
  bool inWorld = false;
  bool dirty = false;
  bool dead = false;
  bool wasKinematic = false;
  Pose pose;
  uint64_t poseStamp = 0;  // the transform's PoseStamp when `pose` was taken
  int layer = 0;
  bool hasMovePosition = false;
  bool hasMoveRotation = false;
  glm::vec3 movePosition{0.0f};
  glm::quat moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
  btTransform moveTarget = btTransform::getIdentity();  // where this step's move ends
  // Forces given before the Bullet body exists.
  glm::vec3 pendingForce{0.0f};
  glm::vec3 pendingTorque{0.0f};
  glm::vec3 stepVelocity{0.0f};  // linear velocity before the current step
  // Parked: a dynamic body that has held still is held as a fixed body (no
  // mass, not integrated, no part of any island) until something moves it.
  bool parked = false;
  int stillSteps = 0;                // steps in a row it has held still
  uint32_t touchedMovingStep = 0;    // the last step it touched a moving body
};

}  // namespace engine::physics_detail

namespace engine {

struct PhysicsWorld::Impl {
  using ColliderRecord = physics_detail::ColliderRecord;
  using BodyRecord = physics_detail::BodyRecord;

  explicit Impl(const PhysicsOptions& options);
  ~Impl();

  // Components
  void Register(Collider& c);
  void Unregister(Collider& c);
  void Register(Rigidbody& rb);
  void Unregister(Rigidbody& rb);
  void MarkDirty(ColliderRecord& rec);
  void MarkDirty(BodyRecord& rec);
  // Rigidbody property changes that need the body rebuilt or updated.
  void ApplyBodySettings(BodyRecord& rec);
  void Teleport(BodyRecord& rec, const glm::vec3& position, const glm::quat& rotation);

  // Step phases
  void Flush();
  void SyncTransforms();
  void Step(float seconds);
  void PrepareBodies();
  void WriteBack();
  void RefreshAttachedPoses(BodyRecord& rec);
  void CollectContacts();
  void DeliverEvents();

  // Queries
  std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, uint32_t mask, bool triggers);
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
               uint32_t mask, bool triggers);

  // Helpers
  bool ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const;
  ColliderRecord* Resolve(const btCollisionObject* object, int childIndex) const;
  ColliderRecord* Find(uint32_t id) const;
  bool Alive(const ColliderRecord* rec) const;
  void AddObject(ColliderRecord& rec);
  void RemoveObject(ColliderRecord& rec);
  void AddBody(BodyRecord& rec);
  void RemoveBody(BodyRecord& rec);
  void RebuildCollider(ColliderRecord& rec);
  void RebuildBody(BodyRecord& rec);
  void Detach(ColliderRecord& rec);
  void KillCollider(ColliderRecord& rec);
  void WakeBodiesIn(const btVector3& min, const btVector3& max);
  // Parking (see BodyRecord::parked): after each step, bodies that have held
  // still long enough, touching nothing that moves, are parked, and parked
  // bodies touched by something moving are let go.
  void UpdateParking();
  void Park(BodyRecord& rec);
  void Unpark(BodyRecord& rec);
  // Unparks the body and wakes it.
  void Wake(BodyRecord& rec);
  void RefilterAllPairs();
  btTransform ColliderWorldTransform(const ColliderRecord& rec) const;
  float LinearDamping(float drag) const;

  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btConstraintSolver> solver;  // a pool of solvers when multithreaded
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  // Set when Bullet's multithreaded world steps on worker threads.
  std::unique_ptr<physics_detail::WorkerScheduler> scheduler;
  std::unique_ptr<btOverlapFilterCallback> filter;

  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  uint32_t layerMatrix[kLayerCount];  // bit b of row a: layers a and b collide
  float stepSeconds = 1.0f / 60.0f;
  bool autoStep = true;
  bool needsRefilter = false;
  uint32_t nextId = 1;
  uint32_t steps = 0;  // Step calls so far

  std::vector<std::unique_ptr<ColliderRecord>> colliders;
  std::vector<std::unique_ptr<BodyRecord>> bodies;
  std::unordered_map<uint32_t, ColliderRecord*> byId;
  std::vector<ColliderRecord*> dirtyColliders;
  std::vector<BodyRecord*> dirtyBodies;

  // Contact points of the current step (normals point from the pair's higher
  // id towards the lower), and the runs of them that belong to one pair,
  // sorted by pair once gathered. Flat lists that keep their capacity from
  // step to step.
  struct ContactRun {
    uint64_t pair = 0;
    uint32_t begin = 0, end = 0;
  };
  ContactTracker tracker;
  uint32_t gatherings = 0;  // CollectContacts calls so far
  std::vector<ContactPoint> stepPoints;
  std::vector<ContactRun> stepRuns;
  // The record handed to collision callbacks, reused for every delivery.
  Collision scratchCollision;
};

}  // namespace engine
