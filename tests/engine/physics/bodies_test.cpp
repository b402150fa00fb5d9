#include <algorithm>
#include <cmath>

#include "physics_fixture.h"

namespace engine::testing_physics {
namespace {

using Bodies = PhysicsTest;

// Drives a kinematic body along x at a constant speed with MovePosition.
class Pusher : public Component {
 public:
  float speed = 2.0f;  // units per second
  void FixedUpdate() override {
    auto* rb = gameObject().GetComponent<Rigidbody>();
    rb->MovePosition(rb->Position() + glm::vec3(speed * Time::DeltaTime(), 0, 0));
  }
};

// The conveyor trick: jump ahead, then move back within the same step, so
// the belt stays put but carries what rests on it at -right · speed.
class Belt : public Component {
 public:
  float speed = 1.5f;  // units per second
  void FixedUpdate() override {
    auto* rb = gameObject().GetComponent<Rigidbody>();
    glm::vec3 p = rb->Position();
    rb->SetPosition(p + transform().Right() * speed * Time::DeltaTime());
    rb->MovePosition(p);
  }
};

TEST_F(Bodies, AKinematicMovePositionPushesADynamicBoxAndReachesItsTarget) {
  GameObject* floor = Floor();
  floor->GetComponent<BoxCollider>()->SetMaterial({0.1f, 0.0f});
  GameObject* pusher = Box("Pusher", {-2, 0.5f, 0}, {1, 1, 2}, BodyKind::Kinematic);
  pusher->AddComponent<Pusher>();
  GameObject* box = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, BodyKind::Dynamic);
  auto* log = box->AddComponent<ContactRecorder>();

  Frames(60);  // the pusher moves from the first frame's step on: 60 steps of 1/60 s
  EXPECT_NEAR(pusher->transform().Position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(pusher->transform().Position().y, 0.5f, 1e-4f);
  EXPECT_GT(box->transform().Position().x, 0.9f);
  EXPECT_GE(log->enters, 2);  // the floor, then the pusher
  EXPECT_NE(std::find(log->log.begin(), log->log.end(), "enter Pusher"), log->log.end());
}

// Pushes its body along +x with a constant force every step.
class Thruster : public Component {
 public:
  float force = 40.0f;
  void FixedUpdate() override { gameObject().GetComponent<Rigidbody>()->AddForce({force, 0, 0}); }
};

TEST_F(Bodies, ABoxPressedAgainstAMovingKinematicBodyStaysOutsideIt) {
  // A box driven into the back of a kinematic body that moves away at
  // 3 units a second, as a brick the belt carries into the one riding ahead.
  // Met where the kinematic body was going to, the box would end every step
  // that step's move (0.05) inside it.
  GameObject* leader = Box("Leader", {0, 0, 0}, {1, 1, 1}, BodyKind::Kinematic);
  leader->AddComponent<Pusher>()->speed = 3.0f;
  GameObject* box = Box("Box", {-1.01f, 0, 0}, {1, 1, 1}, BodyKind::Dynamic);
  box->GetComponent<Rigidbody>()->SetUseGravity(false);
  box->GetComponent<Rigidbody>()->SetVelocity({3, 0, 0});
  box->AddComponent<Thruster>();
  float deepest = 0;
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    const float overlap = (box->transform().Position().x + 0.5f) - (leader->transform().Position().x - 0.5f);
    deepest = std::max(deepest, overlap);
  }
  EXPECT_NEAR(box->GetComponent<Rigidbody>()->Velocity().x, 3.0f, 0.1f) << "held back by the body ahead";
  EXPECT_LT(deepest, 0.01f) << "the box ended a step inside the body ahead";
}

TEST_F(Bodies, ABeltCarriesABoxRestingOnItAtCloseToTheBeltSpeed) {
  GameObject* belt = Box("Belt", {0, -0.25f, 0}, {30, 0.5f, 4}, BodyKind::Kinematic);
  auto* beltLogic = belt->AddComponent<Belt>();
  GameObject* box = Box("Box", {5, 0.5f, 0}, {1, 1, 1}, BodyKind::Dynamic);
  Frames(60);  // lands and picks up the belt's speed
  float start = box->transform().Position().x;
  Frames(60);
  float travelled = box->transform().Position().x - start;
  EXPECT_NEAR(travelled, -beltLogic->speed, 0.1f * beltLogic->speed);
  EXPECT_NEAR(box->GetComponent<Rigidbody>()->Velocity().x, -beltLogic->speed, 0.1f * beltLogic->speed);
  EXPECT_NEAR(belt->transform().Position().x, 0.0f, 1e-4f);
  EXPECT_FALSE(box->GetComponent<Rigidbody>()->IsSleeping());
}

TEST_F(Bodies, AKinematicBodyStaysInPlaceUntilMadeDynamicThenFalls) {
  GameObject* brick = Box("Brick", {0, 3, 0}, {1, 1, 1}, BodyKind::Kinematic);
  auto* rb = brick->GetComponent<Rigidbody>();
  Frames(30);
  EXPECT_EQ(brick->transform().Position(), glm::vec3(0, 3, 0));
  rb->SetIsKinematic(false);
  Frames(30);
  // Half a second of free fall from rest: about 1.2 units.
  EXPECT_NEAR(brick->transform().Position().y, 3.0f - 0.5f * 9.81f * 0.25f, 0.1f);
  EXPECT_LT(rb->Velocity().y, -4.0f);
}

TEST_F(Bodies, ForceModesChangeVelocityByTheirRules) {
  struct Case {
    ForceMode mode;
    float expectedVelocity;  // after one step with 4 units along x on a 2 kg body
  } cases[] = {
      {ForceMode::Force, 4.0f / 2.0f / 60.0f},
      {ForceMode::Acceleration, 4.0f / 60.0f},
      {ForceMode::Impulse, 4.0f / 2.0f},
      {ForceMode::VelocityChange, 4.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    GameObject* go = Box("Body", {0, 10, 0}, {1, 1, 1}, BodyKind::Dynamic);
    auto* rb = go->GetComponent<Rigidbody>();
    rb->SetMass(2);
    rb->SetUseGravity(false);
    Frames(1);
    rb->AddForce({4, 0, 0}, c.mode);
    Frames(1);
    EXPECT_NEAR(rb->Velocity().x, c.expectedVelocity, 1e-3f);
    GameObject::Destroy(go);
    Frames(1);
  }
}

TEST_F(Bodies, FrozenAxesAndDragHoldABodyBack) {
  GameObject* go = Box("Body", {0, 10, 0}, {1, 1, 1}, BodyKind::Dynamic);
  auto* rb = go->GetComponent<Rigidbody>();
  rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  rb->SetDrag(1.0f);
  rb->SetVelocity({6, 0, 0});
  rb->AddTorque({0, 0, 50}, ForceMode::Impulse);
  Frames(60);
  EXPECT_FLOAT_EQ(go->transform().Position().y, 10.0f);
  EXPECT_NEAR(glm::length(rb->AngularVelocity()), 0.0f, 1e-5f);
  // v /= 1 + drag·dt each step: after 60 steps 6 · (60/61)^60 ≈ 2.2.
  EXPECT_NEAR(rb->Velocity().x, 6.0f * std::pow(60.0f / 61.0f, 60.0f), 0.05f);
}

}  // namespace
}  // namespace engine::testing_physics
