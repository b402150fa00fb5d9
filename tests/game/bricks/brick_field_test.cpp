/*
 * Checks how the brick field keeps a wall cheap for physics while cutters and falling bricks still
 * find something to touch. Standing bricks carry no rigidbody, and a collider only where the shape
 * has an edge; breaking a brick exposes its neighbours, and a registered cutter gets colliders
 * under it in time for the same step. The tests load small solid pictures and look at the bricks
 * through the controller's brickDic.
 */
#include "game/bricks/brick_field.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/bricks/brick_script.h"
#include "game/level_fixture.h"

namespace {

using game::BrickField;
using game::BrickScript;
using game::GameController;

class BrickFieldTest : public game_testing::LevelTest {};

// A recorder of what a trigger sphere touches.
class TouchRecorder : public engine::Component {
 public:
  // Each enter adds an entry, so a brick entered twice would show up as a surplus in the size
  // check.
  std::vector<engine::GameObject*> touched;
  void OnTriggerEnter(engine::Collider& other) override { touched.push_back(&other.gameObject()); }
};

TEST_F(BrickFieldTest, OnlyBricksAtTheShapesEdgeGetCollidersWhenTheWallIsBuilt) {
  UsePicture(game_testing::SolidPicture(5, 5));
  GameController* controller = LoadLevel();
  BrickField* field = controller->brickField;
  EXPECT_EQ(field->StandingCount(), 25);
  // The inner 3 x 3 bricks are surrounded, which leaves 25 - 9 = 16 at the edge.
  EXPECT_EQ(field->ColliderCount(), 16);
  EXPECT_EQ(controller->brickDic.at({2, 2})->boxCollider, nullptr);
  EXPECT_NE(controller->brickDic.at({0, 2})->boxCollider, nullptr);
  // Breaking the centre's neighbour makes the centre an edge brick.
  controller->brickDic.at({1, 1})->Hit();
  // (1, 1) touches (2, 2) only at a corner, so a missing diagonal neighbour is enough to make a
  // brick an edge brick.
  EXPECT_NE(controller->brickDic.at({2, 2})->boxCollider, nullptr);
  EXPECT_EQ(field->StandingCount(), 24);
}

TEST_F(BrickFieldTest, StandingBricksHaveNoBodies) {
  UsePicture(game_testing::SolidPicture(6, 6));
  GameController* controller = LoadLevel();
  for (auto& [key, brick] : controller->brickDic) EXPECT_EQ(brick->rb, nullptr);
  EXPECT_EQ(static_cast<int>(engine::World::FindObjectsOfType<engine::Rigidbody>().size()), 0);
}

TEST_F(BrickFieldTest, ACutterTouchesEveryBrickUnderItInTheSameStep) {
  UsePicture(game_testing::SolidPicture(12, 12));
  GameController* controller = LoadLevel();
  engine::GameObject* saw = engine::GameObject::Create("Saw");
  // Over the wall's middle: all bricks there are interior, without colliders.
  saw->transform().SetPosition(startPoint + glm::vec3(0.55f, 0.55f, 0));
  auto* sphere = saw->AddComponent<engine::SphereCollider>();
  sphere->SetRadius(0.16f);
  sphere->SetIsTrigger(true);
  // Kinematic, so the saw stays where it was put and doesn't fall during the step.
  saw->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  auto* recorder = saw->AddComponent<TouchRecorder>();
  controller->brickField->collidersNearCutters = true;
  controller->brickField->AddCutter(sphere);

  std::vector<BrickScript*> expected;
  // The query runs before the step and gives the bricks under the saw; the size check below it
  // keeps the comparison from passing on an empty list.
  controller->brickField->QuerySphere(saw->transform().Position(), 0.16f, expected);
  ASSERT_GT(expected.size(), 4u);
  Step();
  EXPECT_EQ(recorder->touched.size(), expected.size());
  for (BrickScript* brick : expected)
    EXPECT_NE(std::find(recorder->touched.begin(), recorder->touched.end(), &brick->gameObject()),
              recorder->touched.end());
}

TEST_F(BrickFieldTest, ABrokenBrickLandsOnTheStandingBrickBelowIt) {
  UsePicture(game_testing::SolidPicture(1, 3));
  GameController* controller = LoadLevel();
  BrickScript* top = controller->brickDic.at({0, 2});
  BrickScript* middle = controller->brickDic.at({0, 1});
  // Take the middle out: the top brick falls onto the bottom one.
  middle->Hit();
  // The broken middle brick is switched off so that it can't lie between the two others.
  middle->gameObject().SetActive(false);
  top->Hit();
  StepSeconds(1.5);
  float bottomY = controller->brickDic.at({0, 0})->transform().Position().y;
  // A gap of 0.1 between the centres means the top brick rests directly on the bottom one.
  EXPECT_NEAR(top->transform().Position().y, bottomY + 0.1f, 0.02f);
}

}  // namespace
