/*
 * Checks the level catalogue: looking levels up inside and outside the list, reading and writing
 * JSON, the authoring steps that fill in lengths, brick counts and boosters, and the fallback to
 * an empty catalogue when its data is absent or broken. Many tests build a GameDataManager of
 * their own and call it directly. Those about absent or broken data first put assets in place with
 * UseAssetsWith, then open a LogCapture and only then ask for Instance(), so that the load and its
 * log lines are seen.
 */
#include "game/levels/game_data_manager.h"

#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "support/picture_art.h"
#include "game/levels/level_catalogue_fixture.h"

namespace {

using game::BoosterType;
using game::GameDataManager;
using game::LevelSprite;
using game::PictureInfo;
using testing_support::SpriteFromArt;

class GameDataManagerTest : public testing_support::LevelCatalogueTest {};

// Values follow the index, so that a lookup hitting the wrong level shows: level 4 gets
// maxArmLength 4 and minLengthRequire 3 + 4 = 7.
GameDataManager CatalogueOf(int levels) {
  GameDataManager catalogue;
  for (int i = 0; i < levels; ++i) {
    PictureInfo info;
    info.sprite = LevelSprite("levels/" + std::to_string(i) + ".png");
    info.maxArmLength = i;
    info.minLengthRequire = 3 + i;
    catalogue.lstPic.push_back(info);
  }
  catalogue.defaultSprite = LevelSprite("levels/default.png");
  return catalogue;
}

TEST_F(GameDataManagerTest, LoadLevelSpriteGivesTheDefaultPictureOutsideTheList) {
  GameDataManager catalogue = CatalogueOf(40);
  EXPECT_EQ(catalogue.TotalLevel(), 40);
  // 0 and 39 are the ends of the list; 40 and -1 lie just past them. The default picture is
  // returned there, with no clamping to the nearest level.
  EXPECT_EQ(catalogue.LoadLevelSprite(0).Path(), "levels/0.png");
  EXPECT_EQ(catalogue.LoadLevelSprite(39).Path(), "levels/39.png");
  EXPECT_EQ(catalogue.LoadLevelSprite(40).Path(), "levels/default.png");
  EXPECT_EQ(catalogue.LoadLevelSprite(-1).Path(), "levels/default.png");
}

TEST_F(GameDataManagerTest, LengthsAreTheLevelsOwnAndTheTableDefaultsOutsideTheList) {
  GameDataManager catalogue = CatalogueOf(5);
  EXPECT_EQ(catalogue.GetMaxLength(4), 4);
  EXPECT_EQ(catalogue.MinLengthRequire(4), 7);
  EXPECT_EQ(catalogue.GetMaxLength(5), 0);
  EXPECT_EQ(catalogue.MinLengthRequire(-1), 3);
  // Unlike the lengths, the record itself has no default. Outside the list the pointer is null,
  // and a caller has to check it.
  EXPECT_EQ(catalogue.GetPictureInfo(5), nullptr);
}

TEST_F(GameDataManagerTest, LoadingNumbersTheLevelsAndOrdersReachSetsByColumn) {
  GameDataManager catalogue;
  catalogue.FromJson(nlohmann::json::parse(R"({
    "lstPic": [{"id": 7, "sprite": "levels/a.png"}, {"id": 7, "sprite": "levels/b.png"}, {"sprite": "levels/c.png"}],
    "cachePos": [{"key": 5, "lstPos": [[2, 0], [1, 5], [2, 1], [1, 3], [0, 9]]}]
  })"));
  ASSERT_EQ(catalogue.TotalLevel(), 3);
  // The ids in the text (7, 7 and none) are replaced by the position in the list, so repeated or
  // absent ids do no harm.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(catalogue.lstPic[i].id, i);
  const auto& reach = catalogue.cachePos.at(5).lstPos;
  // Only the column is compared, and positions in one column keep their order from the file: (1,
  // 5) stays ahead of (1, 3). An unstable sort, or one that also compared rows, would break this.
  const std::vector<glm::vec2> expected{{0, 9}, {1, 5}, {1, 3}, {2, 0}, {2, 1}};
  EXPECT_EQ(reach, expected);
}

TEST_F(GameDataManagerTest, AbsentFieldsTakeTheDefaultsOfALevel) {
  GameDataManager catalogue;
  catalogue.FromJson(nlohmann::json::parse(R"({"lstPic": [{"sprite": "levels/a.png"}]})"));
  const PictureInfo& info = catalogue.lstPic.at(0);
  EXPECT_EQ(info.minLengthRequire, 3);
  EXPECT_FLOAT_EQ(info.blockValue, 1);
  EXPECT_EQ(info.totalBlock, 0);
  EXPECT_EQ(info.maxArmLength, 0);
  EXPECT_TRUE(info.boosterPosition.empty());
  EXPECT_TRUE(info.starPopupInfos.empty());
}

TEST_F(GameDataManagerTest, WritingAndReadingBackKeepsEveryField) {
  GameDataManager catalogue;
  PictureInfo info;
  info.sprite = LevelSprite("levels/01_cherries.png");
  info.boosterPosition[BoosterType::Treadmill].lstPos = {{3, 4}};
  // The fractional column shows that positions are not rounded to whole cells on the way out or
  // back.
  info.boosterPosition[BoosterType::Size].lstPos = {{0, 1}, {2.5f, 7}};
  game::StarPopupInfo star;
  star.isContainReward = true;
  star.IdSkinCrusher = 2;
  star.Booster = BoosterType::Power;
  star.amount = 3;
  star.starBonus = game::StarBonus::TwoStar;
  info.starPopupInfos = {star};
  info.totalBlock = 12;
  info.minLengthRequire = 5;
  info.blockValue = 1.5f;
  info.maxArmLength = 2;
  catalogue.lstPic = {info};
  catalogue.isUseCombineMesh = false;
  catalogue.blockCombineValue = 4;
  catalogue.cachePos[6].lstPos = {{0, 0}, {1, 0}};
  catalogue.tempSprite = {LevelSprite("levels/new.png")};
  catalogue.targetLevelRandomBooster = {0};
  // This catalogue was filled in code rather than loaded, so the step that follows loading is run
  // by hand before the two are compared.
  catalogue.OnAfterDeserialize();

  GameDataManager read;
  read.FromJson(nlohmann::json::parse(catalogue.ToJson().dump()));
  // Equal JSON alone would miss a field that ToJson leaves out, since it would be absent on both
  // sides. The checks below therefore compare the structures too.
  EXPECT_EQ(read.ToJson(), catalogue.ToJson());
  const PictureInfo& back = read.lstPic.at(0);
  EXPECT_EQ(back.boosterPosition, info.boosterPosition);
  EXPECT_EQ(back.starPopupInfos, info.starPopupInfos);
  EXPECT_EQ(back.sprite, info.sprite);
}

TEST_F(GameDataManagerTest, ABlockSideBelowOneIsRefusedWithAWarning) {
  engine::LogCapture log;
  GameDataManager catalogue;
  catalogue.FromJson(nlohmann::json::parse(R"({"blockCombineValue": 0})"));
  // The side divides brick positions into blocks, so 0 cannot be used. The refused value leaves
  // the default of 8 in place.
  EXPECT_EQ(catalogue.blockCombineValue, 8);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "levels: blockCombineValue 0 is not above 0"));
}

