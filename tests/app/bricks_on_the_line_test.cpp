// Broken bricks on the real level line: a fast cut along the wall's foot
// lands on the belt, rides it, and every brick is paid for at the magnet;
// none falls off and none is left on the line.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/bricks/brick_field.h"
#include "game/bricks/brick_script.h"
#include "game/line/magnet.h"
#include "game/saw/saw_script.h"
#include "level_scene_fixture.h"

namespace {

using game::BrickScript;

class BricksOnTheLine : public app_testing::LevelSceneTest {};

TEST_F(BricksOnTheLine, EveryBrickOfACutAlongTheWallsFootReachesTheMagnet) {
  AddLevel(app_testing::SolidPicture(30, 8));
  game::GameController* controller = Load();
  ASSERT_NE(controller, nullptr);
  Step(30);  // the level settles in
  auto* magnet = engine::World::FindObjectOfType<game::Magnet>();
  ASSERT_NE(magnet, nullptr);

  // The two lowest rows, broken at once as a fast cut with a large saw does.
  std::vector<BrickScript*> bricks;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < controller->brickField->Width(); ++x)
      if (BrickScript* brick = controller->brickField->Brick(x, y)) bricks.push_back(brick);
  const size_t cut = 60;
  ASSERT_EQ(bricks.size(), cut);
  const int before = magnet->crashedCount;
  for (BrickScript* brick : bricks) controller->sawScript()->Cut(brick->gameObject());

  auto onTheLine = [&] {
    return std::count_if(bricks.begin(), bricks.end(),
                         [](BrickScript* b) { return b->gameObject().ActiveInHierarchy(); });
  };
  EXPECT_TRUE(StepUntil([&] { return onTheLine() == 0; }, 30.0)) << onTheLine() << " bricks still on the line";
  EXPECT_EQ(magnet->crashedCount - before, static_cast<int>(cut)) << "collected; the others fell off the line";
}

}  // namespace
