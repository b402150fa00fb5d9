#include "engine/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcherMt.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorldMt.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/rigidbody.h"

namespace engine {

using physics_detail::BodyRecord;
using physics_detail::ColliderRecord;
using physics_detail::kOwnerBody;
using physics_detail::kOwnerCollider;
using physics_detail::Pose;
using physics_detail::ToBt;
using physics_detail::ToGlm;

namespace {

// Below these speeds for kSleepSeconds a body falls asleep (units/s, rad/s,
// s). Bullet waits 2 s; settled piles of broken bricks cost a full solve
// every step until they sleep, and one second of stillness already reads as
// rest.
constexpr btScalar kSleepLinear = 0.05;
constexpr btScalar kSleepAngular = 0.1;
constexpr btScalar kSleepSeconds = 1.0;
// A body sweeps its motion (continuous collision) only in steps that move it
// more than this many times its smallest half extent. Measured on the game's
// belt (0.16 thick) and floor with bricks 0.094 across: without sweeping,
// bricks start passing through the belt at 9 units/s (0.15 a step, 3.2 half
// extents); 2.5 half extents (7 units/s) keeps a margin and leaves the
// sweep to fast falls.
constexpr float kSweepAfterHalfExtents = 2.5f;
// A body that has stayed below the sleep speeds for this many steps,
// touching nothing that moves faster than the wake speeds, is parked: held
// as a fixed body until something moving touches it or what it rests on
// goes. Bullet only puts a whole island to sleep, and one moving brick at
// the edge of a pile keeps every brick of the pile in the solver.
constexpr int kParkAfterSteps = 30;
constexpr btScalar kWakeLinear = 2 * kSleepLinear;
constexpr btScalar kWakeAngular = 2 * kSleepAngular;
// Broadphase room around moving shapes, world units.
constexpr btScalar kBroadphaseMargin = 0.02;
// Extra room around a removed or moved static shape in which bodies wake.
constexpr btScalar kWakeMargin = 0.05;

// A function-local holder creates nothing by itself, so Reset can empty it and Get can fill it
// again.
std::unique_ptr<PhysicsWorld>& Instance() {
  static std::unique_ptr<PhysicsWorld> world;
  return world;
}

bool g_hookInstalled = false;
PhysicsOptions g_options;

// Touching surfaces use the average of their materials.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  // Replaces Bullet's default of multiplying the two values: 0.6 against 0.2 gives 0.4 here, not
  // 0.12.
  return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

Pose PoseOf(const Transform& t) {
  return {t.Position(), t.Rotation(), t.LossyScale()};
}

// Asked when the broadphase finds two overlapping bounds. With this callback set, Bullet no longer
// compares the group and mask given when objects are added, so ShouldPair decides alone.
class PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const PhysicsWorld::Impl& impl) : impl_(impl) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return impl_.ShouldPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                            static_cast<const btCollisionObject*>(p1->m_clientObject));
  }

 private:
  const PhysicsWorld::Impl& impl_;
};

// Re-checks the filter before every narrow-phase test, so a pair found
// before a layer change or a kinematic switch is not processed after it.
// The check only reads, so worker threads may make it at once.
template <class Base>
class FilteringDispatcher : public Base {
 public:
  template <class... Extra>
  FilteringDispatcher(btCollisionConfiguration* config, const PhysicsWorld::Impl& impl, Extra... extra)
      : Base(config, extra...), impl_(impl) {}
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    return Base::needsCollision(a, b) && impl_.ShouldPair(a, b);
  }

 private:
  const PhysicsWorld::Impl& impl_;
};

// Whether Bullet hands its parallel loops to the task scheduler. A library
// built without thread support runs them inline whatever scheduler is set,
// and its locks are empty, so its multithreaded world must not be used.
bool BulletRunsParallelLoops() {
  struct Probe : btITaskScheduler {
    Probe() : btITaskScheduler("BrickmillProbe") {}
    int getMaxNumThreads() const override { return 1; }
    int getNumThreads() const override { return 1; }
    void setNumThreads(int) override {}
    void parallelFor(int begin, int end, int, const btIParallelForBody& body) override {
      asked = true;
      body.forLoop(begin, end);
    }
    btScalar parallelSum(int begin, int end, int, const btIParallelSumBody& body) override {
      asked = true;
      return body.sumLoop(begin, end);
    }
    bool asked = false;
  };
  struct Nothing : btIParallelForBody {
    void forLoop(int, int) const override {}
  };
  static const bool answer = [] {
    Probe probe;
    btITaskScheduler* before = btGetTaskScheduler();
    btSetTaskScheduler(&probe);
    btParallelFor(0, 2, 1, Nothing());
    btSetTaskScheduler(before);
    return probe.asked;
  }();
  return answer;
}

// The cores this process may run on. A process held to fewer cores than the
// machine has (taskset, a container's share) counts only those: workers
// beyond them would wait for each other at every loop.
int UsableCores() {
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return CPU_COUNT(&set);
#endif
  return static_cast<int>(std::thread::hardware_concurrency());
}

