// Broken bricks that have come to rest against each other stay apart: on the
// real level scene a fast cut breaks many neighbouring bricks at once, they
// pile on the belt and ride it, and no two of them that rest together are
// drawn inside each other. Solid bricks inside each other look broken.
//
// Two cubes that do not overlap have their centres at least an edge apart
// (0.94 of a brick here, less the size jitter); resting together, none may
// be closer than 0.8 of a brick. Each cut runs in several orders, since the
// order bricks break in is the order their bodies are made and solved in.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "game/bricks/brick_field.h"
#include "game/bricks/brick_script.h"
#include "game/saw/saw_script.h"
#include "level_scene_fixture.h"

namespace {

using game::BrickScript;

// A round picture of about `bricks` pixels, as the large levels are.
game::Picture Disc(int bricks) {
  const int radius = static_cast<int>(std::lround(std::sqrt(bricks / 3.14159265)));
  const int side = 2 * radius + 1;
  game::Picture picture(side, side);
  for (int x = 0; x < side; ++x)
    for (int y = 0; y < side; ++y)
      if ((x - radius) * (x - radius) + (y - radius) * (y - radius) <= radius * radius)
        picture.SetPixel(x, y, {220, 90, 60, 255});
  return picture;
}

enum class Shape { Band, Hole };
enum class Order { Nearest, BottomUp, TopDown, Shuffled };

struct Cut {
  const char* name;
  Shape shape;
  Order order;
  int bricks;
};

// The standing bricks a cut takes: the lowest ones along the wall's foot (a
// band that falls onto the belt) or those nearest the wall's middle (a hole
// whose bricks pile on the bricks below it), in the cut's order.
std::vector<BrickScript*> BricksOf(game::BrickField& field, const Cut& cut) {
  std::vector<glm::ivec2> cells;
  glm::vec3 centre(0.0f);
  field.ForEachStanding([&](int x, int y, const game::BrickCell& brick) {
    cells.emplace_back(x, y);
    centre += brick.position;
  });
  centre /= static_cast<float>(cells.size());
  auto rank = [&](const glm::ivec2& c) {
    const glm::vec3 p = field.At(c.x, c.y)->position;
    return cut.shape == Shape::Hole ? glm::length(p - centre) : p.y * 1000.0f + std::abs(p.x - centre.x);
  };
  std::sort(cells.begin(), cells.end(), [&](const glm::ivec2& a, const glm::ivec2& b) { return rank(a) < rank(b); });
  cells.resize(static_cast<size_t>(cut.bricks));
  auto byRow = [](const glm::ivec2& a, const glm::ivec2& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; };
  if (cut.order == Order::BottomUp) std::sort(cells.begin(), cells.end(), byRow);
  if (cut.order == Order::TopDown) std::sort(cells.rbegin(), cells.rend(), byRow);
  if (cut.order == Order::Shuffled) std::shuffle(cells.begin(), cells.end(), std::mt19937(7));
  std::vector<BrickScript*> bricks;
  for (const glm::ivec2& c : cells)
    if (BrickScript* brick = field.Brick(c.x, c.y)) bricks.push_back(brick);
  return bricks;
}

class BrokenBricksApart : public app_testing::LevelSceneTest {};

TEST_F(BrokenBricksApart, BricksRestingTogetherAfterAFastCutAreNeverInsideEachOther) {
  const std::vector<Cut> cuts = {
      {"band, nearest first", Shape::Band, Order::Nearest, 120},
      {"band, bottom row first", Shape::Band, Order::BottomUp, 120},
      {"band, top row first", Shape::Band, Order::TopDown, 120},
      {"band, shuffled", Shape::Band, Order::Shuffled, 120},
      {"wide band, nearest first", Shape::Band, Order::Nearest, 500},
      {"wide band, shuffled", Shape::Band, Order::Shuffled, 500},
      {"hole, nearest first", Shape::Hole, Order::Nearest, 120},
      {"hole, shuffled", Shape::Hole, Order::Shuffled, 120},
  };
  const game::Picture picture = Disc(16000);
  constexpr float kBrick = 0.1f;  // the level scene's brick size
  for (const Cut& cut : cuts) {
    SCOPED_TRACE(cut.name);
    TearDown();
    SetUp();
    cataloguePrepared_ = false;
    AddLevel(picture, 16);
    game::GameController* controller = Load();
    ASSERT_NE(controller, nullptr);
    Step(30);  // the level settles in
    // Broken in one frame, as the saw breaks them.
    const std::vector<BrickScript*> bricks = BricksOf(*controller->brickField, cut);
    ASSERT_EQ(bricks.size(), static_cast<size_t>(cut.bricks));
    for (BrickScript* brick : bricks) controller->sawScript()->Cut(brick->gameObject());

    float closest = 10.0f;  // of bricks at rest together, in bricks
    int restingPairs = 0;
    for (int frame = 1; frame <= 480; ++frame) {
      Step();
      if (frame < 60) continue;  // landing
      std::vector<BrickScript*> inPlay;
      for (BrickScript* b : bricks)
        if (b->gameObject().ActiveInHierarchy() && b->rb) inPlay.push_back(b);
      for (size_t i = 0; i < inPlay.size(); ++i)
        for (size_t j = i + 1; j < inPlay.size(); ++j) {
          engine::Rigidbody& a = *inPlay[i]->rb;
          engine::Rigidbody& b = *inPlay[j]->rb;
          const float apart = glm::length(a.Position() - b.Position()) / kBrick;
          if (apart > 1.5f) continue;
          const bool resting = glm::length(a.Velocity() - b.Velocity()) < 0.05f &&
                               glm::length(a.AngularVelocity()) < 0.5f && glm::length(b.AngularVelocity()) < 0.5f;
          if (!resting) continue;
          ++restingPairs;
          closest = std::min(closest, apart);
        }
    }
    EXPECT_GT(restingPairs, 0) << "no bricks came to rest together";
    EXPECT_GE(closest, 0.8f) << "centres of bricks resting together, in bricks";
  }
}

}  // namespace