TEST_F(GameDataManagerTest, AuthoringResetsLengthsAndPriceWeights) {
  GameDataManager catalogue = CatalogueOf(3);
  // Together with the minimum lengths 3, 4 and 5 from CatalogueOf, this gives both resets
  // something to change.
  catalogue.lstPic[1].blockValue = 4;
  catalogue.SetMinLength();
  catalogue.SetBlockValue();
  for (const PictureInfo& info : catalogue.lstPic) {
    EXPECT_EQ(info.minLengthRequire, 3);
    EXPECT_FLOAT_EQ(info.blockValue, 1);
  }
}

TEST_F(GameDataManagerTest, AddTempSpriteAppendsOnlyNewPicturesInOrder) {
  GameDataManager catalogue = CatalogueOf(2);
  // Two of these five are added: the first is already in the list, the third has no picture, and
  // the last repeats the second.
  catalogue.tempSprite = {LevelSprite("levels/1.png"), LevelSprite("levels/x.png"), LevelSprite(),
                          LevelSprite("levels/y.png"), LevelSprite("levels/x.png")};
  catalogue.AddTempSpriteToListPic();
  ASSERT_EQ(catalogue.TotalLevel(), 4);
  EXPECT_EQ(catalogue.lstPic[2].sprite.Path(), "levels/x.png");
  EXPECT_EQ(catalogue.lstPic[3].sprite.Path(), "levels/y.png");
  // A new entry takes its index as id, and the next line shows that it gets the standard minimum
  // length rather than one copied from a neighbour.
  EXPECT_EQ(catalogue.lstPic[3].id, 3);
  EXPECT_EQ(catalogue.lstPic[3].minLengthRequire, 3);

  // Adding a picture that the list already holds changes nothing, so the step can be repeated.
  catalogue.tempSprite = {LevelSprite("levels/0.png")};
  catalogue.AddTempSpriteToListPic();
  EXPECT_EQ(catalogue.TotalLevel(), 4);
}

