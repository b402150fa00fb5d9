#include "game/levels/wall_layout.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/levels/level_catalogue_fixture.h"

namespace {

using game::WallLayout;

class WallLayoutTest : public testing_support::LevelCatalogueTest {};

// Bricks of size 1 from (0, 0); the root one unit below brick (0, 0), in the
// wall's plane; segments of length 1 and a point-sized saw.
WallLayout UnitLayout() {
  WallLayout layout;
  layout.FromJson(nlohmann::json::parse(
      R"({"size": 1, "armRoot": [0, -1, 0], "segmentLength": 1, "baseSegmentCount": 1, "maxSegmentCount": 9,
          "sawRadius": 0})"));
  return layout;
}

TEST_F(WallLayoutTest, ABrickIsInReachWhenItsCubeComesWithinTheArmsLength) {
  WallLayout layout = UnitLayout();
  struct Case {
    int column, row, segments;
    bool reached;
  };
  // Brick (c, r) spans [c - 0.5, c + 0.5] × [r - 0.5, r + 0.5].
  const Case cases[] = {
      {0, 0, 1, true},    // lower face 0.5 away
      {0, 1, 1, false},   // 1.5 away
      {0, 1, 2, true},
      {0, 2, 2, false},   // 2.5 away
      {0, 2, 3, true},
      {3, 3, 4, false},   // corner (2.5, 2.5): √(2.5² + 3.5²) ≈ 4.30 away
      {3, 3, 5, true},
      {-2, 0, 1, false},  // corner (-1.5, -0.5): √(1.5² + 0.5²) ≈ 1.58 away
      {-2, 0, 2, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(layout.CanReach(c.column, c.row, c.segments), c.reached)
        << "brick " << c.column << "," << c.row << " with " << c.segments << " segments";
  }
}

TEST_F(WallLayoutTest, ReachCountsTheSawRadiusAndTheRootsDepth) {
  WallLayout layout;
  layout.FromJson(nlohmann::json::parse(
      R"({"size": 0.1, "armRoot": [0, -0.05, -0.3], "segmentLength": 0.2, "sawRadius": 0.1})"));
  EXPECT_FLOAT_EQ(layout.ReachOf(4), 0.9f);
  // Brick (0, 4): its nearest corner (0, 0.35, -0.05) is 0.4 above and 0.25
  // behind the root, about 0.47 away.
  EXPECT_FALSE(layout.CanReach(0, 4, 1));
  EXPECT_TRUE(layout.CanReach(0, 4, 2));
  // Asked to leave 0.04 of the reach to spare (the jitter of the level scene), it is not.
  layout.FromJson(nlohmann::json::parse(R"({"reachSpare": 0.04})"));
  EXPECT_FALSE(layout.CanReach(0, 4, 2));
  EXPECT_EQ(layout.BrickCentre(3, 4), glm::vec3(0.3f, 0.4f, 0.0f));
}

TEST_F(WallLayoutTest, TheSharedFileLoadsAndStartsTheArmWithFourSegments) {
  engine::LogCapture log;
  const WallLayout& layout = WallLayout::Instance();
  EXPECT_EQ(layout.baseSegmentCount, 4);
  EXPECT_GT(layout.maxSegmentCount, layout.baseSegmentCount);
  EXPECT_GT(layout.size, 0);
  EXPECT_TRUE(log.Lines().empty());
  // The built-in values are the shipped ones, so a missing file changes nothing.
  EXPECT_EQ(layout.ToJson(), WallLayout{}.ToJson());
}

TEST_F(WallLayoutTest, AnImpossibleLayoutKeepsTheBuiltInValuesWithALogLine) {
  const char* layouts[] = {
      R"({"size": 0.1, "baseSegmentCount": 6, "maxSegmentCount": 5})",
      // An arm of two billion segments would be built and its reach sets prepared one by one.
      R"({"size": 0.1, "segmentLength": 1e-30, "baseSegmentCount": 4, "maxSegmentCount": 2147483647})",
      R"({"size": 0.1, "baseSegmentCount": 65, "maxSegmentCount": 65})",
      R"({"armRoot": [1e300, 0, 0]})",
      R"({"armRoot": [0, "low", 0]})",
  };
  for (const char* layout : layouts) {
    SCOPED_TRACE(layout);
    sdk::SingletonRegistry::ResetAll();
    UseAssetsWith("WallLayout.json", layout);
    engine::LogCapture log;
    EXPECT_EQ(WallLayout::Instance().ToJson(), WallLayout{}.ToJson());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "data/WallLayout.json has wrong values"));
  }
}

}  // namespace