int ThreadsFor(const PhysicsOptions& options) {
  if (options.threads > 0) return std::min(options.threads, physics_detail::WorkerScheduler::kMaxThreads);
  return std::clamp(UsableCores(), 1, physics_detail::WorkerScheduler::kMaxThreads);
}

struct WakeCallback : btBroadphaseAabbCallback {
  explicit WakeCallback(PhysicsWorld::Impl& impl) : impl(impl) {}
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    btRigidBody* body = btRigidBody::upcast(object);
    if (body && object->getUserIndex() == kOwnerBody) {
      auto* rec = static_cast<BodyRecord*>(object->getUserPointer());
      if (rec->parked) impl.Unpark(*rec);
    }
    if (body && !body->isStaticOrKinematicObject()) body->activate(true);
    return true;
  }
  PhysicsWorld::Impl& impl;
};

std::unique_ptr<btCollisionShape> MakeShape(const Collider& c, const glm::vec3& scale) {
  glm::vec3 s = glm::abs(scale);
  glm::vec3 half = c.LocalHalfExtents();
  if (c.Kind() == Collider::ShapeKind::Sphere) {
    float r = half.x * std::max({s.x, s.y, s.z});
    return std::make_unique<btSphereShape>(std::max(r, 1e-4f));
  }
  glm::vec3 h = glm::max(half * s, glm::vec3(1e-4f));
  auto box = std::make_unique<btBoxShape>(ToBt(h));
  // The margin lies inside the box; keep it small against small bricks.
  box->setMargin(std::min(0.04f, 0.2f * std::min({h.x, h.y, h.z})));
  return box;
}

}  // namespace

// ---------------------------------------------------------------------------
// PhysicsWorld

PhysicsWorld::PhysicsWorld(const PhysicsOptions& options) : impl_(std::make_unique<Impl>(options)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Configure(const PhysicsOptions& options) {
  g_options = options;
  if (g_options.threads < 0) {
    Log::Warning("physics: " + std::to_string(options.threads) + " threads asked for; sizing them to the cores");
    g_options.threads = 0;
  }
}

const PhysicsOptions& PhysicsWorld::Options() { return g_options; }

PhysicsWorld& PhysicsWorld::Get() {
  auto& world = Instance();
  if (!world) world.reset(new PhysicsWorld(g_options));
  if (!g_hookInstalled) {
    g_hookInstalled = true;
    MainLoop::AddHook(LoopPhase::Physics, [] {
      auto& current = Instance();
      if (current && current->impl_->autoStep) current->Step(Time::FixedDeltaTime());
    });
  }
  return *world;
}

// The Impl destructor clears record_ in the components still registered, so the next Get starts an
// empty world that knows them only once they register again.
void PhysicsWorld::Reset() { Instance().reset(); }

glm::vec3 PhysicsWorld::Gravity() const { return impl_->gravity; }

// Bodies opt out of the world's gravity and carry their own, so each one has to be updated as
// well. Records without a Bullet body yet pick up the new value in RebuildBody.
void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
  impl_->gravity = gravity;
  impl_->world->setGravity(ToBt(gravity));
  for (auto& rec : impl_->bodies)
    if (rec->body) impl_->ApplyBodySettings(*rec);
}

// Writes both rows to keep the matrix symmetric: ShouldPair reads the row of whichever object
// comes first, and that order is Bullet's choice.
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) throw std::out_of_range("layer out of range");
  uint32_t* m = impl_->layerMatrix;
  if (ignore) {
    m[a] &= ~LayerBit(b);
    m[b] &= ~LayerBit(a);
  } else {
    m[a] |= LayerBit(b);
    m[b] |= LayerBit(a);
  }
  // Pairs already in the cache are re-examined at the next Flush, so a series of layer changes
  // costs one pass.
  impl_->needsRefilter = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) throw std::out_of_range("layer out of range");
  return (impl_->layerMatrix[a] & LayerBit(b)) == 0;
}

void PhysicsWorld::Step(float seconds) {
  // Zero, negative and NaN lengths fail this test and do nothing.
  if (seconds > 0) impl_->Step(seconds);
}

void PhysicsWorld::SetAutoStep(bool autoStep) { impl_->autoStep = autoStep; }

void PhysicsWorld::SyncTransforms() {
  // The sync skips dirty records, so pending ones are built first; the second flush rebuilds those
  // that the sync itself marked.
  impl_->Flush();
  impl_->SyncTransforms();
  impl_->Flush();
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                                   QueryTriggers triggers) {
  // Builds pending changes but does not look for moved transforms; those are seen after
  // SyncTransforms or a step.
  impl_->Flush();
  return impl_->OverlapSphere(center, radius, layerMask, triggers == QueryTriggers::Collide);
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, QueryTriggers triggers) {
  impl_->Flush();
  return impl_->Raycast(origin, direction, hit, maxDistance, layerMask, triggers == QueryTriggers::Collide);
}

int PhysicsWorld::Threads() const { return impl_->scheduler ? impl_->scheduler->getNumThreads() : 1; }

int PhysicsWorld::ObjectCount() const { return impl_->world->getNumCollisionObjects(); }
int PhysicsWorld::ColliderCount() const { return static_cast<int>(impl_->colliders.size()); }

