// The catalogue and pictures in assets/ as the authoring tool wrote them.

#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/levels/game_data_manager.h"
#include "game/levels/level_catalogue_fixture.h"
#include "game/levels/wall_layout.h"

namespace {

using game::BoosterType;
using game::GameDataManager;
using game::PictureInfo;

class ShippedCatalogueTest : public testing_support::LevelCatalogueTest {};

TEST_F(ShippedCatalogueTest, LoadsAtLeastFortyLevelsWithoutComplaint) {
  // The capture opens before the catalogue is first fetched, because SetUp has just reset the
  // singletons and whatever the load logs has to land in it.
  engine::LogCapture log;
  const GameDataManager& catalogue = GameDataManager::Instance();
  EXPECT_GE(catalogue.TotalLevel(), 40);
  // Ids run from 0 without gaps in list order, so an id doubles as an index into lstPic; a
  // missing, repeated or moved entry fails here.
  for (int i = 0; i < catalogue.TotalLevel(); ++i) EXPECT_EQ(catalogue.lstPic[i].id, i);
  EXPECT_TRUE(catalogue.blockCombineValue > 0);
  EXPECT_FALSE(catalogue.defaultSprite.GetPicture().Empty());
  // With ids from 0, TotalLevel() is one past the last level, so this asks for a level that has no
  // entry and still expects a picture with something in it.
  EXPECT_FALSE(catalogue.LoadLevelSprite(catalogue.TotalLevel()).GetPicture().Empty());
  for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(ShippedCatalogueTest, EveryPictureExistsAndHasTheCataloguesBrickCount) {
  const GameDataManager& catalogue = GameDataManager::Instance();
  std::set<std::string> paths;
  for (const PictureInfo& info : catalogue.lstPic) {
    SCOPED_TRACE(info.sprite.Path());
    EXPECT_TRUE(engine::Resources::Exists(info.sprite.Path()));
    EXPECT_TRUE(paths.insert(info.sprite.Path()).second) << "listed twice";
    const game::Picture& picture = info.sprite.GetPicture();
    // The longer side decides: 10 by 16 passes, 10 by 15 is too small and 97 by 20 too large.
    EXPECT_GE(std::max(picture.Width(), picture.Height()), 16);
    EXPECT_LE(std::max(picture.Width(), picture.Height()), 96);
    EXPECT_GT(info.totalBlock, 0);
    EXPECT_EQ(picture.OpaqueCount(), info.totalBlock);
    // A pixel takes four bytes with alpha last, so the alpha bytes sit at 3, 7, 11 and so on. The
    // ASSERT ends the test at the first bad pixel instead of reporting thousands.
    for (size_t i = 3; i < picture.Pixels().size(); i += 4) {
      std::uint8_t alpha = picture.Pixels()[i];
      ASSERT_TRUE(alpha == 0 || alpha == 255) << "every pixel is a brick or empty";
    }
  }
}

TEST_F(ShippedCatalogueTest, EveryLevelHidesItsBoostersInBricksAndOffersTwoStarRewards) {
  const GameDataManager& catalogue = GameDataManager::Instance();
  for (const PictureInfo& info : catalogue.lstPic) {
    SCOPED_TRACE(info.sprite.Path());
    const game::Picture& picture = info.sprite.GetPicture();
    ASSERT_EQ(info.boosterPosition.size(), 3u);
    EXPECT_TRUE(info.boosterPosition.count(BoosterType::Treadmill));
    EXPECT_TRUE(info.boosterPosition.count(BoosterType::Multiplier));
    // Comparing the two counts acts as an exclusive or. Together with the size of 3 above, it
    // leaves Treadmill, Multiplier and one of Power or Size.
    EXPECT_TRUE(info.boosterPosition.count(BoosterType::Power) != info.boosterPosition.count(BoosterType::Size));
    for (const auto& [kind, list] : info.boosterPosition) {
      for (const glm::vec2& p : list.lstPos) EXPECT_TRUE(picture.IsOpaque(static_cast<int>(p.x), static_cast<int>(p.y)));
    }
    ASSERT_EQ(info.starPopupInfos.size(), 2u);
    EXPECT_EQ(info.starPopupInfos[0].starBonus, game::StarBonus::OneStar);
    EXPECT_EQ(info.starPopupInfos[1].starBonus, game::StarBonus::TwoStar);
  }
}

// The reach sets must say what the shared layout says, or the game's arm and
// the catalogue's arm lengths disagree (the tool was not rerun after the
// layout changed).
TEST_F(ShippedCatalogueTest, ReachSetsAndArmLengthsAgreeWithTheSharedWallLayout) {
  const GameDataManager& catalogue = GameDataManager::Instance();
  const game::WallLayout& layout = game::WallLayout::Instance();
  ASSERT_FALSE(catalogue.cachePos.empty());
  // The map is ordered by segment count, so its first key is the shortest arm and its last key the
  // longest.
  EXPECT_EQ(catalogue.cachePos.begin()->first, layout.baseSegmentCount);
  EXPECT_LE(catalogue.cachePos.rbegin()->first, layout.maxSegmentCount);

  // The union of the bricks of all pictures; the set drops cells that several pictures share.
  std::set<std::pair<int, int>> wall;
  for (const PictureInfo& info : catalogue.lstPic) {
    for (const glm::vec2& p : info.sprite.GetPicture().OpaquePositions()) wall.emplace(p.x, p.y);
  }
  for (const auto& [segments, reach] : catalogue.cachePos) {
    std::set<std::pair<int, int>> listed;
    for (const glm::vec2& p : reach.lstPos) listed.emplace(p.x, p.y);
    for (const auto& [x, y] : wall) {
      // Equality checks both directions: a reachable brick that is not listed fails, and so does a
      // listed brick that is out of reach.
      ASSERT_EQ(listed.count({x, y}) > 0, layout.CanReach(x, y, segments)) << segments << " segments, " << x << "," << y;
    }
  }
  for (const PictureInfo& info : catalogue.lstPic) {
    EXPECT_EQ(info.maxArmLength, catalogue.GetRequireLength(info.sprite)) << info.sprite.Path();
  }
  EXPECT_GE(catalogue.lstPic.front().maxArmLength, 1) << "the first level teaches buying an arm segment";
}

}  // namespace
