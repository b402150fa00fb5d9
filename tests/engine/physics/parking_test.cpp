// Bodies that hold still are parked (held as fixed bodies, reported as
// sleeping) one by one, not only when their whole island rests; a parked
// body is let go when what it rests on goes, when something lands on it and
// when it is pushed.

#include <glm/gtc/quaternion.hpp>

#include "physics_fixture.h"

namespace engine::testing_physics {
namespace {

using Parking = PhysicsTest;

// Turns a kinematic body slowly about y, in place.
class Turner : public Component {
 public:
  float degreesPerSecond = 30.0f;
  void FixedUpdate() override {
    auto* rb = gameObject().GetComponent<Rigidbody>();
    rb->MoveRotation(rb->Rotation() * glm::angleAxis(glm::radians(degreesPerSecond * Time::DeltaTime()), glm::vec3(0, 1, 0)));
  }
};

Rigidbody* Body(GameObject* go) { return go->GetComponent<Rigidbody>(); }

TEST_F(Parking, BoxesFarFromAMovingBodyParkWhileTheOneTouchingItStaysAwake) {
  Floor();
  // A row of touching boxes; a kinematic ball turns against the first one.
  std::vector<GameObject*> row;
  for (int i = 0; i < 4; ++i) row.push_back(Box("Box" + std::to_string(i), {i * 1.0f, 0.5f, 0}, {1, 1, 1}, BodyKind::Dynamic));
  GameObject* ball = GameObject::Create("Ball");
  ball->transform().SetPosition({-1.0f, 0.5f, 0});
  ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
  ball->AddComponent<Rigidbody>()->SetIsKinematic(true);
  ball->AddComponent<Turner>();
  Frames(120);
  EXPECT_FALSE(Body(row[0])->IsSleeping());
  EXPECT_TRUE(Body(row[3])->IsSleeping());
  EXPECT_NEAR(row[3]->transform().Position().y, 0.5f, 0.02f);
}

TEST_F(Parking, AParkedStackFallsWhenItsSupportGoes) {
  Floor();
  GameObject* stand = Box("Stand", {0, 1.5f, 0}, {2, 1, 2}, BodyKind::Static);
  std::vector<GameObject*> stack;
  for (int i = 0; i < 3; ++i) stack.push_back(Box("Box" + std::to_string(i), {0, 2.5f + i, 0}, {1, 1, 1}, BodyKind::Dynamic));
  Frames(90);
  for (GameObject* box : stack) ASSERT_TRUE(Body(box)->IsSleeping()) << box->Name();
  stand->SetActive(false);
  Frames(40);
  for (int i = 0; i < 3; ++i) {
    EXPECT_LT(stack[i]->transform().Position().y, 1.5f + i) << stack[i]->Name();
    // Still a stack: each box rests on the one below, none passed through.
    if (i > 0) EXPECT_GT(stack[i]->transform().Position().y, stack[i - 1]->transform().Position().y + 0.9f);
  }
}

TEST_F(Parking, AParkedBoxStillFallsAfterTheLayerRulesChange) {
  GameObject* floor = Floor();
  GameObject* box = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, BodyKind::Dynamic);
  Frames(60);
  ASSERT_TRUE(Body(box)->IsSleeping());
  // Every pair is found anew at the next step.
  PhysicsWorld::Get().IgnoreLayerCollision(3, 4);
  Frames(60);
  floor->SetActive(false);
  Frames(30);
  EXPECT_LT(box->transform().Position().y, 0.0f);
}

TEST_F(Parking, ABoxLandingOnAParkedPileWakesTheBoxItHitsAndComesToRestOnTop) {
  Floor();
  GameObject* lower = Box("Lower", {0, 0.5f, 0}, {1, 1, 1}, BodyKind::Dynamic);
  GameObject* upper = Box("Upper", {0, 1.5f, 0}, {1, 1, 1}, BodyKind::Dynamic);
  Frames(90);
  ASSERT_TRUE(Body(upper)->IsSleeping());
  GameObject* falling = Box("Falling", {0.3f, 4.0f, 0}, {1, 1, 1}, BodyKind::Dynamic);
  bool upperWoke = false;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    upperWoke = upperWoke || !Body(upper)->IsSleeping();
  }
  EXPECT_TRUE(upperWoke);
  Frames(120);
  EXPECT_GT(falling->transform().Position().y, upper->transform().Position().y + 0.5f);
  EXPECT_GT(upper->transform().Position().y, lower->transform().Position().y + 0.9f);
  EXPECT_TRUE(Body(falling)->IsSleeping());
}

TEST_F(Parking, APushedParkedBoxMovesAtOnce) {
  Floor();
  GameObject* pushed = Box("Pushed", {0, 0.5f, 0}, {1, 1, 1}, BodyKind::Dynamic);
  GameObject* forced = Box("Forced", {3, 0.5f, 0}, {1, 1, 1}, BodyKind::Dynamic);
  Frames(90);
  ASSERT_TRUE(Body(pushed)->IsSleeping());
  ASSERT_TRUE(Body(forced)->IsSleeping());
  Body(pushed)->SetVelocity({2, 0, 0});
  Body(forced)->AddForce({0, 30, 0}, ForceMode::Acceleration);
  Frames(1);
  EXPECT_GT(pushed->transform().Position().x, 0.01f);
  EXPECT_GT(forced->transform().Position().y, 0.5f);
  EXPECT_FALSE(Body(forced)->IsSleeping());
}

}  // namespace
}  // namespace engine::testing_physics