// ---------------------------------------------------------------------------
// Impl: set-up

PhysicsWorld::Impl::Impl(const PhysicsOptions& options) {
  for (auto& row : layerMatrix) row = kAllLayers;
  config = std::make_unique<btDefaultCollisionConfiguration>();
  broadphase = std::make_unique<btDbvtBroadphase>();
  int threads = ThreadsFor(options);
  if (threads > 1 && !BulletRunsParallelLoops()) {
    Log::Debug("physics: the Bullet library was built without thread support; stepping on one thread");
    threads = 1;
  }
  if (threads > 1) {
    // Bullet's multithreaded world: narrow phase, islands and integration
    // spread over the workers, one sequential solver per thread.
    scheduler = std::make_unique<physics_detail::WorkerScheduler>(threads);
    btSetTaskScheduler(scheduler.get());
    dispatcher = std::make_unique<FilteringDispatcher<btCollisionDispatcherMt>>(config.get(), *this, 40);
    solver = std::make_unique<btConstraintSolverPoolMt>(threads);
    world = std::make_unique<btDiscreteDynamicsWorldMt>(dispatcher.get(), broadphase.get(),
                                                        static_cast<btConstraintSolverPoolMt*>(solver.get()), nullptr,
                                                        config.get());
  } else {
    dispatcher = std::make_unique<FilteringDispatcher<btCollisionDispatcher>>(config.get(), *this);
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
  }
  filter = std::make_unique<PairFilter>(*this);
  world->getPairCache()->setOverlapFilterCallback(filter.get());
  world->setGravity(ToBt(gravity));
  // Sleeping and static objects keep their bounds; moves update them explicitly.
  world->setForceUpdateAllAabbs(false);
  // Bullet fattens every moving box in the broadphase by this much on each
  // side (0.05 by default); against bricks 0.1 across that pairs each
  // falling brick with all its neighbours, so it is kept small. It is
  // Bullet's own process-wide setting.
  gDbvtMargin = kBroadphaseMargin;
  gDeactivationTime = kSleepSeconds;
  gCalculateCombinedFrictionCallback = AverageFriction;
  gCalculateCombinedRestitutionCallback = AverageRestitution;
}

PhysicsWorld::Impl::~Impl() {
  for (auto& rec : colliders) {
    if (rec->object && rec->inWorld) world->removeCollisionObject(rec->object.get());
    rec->collider->record_ = nullptr;
  }
  for (auto& rec : bodies) {
    if (rec->body && rec->inWorld) world->removeRigidBody(rec->body.get());
    rec->rb->record_ = nullptr;
  }
  if (scheduler) {
    world.reset();
    btSetTaskScheduler(btGetSequentialTaskScheduler());
  }
}

// ---------------------------------------------------------------------------
// Impl: registration

void PhysicsWorld::Impl::Register(Collider& c) {
  if (c.record_) return;
  auto rec = std::make_unique<ColliderRecord>();
  rec->collider = &c;
  // Ids count up and are not handed out again after an Unregister, so a pair that remembers an old
  // id finds nothing rather than a newer collider.
  rec->id = nextId++;
  rec->index = colliders.size();
  c.record_ = rec.get();
  byId[rec->id] = rec.get();
  // The record sits on the heap, so this pointer stays valid when the vector grows or reorders.
  MarkDirty(*rec);
  colliders.push_back(std::move(rec));
}

// Clears the pointers to the record from the tracker's pairs, its body, byId and the dirty list
// before pop_back frees it.
void PhysicsWorld::Impl::Unregister(Collider& c) {
  ColliderRecord* rec = c.record_;
  if (!rec) return;
  tracker.Forget(rec->id);
  Detach(*rec);
  byId.erase(rec->id);
  std::erase(dirtyColliders, rec);
  size_t index = rec->index;
  // Swaps with the last entry to avoid shifting the rest: removing index 1 of 4 puts the record
  // from 3 at 1, and its index must follow. For the last entry the swap changes nothing.
  std::swap(colliders[index], colliders.back());
  colliders[index]->index = index;
  colliders.pop_back();
  c.record_ = nullptr;
}

void PhysicsWorld::Impl::Register(Rigidbody& rb) {
  if (rb.record_) return;
  auto rec = std::make_unique<BodyRecord>();
  rec->rb = &rb;
  rec->index = bodies.size();
  rb.record_ = rec.get();
  MarkDirty(*rec);
  bodies.push_back(std::move(rec));
  // Colliders below may now belong to this body.
  for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>())
    if (c->record_) MarkDirty(*c->record_);
}

void PhysicsWorld::Impl::Unregister(Rigidbody& rb) {
  BodyRecord* rec = rb.record_;
  if (!rec) return;
  RemoveBody(*rec);
  // Solids and triggers alike are let go and marked, so the next Flush attaches them to a
  // rigidbody further up or, failing that, leaves them without one.
  for (auto* list : {&rec->solids, &rec->triggers}) {
    for (ColliderRecord* c : *list) {
      c->body = nullptr;
      c->solid = false;
      c->childIndex = -1;
      MarkDirty(*c);
    }
    list->clear();
  }
  std::erase(dirtyBodies, rec);
  size_t index = rec->index;
  std::swap(bodies[index], bodies.back());
  bodies[index]->index = index;
  bodies.pop_back();
  // Must be null before the next Flush, because RebuildCollider takes a rigidbody with a record as
  // a possible owner.
  rb.record_ = nullptr;
}

