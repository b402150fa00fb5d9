#include "game/bricks/wall_backing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/mesh.h"
#include "game/bricks/brick_field.h"
#include "game/bricks/brick_script.h"
#include "game/level_fixture.h"

namespace {

using game::BrickField;
using game::WallBacking;

class WallBackingTest : public game_testing::LevelTest {
 protected:
  static bool Covered(const std::vector<WallBacking::Strip>& strips, float x, float y) {
    for (const WallBacking::Strip& s : strips)
      if (x >= s.left && x <= s.right && y >= s.bottom && y <= s.top) return true;
    return false;
  }

  // The backing lies under every standing brick and every seam between two of
  // them, and nowhere beside the wall: not in an empty cell, nor at a brick's
  // side that faces one (where a shrunk or turned brick would leave it showing).
  static void ExpectBacksOnlyTheStandingBricks(const WallBacking& backing, const BrickField& field) {
    const std::vector<WallBacking::Strip> strips = backing.Strips();
    ASSERT_EQ(backing.BackingMesh()->VertexCount(), static_cast<int>(strips.size()) * 4);
    const float nearSide = 0.5f - WallBacking::kEdgeInset * 0.5f;
    for (int x = 0; x < field.Width(); ++x)
      for (int y = 0; y < field.Height(); ++y) {
        const std::string at = "cell (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        const float cx = static_cast<float>(x), cy = static_cast<float>(y);
        if (!field.IsStanding(x, y)) {
          EXPECT_FALSE(Covered(strips, cx, cy)) << at << " is empty";
          continue;
        }
        EXPECT_TRUE(Covered(strips, cx, cy)) << at;
        const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
        for (int side = 0; side < 4; ++side) {
          const bool neighbour = field.IsStanding(x + dx[side], y + dy[side]);
          // Along the seam with a standing neighbour; just inside a side that faces none.
          const float across = neighbour ? 0.5f : nearSide;
          for (float along : {-0.35f, 0.0f, 0.35f}) {
            const float px = cx + (dx[side] ? static_cast<float>(dx[side]) * across : along);
            const float py = cy + (dy[side] ? static_cast<float>(dy[side]) * across : along);
            EXPECT_EQ(Covered(strips, px, py), neighbour) << at << ", side " << side << " at " << px << ", " << py;
          }
        }
      }
  }
};

TEST_F(WallBackingTest, BacksTheSeamsOfTheStandingWallAndNothingBesideIt) {
  UsePicture(game_testing::PictureOf({
      "##..#",
      "#####",
      "#.###",
      "###..",
  }));
  game::GameController* controller = LoadLevel();
  ASSERT_NE(controller->Backing(), nullptr);
  ExpectBacksOnlyTheStandingBricks(*controller->Backing(), *controller->brickField);
}

TEST_F(WallBackingTest, ABrokenBrickTakesItsPieceAndTheEdgesAroundItStopInsideTheirBricks) {
  UsePicture(game_testing::SolidPicture(5, 4));
  game::GameController* controller = LoadLevel();
  BrickField& field = *controller->brickField;
  for (auto [x, y] : {std::pair{2, 1}, {2, 2}, {0, 3}}) field.Brick(x, y)->Hit();
  Step();
  ExpectBacksOnlyTheStandingBricks(*controller->Backing(), field);
}

}  // namespace
