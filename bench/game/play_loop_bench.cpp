// What a level costs to play: the autoplay bot plays a picture of about
// 1 000, 4 000 or 16 000 bricks with the largest saw in the real level
// scene, headless, and every frame (logic and physics, nothing drawn) is
// timed. Beside it runs a plain Bullet world holding the same bodies — the
// scenery's boxes, the belt moved the same way, a static box for every
// standing brick that has a collider, a dynamic box for every broken brick
// still in play, the saw's sphere — with the engine's shapes and settings
// (the broadphase margin is Bullet's process-wide one, so both worlds run
// with the engine's), stepped once per fixed step, so the ratio shows what
// the engine and the game add on top of the simulation. Its broken bricks
// take the engine's poses and velocities before each step (untimed), as
// the game's pushes and pulls would otherwise let the two scenes drift
// apart.
//
// Times are the thread's CPU time. The bot plays through the HUD as a player
// does; what it spends deciding and looking for controls is a player's, not
// the game's, so it is taken out of the frame and shown apart (bot_*, and
// frame_with_bot_* with it left in).
//
// Reported per size: bricks; build_ms (scene load with the pools, and the
// first frame with the wall build); heap_B_per_brick (the scene's heap over
// a one-brick scene's, per brick); frame_p50_us / frame_p99_us;
// physics_p50_us / physics_p99_us (the engine's physics step within the
// frame); bullet_p50_us / bullet_p99_us; ratio_p50 / ratio_p99;
// bot_p50_us / bot_p99_us; frame_with_bot_p50_us / frame_with_bot_p99_us /
// ratio_with_bot_p99; broken (bricks the bot broke in the measured frames);
// peak_bodies (most broken bricks in play); standing_colliders (standing
// bricks with a collider at the end).

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "app/autoplay_bot.h"
#include "app/scenes/main_game_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/platform/prefs.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_system.h"
#include "game/bricks/brick_field.h"
#include "game/bricks/brick_script.h"
#include "game/economy/upgrape_info.h"
#include "game/levels/game_controller.h"
#include "game/levels/game_data_manager.h"
#include "game/line/roller.h"
#include "game/saw/saw_script.h"
#include "game/state/playerprefs_manager.h"
#include "sdk/services/utilities/singleton.h"

namespace {

// Frames are timed in the thread's own CPU time: the machine is shared, and
// a frame's cost is the work it does, not the time others held the core.
struct Clock {
  using duration = std::chrono::nanoseconds;
  using time_point = std::chrono::time_point<Clock, duration>;
  static time_point now() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return time_point(duration(static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec));
  }
};
constexpr float kStep = 1.0f / 60.0f;
constexpr int kMeasuredFrames = 1800;  // 30 s of play

size_t HeapBytes() {
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5)];
}

// A round picture of about `bricks` pixels, two-toned like the level art.
game::Picture Disc(int bricks) {
  const int radius = static_cast<int>(std::lround(std::sqrt(static_cast<double>(bricks) / 3.14159265)));
  const int side = 2 * radius + 1;
  game::Picture picture(side, side);
  for (int x = 0; x < side; ++x)
    for (int y = 0; y < side; ++y) {
      int dx = x - radius, dy = y - radius;
      if (dx * dx + dy * dy > radius * radius) continue;
      bool ring = (dx * dx + dy * dy) * 4 > radius * radius * 3;
      picture.SetPixel(x, y, ring ? game::Color32{230, 80, 60, 255} : game::Color32{250, 200, 70, 255});
    }
  return picture;
}

// The bot stands in for a player's thumb: what it spends choosing its moves
// and looking for controls is not the game's, so it is timed apart.
class TimedBot : public app::AutoplayBot {
 public:
  static TimedBot* Create() {
    engine::GameObject* object = engine::GameObject::Create("AutoplayBot");
    engine::GameObject::DontDestroyOnLoad(object);
    return object->AddComponent<TimedBot>();
  }
  double micros = 0;  // spent in the bot since last read

 protected:
  void Update() override {
    auto t0 = Clock::now();
    AutoplayBot::Update();
    micros += Micros(Clock::now() - t0);
  }
};

// A fresh process-like state: empty world, store, singletons and physics.
void ResetWorld() {
  engine::World::DestroyAll();
  engine::Routines::StopAll();
  engine::TweenManager::KillAll();
  engine::Time::Reset();
  engine::SceneManager::Reset();
  engine::Prefs::OpenInMemory();
  sdk::SingletonRegistry::ResetAll();
  engine::PhysicsWorld::Reset();
  engine::Random::SetFixedSeed(1);
  app::RegisterMainGameScene();
}

// The only level of the catalogue: `picture`, with room to grow the arm.
void UseLevel(const game::Picture& picture) {
  auto& catalogue = game::GameDataManager::Instance();
  catalogue.lstPic.clear();
  game::PictureInfo info;
  info.id = 0;
  info.sprite = game::LevelSprite("levels/bench.png", picture);
  info.totalBlock = picture.OpaqueCount();
  info.maxArmLength = 16;
  catalogue.lstPic.push_back(info);
}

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
    for (auto& [key, brick] : controller.brickDic) {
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
      ahead.setOrigin(b.rest.getOrigin() + btVector3(speed * kStep, 0, 0));
      b.body->setInterpolationWorldTransform(ahead);
      b.body->setWorldTransform(b.rest);
    }
    world_.stepSimulation(kStep, 0);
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