void PhysicsWorld::Impl::MarkDirty(ColliderRecord& rec) {
  // The flag keeps a record from entering the list twice, however many changes arrive before the
  // flush.
  if (rec.dirty) return;
  rec.dirty = true;
  dirtyColliders.push_back(&rec);
}

void PhysicsWorld::Impl::MarkDirty(BodyRecord& rec) {
  if (rec.dirty) return;
  rec.dirty = true;
  dirtyBodies.push_back(&rec);
}

// ---------------------------------------------------------------------------
// Impl: building Bullet objects

btTransform PhysicsWorld::Impl::ColliderWorldTransform(const ColliderRecord& rec) const {
  const Pose& p = rec.pose;
  // The centre is scaled before it is rotated: (1, 0, 0) with scale (2, 1, 1) and a quarter turn
  // about z becomes (0, 2, 0), which is then added to the position.
  glm::vec3 offset = p.rotation * (rec.collider->Center() * p.scale);
  return btTransform(ToBt(p.rotation), ToBt(p.position + offset));
}

float PhysicsWorld::Impl::LinearDamping(float drag) const {
  // Bullet scales velocity by (1 - d)^dt per step; we want 1 / (1 + drag·dt).
  if (drag <= 0) return 0;
  // Solves (1 - d)^dt = 1 / (1 + drag·dt) for d. With drag 1 and dt 0.02, perStep is about 0.980,
  // its 50th power about 0.372, and d about 0.628. The result depends on the step length, so Step
  // reapplies it when that changes.
  double perStep = 1.0 / (1.0 + drag * stepSeconds);
  return static_cast<float>(std::clamp(1.0 - std::pow(perStep, 1.0 / stepSeconds), 0.0, 1.0));
}

