/*
 * Checks the grid of cells behind the wall: which bricks exist as objects with colliders, which
 * ones a sphere touches, and what happens under a cutter or after a break. At looks at a cell as
 * it is, while Brick also makes the object of an inner brick that has none yet, so the choice
 * between them matters when counting objects. The expected values come from counting cells or from
 * a second, independent structure filled with the same boxes. Positions are relative to
 * startPoint, the centre of cell (0, 0), with bricks 0.1 apart.
 */
#include "game/bricks/brick_field.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/static_grid.h"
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
  std::vector<engine::GameObject*> touched;
  void OnTriggerEnter(engine::Collider& other) override { touched.push_back(&other.gameObject()); }
};

// Of the 25 cells in a 5 x 5 wall the inner 3 x 3 are enclosed, which leaves 25 - 9 = 16 at the
// edge.
TEST_F(BrickFieldTest, OnlyBricksAtTheShapesEdgeGetCollidersWhenTheWallIsBuilt) {
  UsePicture(game_testing::SolidPicture(5, 5));
  GameController* controller = LoadLevel();
  BrickField* field = controller->brickField;
  EXPECT_EQ(field->StandingCount(), 25);
  EXPECT_EQ(field->ColliderCount(), 16);
  EXPECT_EQ(field->ObjectCount(), 16);
  // Inner bricks are cells only: no object, so no collider either.
  EXPECT_EQ(field->At(2, 2)->brick, nullptr);
  ASSERT_NE(field->At(0, 2)->brick, nullptr);
  EXPECT_NE(field->At(0, 2)->brick->boxCollider, nullptr);
  // Breaking the centre's neighbour makes the centre an edge brick.
  field->Brick(1, 1)->Hit();
  // The hole at (1, 1) touches the centre only at a corner, so diagonal neighbours count as
  // exposed too. The three inner bricks it uncovers are (2, 1), (1, 2) and (2, 2), which gives 16
  // + 3 = 19; the broken brick itself is no longer counted.
  ASSERT_NE(field->At(2, 2)->brick, nullptr);
  EXPECT_NE(field->At(2, 2)->brick->boxCollider, nullptr);
  EXPECT_EQ(field->StandingCount(), 24);
  EXPECT_EQ(field->ColliderCount(), 19) << "the edge's 16 and the three inner bricks beside the hole";
}

// The query walks the grid cells around the sphere; a tilted, jittered
// brick's box reaches past its cell, and must be found all the same. The
// bricks' objects, placed as the cells say, are the reference.
TEST_F(BrickFieldTest, ASphereQueryFindsExactlyTheBricksWhoseBoxesItTouches) {
  UsePicture(game_testing::PictureOf({"########",
                                      "###..###",
                                      "##....##",
                                      "########"}));
  GameController* controller = LoadLevel([](engine::Scene&, GameController& c) {
    // Large random turns, depth offsets and size changes make the boxes stick out of their cells,
    // which a query looking only at the cells under the sphere would miss.
    c.minOffsetRotation = glm::vec3(-30.0f);
    c.maxOffsetRotation = glm::vec3(30.0f);
    c.ZOffsetPosition = 0.03f;
    c.sizeOffset = 0.2f;
  });
  BrickField* field = controller->brickField;
  engine::StaticGrid reference(0.3f);
  for (int x = 0; x < field->Width(); ++x)
    for (int y = 0; y < field->Height(); ++y) {
      // Asking for every brick creates the objects of the inner ones as well, so the reference
      // holds the whole wall; empty cells give null and are skipped.
      BrickScript* brick = field->Brick(x, y);
      if (!brick) continue;
      const engine::Transform& t = brick->transform();
      const glm::mat3 r = glm::mat3_cast(t.Rotation());
      const glm::vec3 half = glm::abs(t.LossyScale()) * 0.5f;
      // The reference takes an upright box, so the turned brick is enclosed in one: each axis of
      // the rotation adds its absolute part times the half size. A half side of 0.05 turned 30
      // degrees about z reaches 0.05 * (0.866 + 0.5) = 0.068 in x and y.
      reference.Insert(static_cast<uint32_t>(y * field->Width() + x), t.Position(),
                       glm::abs(r[0]) * half.x + glm::abs(r[1]) * half.y + glm::abs(r[2]) * half.z);
    }
  // Among them are a sphere in the middle of the hole, one of radius 1 that takes in the whole
  // wall, one far away that must find nothing and one of radius zero.
  const struct {
    glm::vec3 offset;
    float radius;
  } spheres[] = {{{0.35f, 0.15f, 0.0f}, 0.02f},  {{0.35f, 0.15f, 0.0f}, 0.11f}, {{-0.08f, 0.1f, 0.0f}, 0.05f},
                 {{0.7f, 0.31f, 0.05f}, 0.04f}, {{0.0f, 0.0f, 0.0f}, 1.0f},   {{2.0f, 2.0f, 0.0f}, 0.1f},
                 {{0.2f, -0.1f, 0.0f}, 0.0f}};
  for (const auto& sphere : spheres) {
    const glm::vec3 centre = startPoint + sphere.offset;
    std::vector<uint32_t> ids;
    reference.QuerySphere(centre, sphere.radius, ids);
    std::vector<uint32_t> found;
    std::vector<glm::ivec2> cells;
    field->QuerySphere(centre, sphere.radius, cells);
    // The same numbering as in the reference, row by row: cell (3, 1) of this 8 wide wall is 11.
    // The lists are compared as they come, so their order has to agree too.
    for (const glm::ivec2& c : cells) found.push_back(static_cast<uint32_t>(c.y * field->Width() + c.x));
    EXPECT_EQ(found, ids) << "sphere at " << sphere.offset.x << ", " << sphere.offset.y << " r " << sphere.radius;
  }
}

