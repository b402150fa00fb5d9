#pragma once
// A plain Bullet world that mirrors a level's bodies, for the benchmarks that
// weigh the engine's physics against Bullet alone: the scenery's boxes, the
// belt moved the same way, a static box for every standing brick that has a
// collider, a dynamic box for every broken brick still in play, the saw's
// sphere — with the engine's shapes and settings, single-threaded.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/bricks/brick_script.h"
#include "game/levels/game_controller.h"
#include "game/line/roller.h"
#include "game/saw/saw_script.h"

namespace bench {

// The level's fixed step.
inline constexpr float kPlainStep = 1.0f / 60.0f;

// The plain Bullet world that mirrors the level's bodies.
class PlainWorld {
 public:
  PlainWorld()
      : dispatcher_(&config_),
        world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.setForceUpdateAllAabbs(false);
  }
  ~PlainWorld() {
    for (auto& [key, body] : bricks_) Remove(body);
    for (Body& b : scenery_) Remove(b);
    Remove(saw_);
  }

  // The scene's boxes other than bricks: static ones, and kinematic ones
  // (the belt and the spill tray) that move the same way as the roller's.
  void AddScenery(game::Roller* roller) {
    roller_ = roller;
    for (engine::BoxCollider* box : engine::World::FindObjectsOfType<engine::BoxCollider>()) {
      engine::GameObject& go = box->gameObject();
      if (go.GetComponent<game::BrickScript>()) continue;
      engine::Rigidbody* rb = go.GetComponent<engine::Rigidbody>();
      Body body = MakeBox(*box, 0.0f, rb && rb->IsKinematic());
      if (box->IsTrigger()) body.body->setCollisionFlags(body.body->getCollisionFlags() |
                                                         btCollisionObject::CF_NO_CONTACT_RESPONSE);
      body.belt = roller && (rb == roller->rbRoller || rb == roller->rbGround);
      body.isGround = roller && rb == roller->rbGround;
      scenery_.push_back(std::move(body));
    }
  }

  // Notes what changed in the level since the last frame: new standing
  // colliders, bricks that broke, bricks that left play, the saw's sphere.
  // The changes are made to the world in Step, which is timed, as the
  // engine makes its own inside its step.
  void Sync(game::GameController& controller) {
    changes_.clear();
    // Standing bricks without an object have no collider to mirror.
    for (game::BrickScript* brick : engine::World::FindObjectsOfType<game::BrickScript>(true)) {
      auto it = bricks_.find(brick);
      const bool mirrored = it != bricks_.end() && it->second.body;
      if (brick->IsStanding()) {
        if (brick->boxCollider && !mirrored) changes_.push_back({brick, Change::AddStatic});
      } else if (!brick->gameObject().ActiveInHierarchy()) {
        if (mirrored) changes_.push_back({brick, Change::Remove});
      } else if (!mirrored || it->second.mass == 0) {
        changes_.push_back({brick, Change::Release});
      } else if (brick->rb) {
        Follow(*it->second.body, *brick->rb);
      }
    }
    hasSaw_ = false;
    if (game::SawScript* saw = controller.sawScript(); saw && saw->headCollder) {
      glm::vec3 s = glm::abs(saw->transform().LossyScale());
      sawRadius_ = saw->headCollder->Radius() * std::max({s.x, s.y, s.z});
      sawPosition_ = saw->transform().Position();
      hasSaw_ = true;
    }
  }

  // The noted changes, then one fixed step with the belt trick: put one step
  // ahead, moved back.
  void Step() {
    for (const Change& c : changes_) {
      auto it = bricks_.find(c.brick);
      switch (c.kind) {
        case Change::AddStatic:
          bricks_[c.brick] = MakeBrick(*c.brick, false);
          break;
        case Change::Remove:
          Remove(it->second);
          bricks_.erase(it);
          break;
        case Change::Release:
          // As the engine does, bricks resting on a box that goes are woken.
          if (it != bricks_.end()) RemoveAndWake(it->second);
          bricks_[c.brick] = MakeBrick(*c.brick, true);
          break;
      }
    }
    if (hasSaw_) {
      if (!saw_.body || std::abs(saw_.radius - sawRadius_) > 1e-4f) {
        Remove(saw_);
        saw_ = MakeSphere(sawRadius_);
      }
      btTransform t;
      t.setIdentity();
      t.setOrigin(btVector3(sawPosition_.x, sawPosition_.y, sawPosition_.z));
      saw_.body->setWorldTransform(t);
      saw_.body->setInterpolationWorldTransform(t);
    }
    for (Body& b : scenery_) {
      if (!b.belt) continue;
      float speed = b.isGround ? roller_->speedGroundDrag : roller_->speedRoller;
      btTransform ahead = b.rest;
      ahead.setOrigin(b.rest.getOrigin() + btVector3(speed * kPlainStep, 0, 0));
      b.body->setInterpolationWorldTransform(ahead);
      b.body->setWorldTransform(b.rest);
    }
    // Bullet's own two seconds of stillness before sleep (the engine sets its
    // shorter time process-wide); the broadphase margin stays the engine's.
    const btScalar engineSleep = gDeactivationTime;
    gDeactivationTime = btScalar(2.0);
    world_.stepSimulation(kPlainStep, 0);
    gDeactivationTime = engineSleep;
  }

