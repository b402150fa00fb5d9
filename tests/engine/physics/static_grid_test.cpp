#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/static_grid.h"

namespace engine {
namespace {

TEST(StaticGrid, QuerySphereFindsExactlyTheTouchingBoxesOnce) {
  StaticGrid grid(0.1f);
  // A 10 × 10 wall of 0.1 bricks in the z = 0 plane, ids row by row.
  for (uint32_t row = 0; row < 10; ++row)
    for (uint32_t col = 0; col < 10; ++col)
      grid.Insert(row * 10 + col, {0.05f + 0.1f * col, 0.05f + 0.1f * row, 0}, {0.05f, 0.05f, 0.05f});
  ASSERT_EQ(grid.Count(), 100u);

  std::vector<uint32_t> found;
  // Centred on the corner shared by bricks 44, 45, 54, 55.
  EXPECT_EQ(grid.QuerySphere({0.5f, 0.5f, 0}, 0.04f, found), 4);
  EXPECT_EQ(found, (std::vector<uint32_t>{44, 45, 54, 55}));

  found.clear();
  // In front of the wall: only reaches it within the radius.
  EXPECT_EQ(grid.QuerySphere({0.55f, 0.55f, 0.2f}, 0.1f, found), 0);
  EXPECT_EQ(grid.QuerySphere({0.55f, 0.55f, 0.2f}, 0.155f, found), 1);
  EXPECT_EQ(found, std::vector<uint32_t>{55});
}

TEST(StaticGrid, RemovedAndMovedBoxesAreNoLongerFoundWhereTheyWere) {
  StaticGrid grid(1.0f);
  // A box wider than a cell sits in several cells.
  grid.Insert(7, {0, 0, 0}, {1.5f, 0.5f, 0.5f});
  grid.Insert(8, {5, 0, 0}, {0.5f, 0.5f, 0.5f});
  std::vector<uint32_t> found;
  EXPECT_EQ(grid.QuerySphere({-1.2f, 0, 0}, 0.1f, found), 1);
  EXPECT_TRUE(grid.Remove(7));
  EXPECT_FALSE(grid.Remove(7));
  EXPECT_FALSE(grid.Contains(7));
  found.clear();
  EXPECT_EQ(grid.QuerySphere({-1.2f, 0, 0}, 0.1f, found), 0);
  EXPECT_EQ(grid.QuerySphere({1.2f, 0, 0}, 0.1f, found), 0);

  grid.Insert(8, {-3, 0, 0}, {0.5f, 0.5f, 0.5f});
  EXPECT_EQ(grid.Count(), 1u);
  EXPECT_EQ(grid.QuerySphere({5, 0, 0}, 0.2f, found), 0);
  EXPECT_EQ(grid.QuerySphere({-3, 0, 0}, 0.2f, found), 1);
  // Negative coordinates land in their own cells.
  EXPECT_EQ(found, std::vector<uint32_t>{8});
}

}  // namespace
}  // namespace engine