// A brick gets its body when it is hit. The second check covers the whole world, so a body on some
// other object of the level would fail as well.
TEST_F(BrickFieldTest, StandingBricksHaveNoBodies) {
  UsePicture(game_testing::SolidPicture(6, 6));
  GameController* controller = LoadLevel();
  for (BrickScript* brick : engine::World::FindObjectsOfType<BrickScript>(true)) EXPECT_EQ(brick->rb, nullptr);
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
  // Kinematic, so gravity can't move the saw away from the place where the expected cells are
  // looked up.
  saw->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  auto* recorder = saw->AddComponent<TouchRecorder>();
  controller->brickField->collidersNearCutters = true;
  controller->brickField->AddCutter(sphere);

  std::vector<glm::ivec2> expected;
  controller->brickField->QuerySphere(saw->transform().Position(), 0.16f, expected);
  // Guards the test itself: with only a few cells under the saw, the comparison below would prove
  // little.
  ASSERT_GT(expected.size(), 4u);
  // A single step has to both give the inner bricks their colliders and report the touches; a
  // step's delay would let a moving saw pass bricks.
  Step();
  // Equal counts, together with finding each expected brick below, rule out extra touches and
  // repeated ones.
  EXPECT_EQ(recorder->touched.size(), expected.size());
  for (const glm::ivec2& cell : expected) {
    BrickScript* brick = controller->brickField->At(cell.x, cell.y)->brick;
    ASSERT_NE(brick, nullptr);
    EXPECT_NE(std::find(recorder->touched.begin(), recorder->touched.end(), &brick->gameObject()),
              recorder->touched.end());
  }
}

TEST_F(BrickFieldTest, ABrokenBrickLandsOnTheStandingBrickBelowIt) {
  UsePicture(game_testing::SolidPicture(1, 3));
  GameController* controller = LoadLevel();
  BrickScript* top = controller->brickField->Brick(0, 2);
  BrickScript* middle = controller->brickField->Brick(0, 1);
  // Take the middle out: the top brick falls onto the bottom one.
  middle->Hit();
  // The broken middle brick is a falling body by now; switched off, it can't come to rest between
  // the other two.
  middle->gameObject().SetActive(false);
  top->Hit();
  StepSeconds(1.5);
  float bottomY = controller->brickField->At(0, 0)->position.y;
  // The top brick starts two brick heights above the bottom one and must stop at one, 0.1 up. Had
  // it fallen through the standing brick, it would be lower.
  EXPECT_NEAR(top->transform().Position().y, bottomY + 0.1f, 0.02f);
}

}  // namespace