void PhysicsWorld::Impl::AddObject(ColliderRecord& rec) {
  if (!rec.object || rec.inWorld) return;
  // Group and mask let everything through; layers are handled by ShouldPair for pairs and by the
  // queries' own masks.
  world->addCollisionObject(rec.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  rec.inWorld = true;
}

void PhysicsWorld::Impl::RemoveObject(ColliderRecord& rec) {
  if (!rec.object || !rec.inWorld) return;
  btVector3 min, max;
  // The bounds are read while the shape still exists, because Detach frees it right after this
  // call.
  rec.object->getCollisionShape()->getAabb(rec.object->getWorldTransform(), min, max);
  world->removeCollisionObject(rec.object.get());
  rec.inWorld = false;
  // Bodies resting on the collider would otherwise sleep on in mid-air. A trigger carries nothing,
  // so its removal wakes nobody.
  if (!rec.trigger) WakeBodiesIn(min, max);
}

void PhysicsWorld::Impl::AddBody(BodyRecord& rec) {
  if (!rec.body || rec.inWorld) return;
  world->addRigidBody(rec.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  rec.inWorld = true;
}

// Takes the body out of the world but keeps the btRigidBody, so RebuildBody can still read its
// velocity and sleep state.
void PhysicsWorld::Impl::RemoveBody(BodyRecord& rec) {
  if (!rec.body || !rec.inWorld) return;
  btVector3 min, max;
  rec.body->getCollisionShape()->getAabb(rec.body->getWorldTransform(), min, max);
  world->removeRigidBody(rec.body.get());
  rec.inWorld = false;
  // Waking comes after the removal: the body has left the broadphase by now, so it doesn't wake
  // itself.
  WakeBodiesIn(min, max);
}

void PhysicsWorld::Impl::WakeBodiesIn(const btVector3& min, const btVector3& max) {
  WakeCallback wake(*this);
  btVector3 margin(kWakeMargin, kWakeMargin, kWakeMargin);
  broadphase->aabbTest(min - margin, max + margin, wake);
}

// Undoes what RebuildCollider and RebuildBody set up for this collider and leaves the record with
// no body, object or shape. Calling it on a bare record is harmless, which lets RebuildCollider
// start with it.
void PhysicsWorld::Impl::Detach(ColliderRecord& rec) {
  if (rec.body) {
    if (rec.solid) {
      std::erase(rec.body->solids, &rec);
      // The body's shape refers to this collider's shape: take it out first.
      RemoveBody(*rec.body);
      MarkDirty(*rec.body);
    } else {
      std::erase(rec.body->triggers, &rec);
    }
  }
  rec.body = nullptr;
  rec.solid = false;
  rec.childIndex = -1;
  RemoveObject(rec);
  rec.object.reset();
  rec.shape.reset();
}

// Used when the object is destroyed but its component hasn't unregistered yet. The record stays in
// the lists, and dead keeps it out of rebuilds, queries and events.
void PhysicsWorld::Impl::KillCollider(ColliderRecord& rec) {
  if (rec.dead) return;
  Detach(rec);
  rec.dead = true;
  tracker.Forget(rec.id);
}

void PhysicsWorld::Impl::RebuildCollider(ColliderRecord& rec) {
  if (rec.dead) return;
  Collider& c = *rec.collider;
  Transform& t = c.transform();
  Detach(rec);
  // These values are the snapshot that SyncTransforms compares with to notice changes.
  rec.parent = t.Parent();
  rec.layer = c.gameObject().Layer();
  rec.trigger = c.IsTrigger();
  rec.pose = PoseOf(t);
  rec.poseStamp = t.PoseStamp();

  BodyRecord* target = nullptr;
  for (Transform* up = &t; up && !target; up = up->Parent()) {
    Rigidbody* rb = up->gameObject().GetComponent<Rigidbody>();
    // Starts at the collider's own object and climbs; a rigidbody that is unregistered or dead is
    // passed over in favour of the next one up.
    if (rb && rb->record_ && !rb->record_->dead) target = rb->record_;
  }
  rec.body = target;
  if (target && !rec.trigger) {
    rec.solid = true;
    target->solids.push_back(&rec);
    // The solids list no longer matches the child indices of the body's present shape, so the body
    // leaves the world until RebuildBody makes both anew. The solid's own shape is made there too.
    RemoveBody(*target);
    MarkDirty(*target);
    return;
  }
  // Triggers keep an object of their own; being listed lets WriteBack carry them along with the
  // body.
  if (target) target->triggers.push_back(&rec);

  rec.shape = MakeShape(c, rec.pose.scale);
  rec.object = std::make_unique<btCollisionObject>();
  btCollisionObject& object = *rec.object;
  object.setCollisionShape(rec.shape.get());
  object.setWorldTransform(ColliderWorldTransform(rec));
  object.setInterpolationWorldTransform(object.getWorldTransform());
  object.setFriction(c.Material().friction);
  object.setRestitution(c.Material().bounciness);
  object.setUserPointer(&rec);
  object.setUserIndex(kOwnerCollider);
  if (rec.trigger) {
    object.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Triggers test their overlaps every step, sleeping neighbours or not.
    object.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    // Starting asleep lets the dispatcher skip a static collider against a sleeping body, since
    // neither is active.
    object.forceActivationState(ISLAND_SLEEPING);
  }
  AddObject(rec);
}

void PhysicsWorld::Impl::RebuildBody(BodyRecord& rec) {
  if (rec.dead) return;
  Rigidbody& rb = *rec.rb;
  glm::vec3 linear = rb.pendingVelocity_;
  glm::vec3 angular = rb.pendingAngularVelocity_;
  bool wasAsleep = false;
  if (rec.body) {
    linear = ToGlm(rec.body->getLinearVelocity());
    angular = ToGlm(rec.body->getAngularVelocity());
    wasAsleep = rec.body->getActivationState() == ISLAND_SLEEPING;
    // A body made dynamic starts at rest, or with what it was given since.
    if (rec.wasKinematic && !rb.isKinematic_) {
      linear = rb.pendingVelocity_;
      angular = rb.pendingAngularVelocity_;
    }
  }
  RemoveBody(rec);
  rec.body.reset();
  rec.ownShape.reset();
  rec.layer = rb.gameObject().Layer();
  rec.pose = PoseOf(rb.transform());
  rec.poseStamp = rb.transform().PoseStamp();

  btCollisionShape* shape = nullptr;
  const bool direct = rec.solids.size() == 1 && &rec.solids[0]->collider->gameObject() == &rb.gameObject() &&
                      rec.solids[0]->collider->Center() == glm::vec3(0.0f);
  for (ColliderRecord* s : rec.solids) {
    s->pose = PoseOf(s->collider->transform());
    s->shape = MakeShape(*s->collider, s->pose.scale);
  }
  if (direct) {
    shape = rec.solids[0]->shape.get();
    rec.solids[0]->childIndex = 0;
  } else if (rec.solids.empty()) {
    rec.ownShape = std::make_unique<btEmptyShape>();
    shape = rec.ownShape.get();
  } else {
    auto compound = std::make_unique<btCompoundShape>();
    glm::quat inverse = glm::inverse(rec.pose.rotation);
    for (size_t i = 0; i < rec.solids.size(); ++i) {
      ColliderRecord* s = rec.solids[i];
      btTransform world = ColliderWorldTransform(*s);
      glm::vec3 local = inverse * (ToGlm(world.getOrigin()) - rec.pose.position);
      glm::quat localRotation = inverse * s->pose.rotation;
      compound->addChildShape(btTransform(ToBt(localRotation), ToBt(local)), s->shape.get());
      s->childIndex = static_cast<int>(i);
    }
    rec.ownShape = std::move(compound);
    shape = rec.ownShape.get();
  }

  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
  if (!rec.solids.empty()) {
    info.m_friction = rec.solids[0]->collider->Material().friction;
    info.m_restitution = rec.solids[0]->collider->Material().bounciness;
  }
  rec.body = std::make_unique<btRigidBody>(info);
  btRigidBody& body = *rec.body;
  btTransform pose(ToBt(rec.pose.rotation), ToBt(rec.pose.position));
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  body.setUserPointer(&rec);
  body.setUserIndex(kOwnerBody);
  ApplyBodySettings(rec);
  if (!rb.isKinematic_) {
    body.setLinearVelocity(ToBt(linear));
    body.setAngularVelocity(ToBt(angular));
  }
  rb.pendingVelocity_ = rb.pendingAngularVelocity_ = glm::vec3(0.0f);
  rec.wasKinematic = rb.isKinematic_;
  AddBody(rec);
  if (wasAsleep && linear == glm::vec3(0.0f)) body.setActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::Impl::ApplyBodySettings(BodyRecord& rec) {
  if (!rec.body) return;
  Rigidbody& rb = *rec.rb;
  btRigidBody& body = *rec.body;
  const bool kinematic = rb.isKinematic_;
  const bool wasParked = rec.parked;
  rec.parked = false;
  rec.stillSteps = 0;
  body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
  if (kinematic) {
    body.setMassProps(0, btVector3(0, 0, 0));
    // Bullet marks a body without mass static; a kinematic one is not.
    body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                           btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    btVector3 inertia(0, 0, 0);
    const btCollisionShape* shape = body.getCollisionShape();
    if (shape->getShapeType() == EMPTY_SHAPE_PROXYTYPE) {
      float i = 0.4f * rb.mass_ * 0.25f;  // a solid sphere of radius 0.5
      inertia.setValue(i, i, i);
    } else {
      shape->calculateLocalInertia(rb.mass_, inertia);
    }
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(rb.mass_, inertia);
    body.updateInertiaTensor();
  }
  body.setDamping(LinearDamping(rb.drag_), LinearDamping(rb.angularDrag_));
  using C = RigidbodyConstraints;
  auto free = [&](C flag) { return HasFlag(rb.constraints_, flag) ? btScalar(0) : btScalar(1); };
  body.setLinearFactor(btVector3(free(C::FreezePositionX), free(C::FreezePositionY), free(C::FreezePositionZ)));
  body.setAngularFactor(btVector3(free(C::FreezeRotationX), free(C::FreezeRotationY), free(C::FreezeRotationZ)));
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body.setGravity(rb.useGravity_ && !kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
  body.setSleepingThresholds(kSleepLinear, kSleepAngular);
  // Small fast pieces would tunnel through thin floors without a swept test.
  if (!kinematic && !rec.solids.empty()) {
    float smallest = 1e30f;
    for (ColliderRecord* s : rec.solids) {
      glm::vec3 h = s->collider->LocalHalfExtents() * glm::abs(s->pose.scale);
      smallest = std::min({smallest, h.x, h.y, h.z});
    }
    body.setCcdMotionThreshold(smallest * kSweepAfterHalfExtents);
    body.setCcdSweptSphereRadius(smallest * 0.8f);
  }
  if (wasParked) body.activate(true);
}

void PhysicsWorld::Impl::Park(BodyRecord& rec) {
  btRigidBody& body = *rec.body;
  rec.parked = true;
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  body.clearForces();
  body.setMassProps(0, btVector3(0, 0, 0));
  body.updateInertiaTensor();
  body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
  body.setActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::Impl::Unpark(BodyRecord& rec) {
  if (!rec.parked || !rec.body) return;
  // Settings restore mass, flags and gravity and wake the body; its
  // velocity (zero, or what it was just given) is kept.
  ApplyBodySettings(rec);
}

void PhysicsWorld::Impl::Wake(BodyRecord& rec) {
  if (!rec.body) return;
  Unpark(rec);
  rec.body->activate(true);
}

void PhysicsWorld::Impl::UpdateParking() {
  auto recordOf = [](const btCollisionObject* o) {
    return o->getUserIndex() == kOwnerBody ? static_cast<BodyRecord*>(o->getUserPointer()) : nullptr;
  };
  auto moving = [](const btCollisionObject* o, const BodyRecord* rec) {
    if (!rec || rec->parked || !o->isActive()) return false;
    const btRigidBody* body = btRigidBody::upcast(o);
    return body && (body->getLinearVelocity().length2() > kWakeLinear * kWakeLinear ||
                     body->getAngularVelocity().length2() > kWakeAngular * kWakeAngular);
  };
  // What touches something moving: parked bodies are let go, others wait.
  const int manifolds = dispatcher->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    const btCollisionObject* o[2] = {m->getBody0(), m->getBody1()};
    BodyRecord* rec[2] = {recordOf(o[0]), recordOf(o[1])};
    const bool move[2] = {moving(o[0], rec[0]), moving(o[1], rec[1])};
    for (int side = 0; side < 2; ++side) {
      BodyRecord* self = rec[side];
      if (!self || !move[1 - side]) continue;
      if (self->parked) Wake(*self);
      self->touchedMovingStep = steps;
    }
  }
  for (auto& owned : bodies) {
    BodyRecord& rec = *owned;
    if (rec.dead || !rec.body || !rec.inWorld || rec.parked || rec.rb->isKinematic_) continue;
    const btRigidBody& body = *rec.body;
    const bool still = rec.touchedMovingStep != steps &&
                       body.getLinearVelocity().length2() < kSleepLinear * kSleepLinear &&
                       body.getAngularVelocity().length2() < kSleepAngular * kSleepAngular;
    rec.stillSteps = still ? rec.stillSteps + 1 : 0;
    if (rec.stillSteps >= kParkAfterSteps) Park(rec);
  }
}

void PhysicsWorld::Impl::Teleport(BodyRecord& rec, const glm::vec3& position, const glm::quat& rotation) {
  if (!rec.body) return;
  btTransform t(ToBt(rotation), ToBt(position));
  rec.body->setWorldTransform(t);
  rec.body->setInterpolationWorldTransform(t);
  Wake(rec);
  if (rec.inWorld) world->updateSingleAabb(rec.body.get());
}

void PhysicsWorld::Impl::RefilterAllPairs() {
  needsRefilter = false;
  // Re-adding every object drops pairs the matrix now forbids and finds the
  // ones it allows again.
  for (auto& rec : colliders)
    if (rec->inWorld) {
      world->removeCollisionObject(rec->object.get());
      world->addCollisionObject(rec->object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }
  for (auto& rec : bodies)
    if (rec->inWorld) {
      // Bullet lists a body it is given as static among the fixed ones for
      // good, and would not move it once let go.
      Unpark(*rec);
      world->removeRigidBody(rec->body.get());
      world->addRigidBody(rec->body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }
}

// ---------------------------------------------------------------------------
// Impl: stepping

void PhysicsWorld::Impl::Flush() {
  if (needsRefilter) RefilterAllPairs();
  // Colliders first: attaching them marks their bodies.
  while (!dirtyColliders.empty() || !dirtyBodies.empty()) {
    // Rebuilding can mark further records, so each pass works on a list moved aside; appending to
    // the one being walked would invalidate the loop.
    auto list = std::move(dirtyColliders);
    dirtyColliders.clear();
    for (ColliderRecord* rec : list) {
      // Cleared before the rebuild so that a mark made during it is queued again instead of
      // ignored.
      rec->dirty = false;
      RebuildCollider(*rec);
    }
    auto bodyList = std::move(dirtyBodies);
    dirtyBodies.clear();
    for (BodyRecord* rec : bodyList) {
      rec->dirty = false;
      RebuildBody(*rec);
    }
  }
}

void PhysicsWorld::Impl::SyncTransforms() {
  for (size_t i = 0; i < colliders.size(); ++i) {
    ColliderRecord& rec = *colliders[i];
    // A dirty record reads its transform afresh at the next Flush, so comparing it here would be
    // wasted.
    if (rec.dead || rec.dirty) continue;
    Collider& c = *rec.collider;
    GameObject& go = c.gameObject();
    if (go.IsDestroyed()) {
      KillCollider(rec);
      continue;
    }
    Transform& t = c.transform();
    // A new parent may mean another body, and a changed trigger flag another kind of object, so
    // these go through a rebuild.
    if (t.Parent() != rec.parent || go.Layer() != rec.layer || c.IsTrigger() != rec.trigger) {
      MarkDirty(rec);
      continue;
    }
    if (rec.solid) continue;  // moves with its body
    const uint64_t stamp = t.PoseStamp();
    // An equal stamp saves working out the world pose for colliders that haven't moved.
    if (stamp == rec.poseStamp) continue;
    Pose now = PoseOf(t);
    if (now == rec.pose) {
      // The stamp changed but the pose didn't; storing it lets the next sync take the quick way
      // out.
      rec.poseStamp = stamp;
      continue;
    }
    if (now.scale != rec.pose.scale) {
      MarkDirty(rec);
      continue;
    }
    if (!rec.inWorld) continue;
    btVector3 oldMin, oldMax, newMin, newMax;
    // The old bounds must be read before the transform changes. They are then widened by the new
    // ones, so both bodies that lost their support and bodies now in the way wake up.
    rec.object->getCollisionShape()->getAabb(rec.object->getWorldTransform(), oldMin, oldMax);
    rec.pose = now;
    rec.poseStamp = stamp;
    rec.object->setWorldTransform(ColliderWorldTransform(rec));
    rec.object->setInterpolationWorldTransform(rec.object->getWorldTransform());
    world->updateSingleAabb(rec.object.get());
    if (!rec.trigger) {
      rec.object->getCollisionShape()->getAabb(rec.object->getWorldTransform(), newMin, newMax);
      oldMin.setMin(newMin);
      oldMax.setMax(newMax);
      WakeBodiesIn(oldMin, oldMax);
    }
  }
  for (size_t i = 0; i < bodies.size(); ++i) {
    BodyRecord& rec = *bodies[i];
    if (rec.dead || rec.dirty || !rec.body) continue;
    Rigidbody& rb = *rec.rb;
    GameObject& go = rb.gameObject();
    if (go.IsDestroyed()) {
      RemoveBody(rec);
      // The record stays until Unregister. Dead stops it from being rebuilt or stepped and makes
      // colliders look past it for another owner.
      rec.dead = true;
      continue;
    }
    if (go.Layer() != rec.layer) {
      MarkDirty(rec);
      continue;
    }
    if (const uint64_t stamp = rb.transform().PoseStamp(); stamp != rec.poseStamp) {
      Pose now = PoseOf(rb.transform());
      if (now.scale != rec.pose.scale) {
        MarkDirty(rec);
        continue;
      }
      rec.poseStamp = stamp;
      if (!(now == rec.pose)) {
        rec.pose = now;
        Teleport(rec, now.position, now.rotation);
        // Queries and events on the solids read their stored poses, which Bullet does not update
        // when it moves the body.
        RefreshAttachedPoses(rec);
      }
    }
    // Child colliders moved relative to the body.
    if (rec.ownShape && rec.ownShape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
      for (ColliderRecord* s : rec.solids) {
        Pose child = PoseOf(s->collider->transform());
        if (child.scale != s->pose.scale) {
          MarkDirty(rec);
          break;
        }
      }
    }
  }
}

// Expects rec.pose to be current, since solids on the body's own object copy it instead of asking
// their transform again.
void PhysicsWorld::Impl::RefreshAttachedPoses(BodyRecord& rec) {
  for (ColliderRecord* s : rec.solids)
    s->pose = (&s->collider->gameObject() == &rec.rb->gameObject()) ? rec.pose : PoseOf(s->collider->transform());
}

void PhysicsWorld::Impl::PrepareBodies() {
  for (auto& owned : bodies) {
    BodyRecord& rec = *owned;
    if (rec.dead || !rec.body) continue;
    btRigidBody& body = *rec.body;
    if (rec.rb->isKinematic_ && (rec.hasMovePosition || rec.hasMoveRotation)) {
      // The body meets what it touches where it stands and reaches its
      // target as the step ends, as a dynamic body does. Met at the target,
      // a body it pushes along would end every step a whole move inside it.
      // Bullet takes a kinematic body's velocity from its last pose to its
      // current one, so the last pose is put one move behind.
      const btTransform start = body.getWorldTransform();
      btTransform target = start;
      if (rec.hasMovePosition) target.setOrigin(ToBt(rec.movePosition));
      if (rec.hasMoveRotation) target.setRotation(ToBt(rec.moveRotation));
      const btQuaternion turn = target.getRotation() * start.getRotation().inverse();
      body.setInterpolationWorldTransform(
          btTransform(turn.inverse() * start.getRotation(), start.getOrigin() * 2 - target.getOrigin()));
      rec.moveTarget = target;
      Wake(rec);
    }
    if (rec.pendingForce != glm::vec3(0.0f) || rec.pendingTorque != glm::vec3(0.0f)) {
      Wake(rec);
      body.applyCentralForce(ToBt(rec.pendingForce));
      body.applyTorque(ToBt(rec.pendingTorque));
      rec.pendingForce = rec.pendingTorque = glm::vec3(0.0f);
    }
    rec.stepVelocity = ToGlm(body.getLinearVelocity());
  }
}

void PhysicsWorld::Impl::WriteBack() {
  for (auto& owned : bodies) {
    BodyRecord& rec = *owned;
    if (rec.dead || !rec.body || !rec.inWorld) continue;
    btRigidBody& body = *rec.body;
    Transform& t = rec.rb->transform();
    if (rec.rb->isKinematic_) {
      if (!rec.hasMovePosition && !rec.hasMoveRotation) continue;
      rec.hasMovePosition = rec.hasMoveRotation = false;
      body.setWorldTransform(rec.moveTarget);
      body.setInterpolationWorldTransform(rec.moveTarget);
    } else if (!body.isActive()) {
      continue;
    }
    const btTransform& pose = body.getWorldTransform();
    t.SetPosition(ToGlm(pose.getOrigin()));
    t.SetRotation(glm::normalize(ToGlm(pose.getRotation())));
    rec.pose = PoseOf(t);
    rec.poseStamp = t.PoseStamp();
    world->updateSingleAabb(&body);
    RefreshAttachedPoses(rec);
    // Triggers riding on the body follow it at once, for queries.
    for (ColliderRecord* trig : rec.triggers) {
      if (!trig->inWorld) continue;
      trig->pose = PoseOf(trig->collider->transform());
      trig->poseStamp = trig->collider->transform().PoseStamp();
      trig->object->setWorldTransform(ColliderWorldTransform(*trig));
      trig->object->setInterpolationWorldTransform(trig->object->getWorldTransform());
      world->updateSingleAabb(trig->object.get());
    }
  }
}

void PhysicsWorld::Impl::Step(float seconds) {
  if (std::abs(seconds - stepSeconds) > 1e-7f) {
    stepSeconds = seconds;
    for (auto& rec : bodies) ApplyBodySettings(*rec);
  }
  Flush();
  SyncTransforms();
  Flush();
  PrepareBodies();
  world->stepSimulation(seconds, 0);
  ++steps;
  WriteBack();
  UpdateParking();
  CollectContacts();
  DeliverEvents();
}

}  // namespace engine