TEST_F(GameDataManagerTest, TotalBlockCountsOnlyFullyOpaquePixels) {
  // A 3 × 2 picture whose (0, 0) and (2, 1) are bricks; (1, 0) has alpha 254.
  GameDataManager catalogue;
  PictureInfo info;
  info.sprite = SpriteFromArt("levels/tiny.png", {"..#",
                                                  "#o."});
  catalogue.lstPic = {info};
  catalogue.AssignTotalBlock();
  // The count is read from the list because lstPic holds a copy of `info`, and only that copy was
  // updated.
  EXPECT_EQ(catalogue.lstPic[0].totalBlock, 2);
  const std::vector<glm::vec2> bricks{{0, 0}, {2, 1}};
  EXPECT_EQ(info.sprite.GetPicture().OpaquePositions(), bricks);
}

TEST_F(GameDataManagerTest, BoostersAreTreadmillMultiplierAndPowerOrSizeOnBricksOnly) {
  // A ring with a hole, on a mostly empty canvas.
  LevelSprite ring = SpriteFromArt("levels/ring.png", {"......",
                                                       ".###..",
                                                       ".#.#..",
                                                       ".###..",
                                                       "......"});
  const game::Picture& picture = ring.GetPicture();
  std::set<BoosterType> thirdKinds;
  // The third kind is drawn at random, so many seeds are tried to see both outcomes. Only 8 of the
  // 30 pixels are bricks, so a draw that ignored the picture would soon land on a gap. Fixed seeds
  // keep the result the same on each run.
  for (std::uint32_t seed = 0; seed < 64; ++seed) {
    GameDataManager catalogue;
    catalogue.SetAuthoringSeed(seed);
    auto boosters = catalogue.RandomBooster(ring);
    ASSERT_EQ(boosters.size(), 3u);
    EXPECT_TRUE(boosters.count(BoosterType::Treadmill));
    EXPECT_TRUE(boosters.count(BoosterType::Multiplier));
    EXPECT_FALSE(boosters.count(BoosterType::Length));
    for (const auto& [kind, list] : boosters) {
      // Collects whatever is neither of the two fixed kinds. The check after the loop then shows
      // that both Power and Size turn up, and nothing else.
      if (kind != BoosterType::Treadmill && kind != BoosterType::Multiplier) thirdKinds.insert(kind);
      ASSERT_EQ(list.lstPos.size(), 1u);
      glm::vec2 p = list.lstPos[0];
      EXPECT_TRUE(picture.IsOpaque(static_cast<int>(p.x), static_cast<int>(p.y))) << p.x << "," << p.y;
    }
  }
  EXPECT_EQ(thirdKinds, (std::set<BoosterType>{BoosterType::Power, BoosterType::Size}));
}

TEST_F(GameDataManagerTest, SeededBoosterDrawsRepeatAndRedrawsOnlyTheTargets) {
  // Each call starts from the same seed and the same three pictures, so the two catalogues can
  // differ only if the draw depends on something besides the seed.
  auto build = [] {
    GameDataManager catalogue;
    catalogue.SetAuthoringSeed(7);
    for (int i = 0; i < 3; ++i) {
      PictureInfo info;
      info.sprite = SpriteFromArt("levels/" + std::to_string(i) + ".png", {"########", "########", "########"});
      catalogue.lstPic.push_back(info);
    }
    catalogue.RandomBoosterPosition();
    return catalogue;
  };
  GameDataManager a = build(), b = build();
  EXPECT_EQ(a.ToJson(), b.ToJson());

  auto before = a.lstPic;
  // Only 1 is a valid index among three levels; 9 and -1 have to be passed over.
  a.targetLevelRandomBooster = {1, 9, -1};
  bool changed = false;
  // A redraw may happen to pick the same positions again, so a few attempts are allowed before the
  // test calls the level unchanged.
  for (int attempt = 0; attempt < 4 && !changed; ++attempt) {
    a.RandomTargetBoosterLevel();
    changed = a.lstPic[1].boosterPosition != before[1].boosterPosition;
  }
  EXPECT_TRUE(changed);
  EXPECT_EQ(a.lstPic[0].boosterPosition, before[0].boosterPosition);
  EXPECT_EQ(a.lstPic[2].boosterPosition, before[2].boosterPosition);
}

TEST_F(GameDataManagerTest, APictureWithoutBricksGetsNoBoostersAndAWarning) {
  engine::LogCapture log;
  GameDataManager catalogue;
  // Neither character of this art makes a fully opaque pixel, so there is no brick to put a
  // booster on.
  auto boosters = catalogue.RandomBooster(SpriteFromArt("levels/empty.png", {"o.", ".."}));
  EXPECT_TRUE(boosters.empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "levels: levels/empty.png has no opaque pixel"));
}

