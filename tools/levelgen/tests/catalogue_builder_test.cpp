/*
 * Checks the reach sets, the catalogue build and the plan reader on small pictures drawn as text.
 * UnitLayout makes distances easy to work out by hand, and PlanOf supplies a valid plan that the
 * tests then adjust. Expected numbers follow from one rule: a brick in row r of the column above
 * the root needs an arm of at least r + 0.5.
 */
#include "tools/levelgen/catalogue_builder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/pictures/reach_sets.h"
#include "tests/support/picture_art.h"

namespace {

using game::BoosterType;
using testing_support::SpriteFromArt;

// Bricks of size 1; the root below brick (0, 0); one-unit segments from 1 to 6.
game::WallLayout UnitLayout() {
  // A base of 4 and a maximum of 8 make 4 the first key of the reach sets and 8 the highest
  // possible one.
  game::WallLayout layout;
  layout.FromJson(nlohmann::json::parse(
      R"({"size": 1, "armRoot": [0, -1, 0], "segmentLength": 1, "baseSegmentCount": 4, "maxSegmentCount": 8,
          "sawRadius": 0})"));
  return layout;
}

// Goes through FromJson, so the tests get the same defaults and checks as a real plan. levels must
// be at least 1, since a plan without levels is refused and there would be nothing to return.
levelgen::LevelPlan PlanOf(int levels) {
  nlohmann::json json = {{"seed", 3}, {"defaultSprite", {{"name", "default"}, {"emoji", "1F9F1"}, {"size", 8}}}};
  for (int i = 0; i < levels; ++i) json["levels"].push_back({{"name", "l" + std::to_string(i)}, {"emoji", "2764"}, {"size", 8}});
  std::string error;
  auto plan = levelgen::LevelPlan::FromJson(json, &error);
  EXPECT_TRUE(plan) << error;
  return *plan;
}

TEST(ReachSets, ListTheBricksEachArmLengthReachesAndStopOnceAllAre) {
  game::WallLayout layout = UnitLayout();
  // A column of bricks straight above the root: brick (0, r)'s lower face is
  // r + 0.5 away.
  std::vector<glm::vec2> wall;
  for (int row = 0; row < 6; ++row) wall.emplace_back(0, row);
  auto sets = game::BuildReachSets(layout, wall);
  ASSERT_EQ(sets.size(), 3u) << "4, 5 and 6 segments; 6 already reaches the whole wall";
  // Four segments reach rows 0 to 3, whose lower faces are at 0.5 to 3.5; row 4 at 4.5 needs the
  // fifth segment.
  EXPECT_EQ(sets.at(4).lstPos.size(), 4u);
  EXPECT_EQ(sets.at(5).lstPos.size(), 5u);
  EXPECT_EQ(sets.at(6).lstPos, wall);
}

TEST(ReachSets, TheTestWallIsEveryPositionAnyPictureHasABrickIn) {
  game::Picture a = testing_support::PictureFromArt({"#.",
                                                     ".#"});
  game::Picture b = testing_support::PictureFromArt({"...",
                                                     "#.#"});
  // The last line of the art is row 0, so a gives (0, 1) and (1, 0), and b gives (0, 0) and (2,
  // 0). The union comes out sorted by x, then y.
  const std::vector<glm::vec2> expected{{0, 0}, {0, 1}, {1, 0}, {2, 0}};
  EXPECT_EQ(game::UnionOfBricks({&a, &b}), expected);
}

TEST(CatalogueBuilder, DerivesEveryFieldFromTheHandMadePictures) {
  levelgen::LevelPlan plan = PlanOf(3);
  // Level 1 counted from 0 is the ring, star 2, bucket skin 1 and no crusher skin. It is added
  // after FromJson, so the range check there doesn't see it.
  plan.skinRewards.push_back({1, 2, 1, 0});
  // 3 × 2 with two bricks; a ring with a hole; a 1 × 7 column that needs a
  // longer arm at its top.
  std::vector<game::LevelSprite> levels{
      SpriteFromArt("levels/01_l0.png", {"..#",
                                         "#.."}),
      SpriteFromArt("levels/02_l1.png", {"###",
                                         "#.#",
                                         "###"}),
      SpriteFromArt("levels/03_l2.png", {"#", "#", "#", "#", "#", "#", "#"}),
  };
  levelgen::BuiltCatalogue built = levelgen::BuildCatalogue(plan, UnitLayout(), levels,
                                                            SpriteFromArt("levels/default.png", {"#"}));
  const game::GameDataManager& catalogue = built.catalogue;
  ASSERT_EQ(catalogue.TotalLevel(), 3);
  EXPECT_TRUE(catalogue.tempSprite.empty());
  EXPECT_EQ(catalogue.defaultSprite.Path(), "levels/default.png");

  EXPECT_EQ(catalogue.lstPic[0].totalBlock, 2);
  // Three by three minus the hole.
  EXPECT_EQ(catalogue.lstPic[1].totalBlock, 8);
  EXPECT_EQ(catalogue.lstPic[2].totalBlock, 7);
  // Brick (0, 6)'s lower face is 6.5 from the root: seven segments.
  EXPECT_EQ(catalogue.lstPic[0].maxArmLength, 0);
  // Seven segments minus the base of four. The other picture checked here is within the base arm's
  // reach and has 0 to buy.
  EXPECT_EQ(catalogue.lstPic[2].maxArmLength, 3);
  // The sets stop at 7, although the layout allows 8, because 7 already reaches the whole wall.
  EXPECT_EQ(catalogue.cachePos.rbegin()->first, 7);

  for (const game::PictureInfo& info : catalogue.lstPic) {
    EXPECT_EQ(info.minLengthRequire, 3);
    EXPECT_FLOAT_EQ(info.blockValue, 1);
    ASSERT_EQ(info.boosterPosition.size(), 3u);
    for (const auto& [kind, list] : info.boosterPosition) {
      EXPECT_NE(kind, BoosterType::Length);
      for (const glm::vec2& p : list.lstPos) {
        // The ring's hole and the gaps in the first picture would show up here if a booster were
        // placed where there is no brick.
        EXPECT_TRUE(info.sprite.GetPicture().IsOpaque(static_cast<int>(p.x), static_cast<int>(p.y)));
      }
    }
    ASSERT_EQ(info.starPopupInfos.size(), 2u);
  }
  // Star 2 is entry 1. The same entry of level 0 must stay without a skin, which shows that the
  // reward went to its own level only.
  EXPECT_EQ(catalogue.lstPic[1].starPopupInfos[1].IdSkinBucket, 1);
  EXPECT_EQ(catalogue.lstPic[0].starPopupInfos[1].IdSkinBucket, 0);
  EXPECT_TRUE(built.warnings.empty());
}

TEST(CatalogueBuilder, TheSameInputsGiveTheSameTextWhichReadsBackAsTheCatalogue) {
  levelgen::LevelPlan plan = PlanOf(2);
  std::vector<game::LevelSprite> levels{SpriteFromArt("levels/01_l0.png", {"####", "####"}),
                                        SpriteFromArt("levels/02_l1.png", {"#..#", "####"})};
  game::LevelSprite fallback = SpriteFromArt("levels/default.png", {"#"});
  auto first = levelgen::BuildCatalogue(plan, UnitLayout(), levels, fallback);
  auto second = levelgen::BuildCatalogue(plan, UnitLayout(), levels, fallback);
  std::string text = levelgen::CatalogueText(first.catalogue);
  EXPECT_EQ(text, levelgen::CatalogueText(second.catalogue));

  // Parsed without exceptions so that broken text fails the assertion below and is printed.
  auto json = nlohmann::json::parse(text, nullptr, false);
  ASSERT_FALSE(json.is_discarded()) << text;
  game::GameDataManager read;
  read.FromJson(json);
  // Compares the JSON forms, so what was read has to write out the same fields as the catalogue it
  // came from.
  EXPECT_EQ(read.ToJson(), first.catalogue.ToJson());

  // PlanOf uses seed 3; everything else stays the same for the comparison.
  plan.seed = 4;
  EXPECT_NE(levelgen::CatalogueText(levelgen::BuildCatalogue(plan, UnitLayout(), levels, fallback).catalogue), text)
      << "the seed decides the booster bricks";
}

TEST(CatalogueBuilder, WarnsAboutALevelTheLongestArmCannotFullyReach) {
  levelgen::LevelPlan plan = PlanOf(1);
  // Ten bricks high: eight segments reach rows 0 to 7, while rows 8 and 9 are at 8.5 and 9.5. Two
  // bricks out of reach still give a single warning.
  std::vector<game::LevelSprite> levels{SpriteFromArt("levels/01_l0.png", {"#", "#", "#", "#", "#", "#", "#", "#", "#", "#"})};
  auto built = levelgen::BuildCatalogue(plan, UnitLayout(), levels, SpriteFromArt("levels/default.png", {"#"}));
  ASSERT_EQ(built.warnings.size(), 1u);
  EXPECT_NE(built.warnings[0].find("not fully in reach of a 8-segment arm"), std::string::npos);
  EXPECT_EQ(built.catalogue.lstPic[0].maxArmLength, 4) << "the last key, 8, minus four";
}

TEST(LevelPlan, RefusesPlansThatCannotBeBuilt) {
  struct Case {
    const char* json;
    const char* reason;
  };
  // Each plan breaks one rule, and reason is a piece of the message expected for it. For "XYZ"
  // that message comes from the standard library, since stoul throws before ReadPicture's own
  // check is reached.
  const Case cases[] = {
      {R"({"defaultSprite": {"name": "d", "emoji": "1F9F1", "size": 8}, "levels": []})", "no levels"},
      {R"({"defaultSprite": {"name": "d", "emoji": "XYZ", "size": 8}, "levels": [{"name": "a", "emoji": "2764", "size": 8}]})",
       "stoul"},
      {R"({"defaultSprite": {"name": "d", "emoji": "1F9F1", "size": 8}, "levels": [{"name": "../up", "emoji": "2764", "size": 8}]})",
       "picture name"},
      {R"({"defaultSprite": {"name": "d", "emoji": "1F9F1", "size": 8}, "levels": [{"name": "a", "emoji": "2764", "size": 8}, {"name": "a", "emoji": "2764", "size": 9}]})",
       "two levels are named a"},
      {R"({"defaultSprite": {"name": "d", "emoji": "1F9F1", "size": 8}, "levels": [{"name": "a", "emoji": "2764", "size": 8}], "skinRewards": [{"level": 3}]})",
       "skin reward"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(levelgen::LevelPlan::FromJson(nlohmann::json::parse(c.json), &error)) << c.json;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(LevelPlan, NamesLevelFilesByTheirNumberFromOne) {
  levelgen::LevelPlan plan = PlanOf(12);
  EXPECT_EQ(plan.AssetPath(0), "levels/01_l0.png");
  // The file number counts from 1 while PlanOf names its levels from 0, hence 12 beside l11.
  EXPECT_EQ(plan.AssetPath(11), "levels/12_l11.png");
}

}  // namespace
