/*
 * Gives a physics test its world, its time and its witnesses. SetUp clears the engine's global
 * state and builds a main loop, Frames steps it, and TearDown destroys the loop before clearing
 * the state again. Box and Floor place colliders, and a ContactRecorder added to an object turns
 * its callbacks into counters and text lines that the test reads between frames.
 */
#pragma once
// Shared set-up of the physics tests: a clean world, a headless main loop
// stepping at 60 Hz, and a component that records every contact callback.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/main_loop.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace engine::testing_physics {

// Counts callbacks by kind and remembers who the other side was.
class ContactRecorder : public Component {
 public:
  int enters = 0, stays = 0, exits = 0;
  int triggerEnters = 0, triggerStays = 0, triggerExits = 0;
  std::vector<std::string> log;
  Collision lastEnter;
  std::function<void(const Collision&)> onEnter;
  std::function<void(Collider&)> onTriggerEnter;
  // Outlives the recorder: "Self: enter Other" lines from every recorder.
  std::vector<std::string>* shared = nullptr;

  void Note(const std::string& what) {
    log.push_back(what);
    if (shared) shared->push_back(gameObject().Name() + ": " + what);
  }

  // The record is complete before onEnter runs, so a hook that destroys objects or adds bodies
  // can't lose it.
  void OnCollisionEnter(const Collision& c) override {
    ++enters;
    lastEnter = c;
    Note("enter " + c.gameObject().Name());
    if (onEnter) onEnter(c);
  }
  // Stays come back step after step, so they are left out of the recorder's own log and go only to
  // the shared one.
  void OnCollisionStay(const Collision& c) override {
    ++stays;
    if (shared) shared->push_back(gameObject().Name() + ": stay " + c.gameObject().Name());
  }
  void OnCollisionExit(const Collision& c) override {
    ++exits;
    Note("exit " + c.gameObject().Name());
  }
  void OnTriggerEnter(Collider& other) override {
    ++triggerEnters;
    Note("trigger-enter " + other.gameObject().Name());
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerStay(Collider& other) override { ++triggerStays; }
  void OnTriggerExit(Collider& other) override {
    ++triggerExits;
    Note("trigger-exit " + other.gameObject().Name());
  }
};

enum class BodyKind { Static, Kinematic, Dynamic };

class PhysicsTest : public ::testing::Test {
 protected:
  // Reads frameSeconds_ once, so a derived fixture has to set it in its constructor; a change made
  // in a test body has no effect on the loop.
  void SetUp() override {
    ResetAll();
    LoopOptions options;
    options.headlessFrameSeconds = frameSeconds_;
    loop_ = std::make_unique<MainLoop>(std::make_unique<HeadlessPlatform>(false), options);
  }
  void TearDown() override {
    loop_.reset();
    ResetAll();
  }
  static void ResetAll() {
    World::DestroyAll();
    Routines::StopAll();
    Time::Reset();
    SceneManager::Reset();
    PhysicsWorld::Reset();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) loop_->Step();
  }

  static GameObject* Box(const std::string& name, glm::vec3 position, glm::vec3 size, BodyKind kind,
                         bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    // A static box gets no Rigidbody at all, so looking one up on it gives null; the other two
    // kinds differ just in the kinematic flag.
    if (kind != BodyKind::Static) go->AddComponent<Rigidbody>()->SetIsKinematic(kind == BodyKind::Kinematic);
    return go;
  }

  // Centre -0.5 and height 1 put the top face at y = 0.
  static GameObject* Floor() { return Box("Floor", {0, -0.5f, 0}, {20, 1, 20}, BodyKind::Static); }

  double frameSeconds_ = 1.0 / 60.0;
  std::unique_ptr<MainLoop> loop_;
};

}  // namespace engine::testing_physics