  // The game pushes and pulls its bricks (the drum over the belt, the
  // magnet), which this world does not: each frame its bricks take the
  // engine's poses and velocities, so both worlds step the same scene.
  static void Follow(btRigidBody& body, const engine::Rigidbody& rb) {
    glm::quat q = rb.Rotation();
    glm::vec3 p = rb.Position(), v = rb.Velocity(), w = rb.AngularVelocity();
    btTransform t(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
    body.setWorldTransform(t);
    body.setInterpolationWorldTransform(t);
    body.setLinearVelocity(btVector3(v.x, v.y, v.z));
    body.setAngularVelocity(btVector3(w.x, w.y, w.z));
  }

  // Broken bricks in play now.
  void CountDynamic() {
    int dynamic = 0;
    for (auto& [brick, body] : bricks_) dynamic += body.mass > 0;
    peakDynamic_ = std::max(peakDynamic_, dynamic);
  }

  int PeakDynamic() const { return peakDynamic_; }

 private:
  struct Body {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> body;
    btTransform rest;
    float mass = 0;
    float radius = 0;
    bool belt = false;
    bool isGround = false;
  };

  static btTransform PoseOf(const engine::Transform& t, const glm::vec3& centre) {
    glm::quat q = t.Rotation();
    glm::vec3 p = t.TransformPoint(centre);
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
  }

  Body Make(std::unique_ptr<btCollisionShape> shape, const btTransform& pose, float mass, bool kinematic,
            bool add = true) {
    Body b;
    b.mass = mass;
    b.rest = pose;
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
    info.m_startWorldTransform = pose;
    info.m_friction = 0.6f;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setSleepingThresholds(0.05f, 0.1f);
    if (kinematic) {
      b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      b.body->setActivationState(DISABLE_DEACTIVATION);
    }
    b.shape = std::move(shape);
    if (add) world_.addRigidBody(b.body.get());
    return b;
  }

  static std::unique_ptr<btBoxShape> BoxShape(const glm::vec3& half) {
    auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    return box;
  }

  Body MakeBox(const engine::BoxCollider& c, float mass, bool kinematic) {
    glm::vec3 half = c.LocalHalfExtents() * glm::abs(c.transform().LossyScale());
    return Make(BoxShape(half), PoseOf(c.transform(), c.Center()), mass, kinematic);
  }

  Body MakeBrick(const game::BrickScript& brick, bool dynamic) {
    glm::vec3 half = glm::abs(brick.transform().LossyScale()) * brick.boxCollider->LocalHalfExtents();
    Body b = Make(BoxShape(half), PoseOf(brick.transform(), glm::vec3(0)), dynamic ? brick.mass : 0.0f, false);
    if (dynamic) {
      float smallest = std::min({half.x, half.y, half.z});
      b.body->setCcdMotionThreshold(smallest);
      b.body->setCcdSweptSphereRadius(smallest * 0.8f);
    }
    return b;
  }

  // The saw's trigger: it meets static boxes too (a plain kinematic body
  // would not), as a trigger must to see the bricks it touches.
  Body MakeSphere(float radius) {
    btTransform t;
    t.setIdentity();
    Body b = Make(std::make_unique<btSphereShape>(radius), t, 0.0f, true, false);
    b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    world_.addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.radius = radius;
    return b;
  }

  void RemoveAndWake(Body& b) {
    if (b.body) {
      btVector3 min, max;
      b.body->getCollisionShape()->getAabb(b.body->getWorldTransform(), min, max);
      min -= btVector3(0.05f, 0.05f, 0.05f);
      max += btVector3(0.05f, 0.05f, 0.05f);
      Waker waker;
      world_.getBroadphase()->aabbTest(min, max, waker);
    }
    Remove(b);
  }

  struct Waker : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      auto* body = btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject));
      if (body && !body->isStaticOrKinematicObject()) body->activate(true);
      return true;
    }
  };

  void Remove(Body& b) {
    if (b.body) world_.removeRigidBody(b.body.get());
    b.body.reset();
    b.shape.reset();
  }

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::vector<Body> scenery_;
  std::map<const game::BrickScript*, Body> bricks_;
  struct Change {
    const game::BrickScript* brick;
    enum Kind { AddStatic, Remove, Release } kind;
  };
  std::vector<Change> changes_;
  Body saw_;
  bool hasSaw_ = false;
  float sawRadius_ = 0;
  glm::vec3 sawPosition_{0.0f};
  game::Roller* roller_ = nullptr;
  int peakDynamic_ = 0;
};


}  // namespace bench