// Heap of a freshly loaded level scene of `picture`, bytes.
size_t SceneHeap(const game::Picture& picture) {
  ResetWorld();
  UseLevel(picture);
  engine::MainLoop loop(std::make_unique<engine::HeadlessPlatform>(false), engine::LoopOptions{});
  size_t before = HeapBytes();
  engine::SceneManager::LoadSceneNow(game::GameController::kSceneName);
  loop.Step();
  size_t after = HeapBytes();
  engine::World::DestroyAll();
  return after > before ? after - before : 0;
}

void PlayLoop(benchmark::State& state) {
  const game::Picture picture = Disc(static_cast<int>(state.range(0)));
  const int bricks = picture.OpaqueCount();
  engine::Log::SetConsoleEnabled(false);
  for (auto _ : state) {
    game::Picture one(1, 1);
    one.SetPixel(0, 0, {255, 255, 255, 255});
    SceneHeap(one);  // the first load fills the process's caches
    const size_t baseHeap = SceneHeap(one);
    const size_t wallHeap = SceneHeap(picture);

    ResetWorld();
    UseLevel(picture);
    const int largest = static_cast<int>(game::UpgrapeInfo::Instance().additionalSize.size()) - 1;
    game::PlayerprefsManager::SetSawSizeLevel(largest);
    game::PlayerprefsManager::SetDollar(1e9f);
    engine::TweenManager::Install();
    // The bot plays through the HUD, as a player does: its taps need the UI.
    engine::UiSystem::Reset();
    engine::UiSystem::Install();
    engine::MainLoop loop(std::make_unique<engine::HeadlessPlatform>(false), engine::LoopOptions{});
    TimedBot* bot = TimedBot::Create();

    auto t0 = Clock::now();
    engine::SceneManager::LoadSceneNow(game::GameController::kSceneName);
    loop.Step();
    const double buildMs = Micros(Clock::now() - t0) / 1000.0;

    // Time the engine's physics step apart from the rest of the frame.
    double physicsMicros = 0;
    engine::PhysicsWorld::Get().SetAutoStep(false);
    int hook = engine::MainLoop::AddHook(engine::LoopPhase::Physics, [&physicsMicros] {
      auto p0 = Clock::now();
      engine::PhysicsWorld::Get().Step(engine::Time::FixedDeltaTime());
      physicsMicros += Micros(Clock::now() - p0);
    });
    game::GameController* controller = game::GameController::Instance();
    PlainWorld plain;
    plain.AddScenery(engine::World::FindObjectOfType<game::Roller>());
    std::vector<double> frames, steps, physics, botFrames, withBot;
    int brokenBefore = controller->breakBrick;
    for (int i = 0; i < kMeasuredFrames && bot->LevelsEnded() == 0; ++i) {
      physicsMicros = 0;
      bot->micros = 0;
      auto f0 = Clock::now();
      loop.Step();
      withBot.push_back(Micros(Clock::now() - f0));
      frames.push_back(withBot.back() - bot->micros);
      botFrames.push_back(bot->micros);
      physics.push_back(physicsMicros);
      plain.Sync(*controller);
      auto s0 = Clock::now();
      plain.Step();
      steps.push_back(Micros(Clock::now() - s0));
      plain.CountDynamic();
    }
    const int broken = controller->breakBrick - brokenBefore;
    engine::MainLoop::RemoveHook(hook);

    state.counters["bricks"] = bricks;
    state.counters["build_ms"] = buildMs;
    state.counters["heap_B_per_brick"] =
        static_cast<double>(wallHeap > baseHeap ? wallHeap - baseHeap : 0) / std::max(bricks - 1, 1);
    state.counters["frame_p50_us"] = Percentile(frames, 0.5);
    state.counters["frame_p99_us"] = Percentile(frames, 0.99);
    state.counters["bot_p50_us"] = Percentile(botFrames, 0.5);
    state.counters["bot_p99_us"] = Percentile(botFrames, 0.99);
    state.counters["frame_with_bot_p50_us"] = Percentile(withBot, 0.5);
    state.counters["frame_with_bot_p99_us"] = Percentile(withBot, 0.99);
    state.counters["ratio_with_bot_p99"] = Percentile(withBot, 0.99) / std::max(Percentile(steps, 0.99), 1e-3);
    state.counters["physics_p50_us"] = Percentile(physics, 0.5);
    state.counters["physics_p99_us"] = Percentile(physics, 0.99);
    state.counters["bullet_p50_us"] = Percentile(steps, 0.5);
    state.counters["bullet_p99_us"] = Percentile(steps, 0.99);
    state.counters["ratio_p50"] = Percentile(frames, 0.5) / std::max(Percentile(steps, 0.5), 1e-3);
    state.counters["ratio_p99"] = Percentile(frames, 0.99) / std::max(Percentile(steps, 0.99), 1e-3);
    state.counters["broken"] = broken;
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["peak_bodies"] = plain.PeakDynamic();
    state.counters["standing_colliders"] = controller->brickField->ColliderCount();
    engine::World::DestroyAll();
    engine::PhysicsWorld::Reset();
  }
  engine::Log::SetConsoleEnabled(true);
}

BENCHMARK(PlayLoop)->Arg(1000)->Arg(4000)->Arg(16000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