TEST_F(GameDataManagerTest, RequiredLengthIsTheFirstCoveringKeyMinusFour) {
  LevelSprite sprite = SpriteFromArt("levels/l.png", {"#.",
                                                      "##"});
  GameDataManager catalogue;
  // With no reach sets at all the answer is 0, not a negative length.
  EXPECT_EQ(catalogue.GetRequireLength(sprite), 0);

  catalogue.cachePos[6].lstPos = {{0, 0}, {1, 0}};
  catalogue.cachePos[8].lstPos = {{0, 0}, {1, 0}, {0, 1}};
  catalogue.cachePos[10].lstPos = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  // The bricks are (0, 0), (1, 0) and (0, 1). Key 6 lacks (0, 1), key 8 completes them, and key 10
  // is not needed, so the answer is 8 - 4 = 4.
  EXPECT_EQ(catalogue.GetRequireLength(sprite), 4);

  catalogue.cachePos.erase(8);
  catalogue.cachePos.erase(10);
  catalogue.cachePos[12].lstPos = {{0, 1}};
  // Neither remaining set covers the picture alone. Reach adds up in key order: key 6 gives the
  // bottom row and key 12 the last brick, so the result is 12 - 4 = 8.
  EXPECT_EQ(catalogue.GetRequireLength(sprite), 8);

  catalogue.lstPic.push_back({});
  catalogue.lstPic[0].sprite = sprite;
  // Key 7 now completes the picture before key 12 is reached, giving 7 - 4 = 3. The order of
  // positions within the set does not matter.
  catalogue.cachePos[7].lstPos = {{1, 0}, {0, 0}, {0, 1}};
  catalogue.AssignRequireLength();
  EXPECT_EQ(catalogue.lstPic[0].maxArmLength, 3);
}

TEST_F(GameDataManagerTest, AMissingPictureFileGivesAnEmptyPictureAndOneLogLine) {
  engine::LogCapture log;
  LevelSprite sprite("levels/does-not-exist.png");
  LevelSprite copy = sprite;
  EXPECT_TRUE(sprite.GetPicture().Empty());
  EXPECT_TRUE(copy.GetPicture().Empty());
  // The copy was made before the first read, yet both reads together log once, so the failed load
  // is remembered across copies.
  EXPECT_EQ(log.Count("levels: cannot read level picture levels/does-not-exist.png"), 1);
}

TEST_F(GameDataManagerTest, AMissingCatalogueGivesAnEmptyOneWithALogLine) {
  // The assets hold a file of another name, so the catalogue's own file cannot be found.
  UseAssetsWith("SomethingElse.json", "{}");
  engine::LogCapture log;
  EXPECT_EQ(GameDataManager::Instance().TotalLevel(), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "levels: the level catalogue data/GameDataManager.json has no levels"));
}

// One broken data file: `name` becomes the test's suffix, `text` is the file's content, and
// `reason` is a piece of text the log has to contain.
struct BrokenCatalogue {
  const char* name;
  const char* text;
  const char* reason;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from LevelCatalogueTest.
class BrokenCatalogueTest : public testing_support::LevelCatalogueTest,
                            public ::testing::WithParamInterface<BrokenCatalogue> {};

TEST_P(BrokenCatalogueTest, FallsBackToAnEmptyCatalogueWithALogLine) {
  UseAssetsWith("GameDataManager.json", GetParam().text);
  engine::LogCapture log;
  GameDataManager& catalogue = GameDataManager::Instance();
  EXPECT_EQ(catalogue.TotalLevel(), 0);
  // Even an empty catalogue answers lookups: the default picture's path does not depend on the
  // data file, and lengths fall back as for a level outside the list.
  EXPECT_EQ(catalogue.LoadLevelSprite(0).Path(), "levels/default.png");
  EXPECT_EQ(catalogue.GetMaxLength(0), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "levels: the level catalogue data/GameDataManager.json has no levels"));
  EXPECT_TRUE(log.Contains(GetParam().reason));
}

// The cases go from unreadable text through wrong types to a well-formed object without levels.
// One bad entry discards the whole file: the unknown booster and the three-number position each
// sit beside a level, yet none may remain. The names end up in test names, so they must be unique
// and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, BrokenCatalogueTest,
    ::testing::Values(BrokenCatalogue{"NotJson", "{\"lstPic\": [", "resources: malformed JSON"},
                      BrokenCatalogue{"ListOfTheWrongKind", "{\"lstPic\": 5}", "has wrong values"},
                      BrokenCatalogue{"UnknownBooster",
                                      R"({"lstPic": [{"sprite": "a.png", "boosterPosition": {"Laser": [[0, 0]]}}]})",
                                      "unknown booster \"Laser\""},
                      BrokenCatalogue{"PositionOfTheWrongShape",
                                      R"({"cachePos": [{"key": 4, "lstPos": [[0, 0, 1]]}], "lstPic": [{}]})",
                                      "a position must be [column, row]"},
                      BrokenCatalogue{"Empty", "{}", "levels: the level catalogue"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
