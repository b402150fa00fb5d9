/*
 * Plays custom levels in place of the stored one and checks what each outcome leaves behind. A
 * custom level is set either directly through PlayedLevel or by PictureLevelMaker from a picture
 * file; the level scene then builds its wall from it. Winning, losing and restarting decide
 * whether it stays, while the player's stored level, stars and lose count must not move.
 */
#include "game/levels/played_level.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/events/event_dispatcher.h"
#include "game/bricks/brick_field.h"
#include "game/level_fixture.h"
#include "game/levels/wall_layout.h"
#include "game/pictures/picture_level_maker.h"
#include "game/pictures/picture_shelf.h"
#include "game/state/playerprefs_manager.h"
#include "support/temp_dir.h"

namespace {

using game::GameController;
using game::PlayedLevel;
using game::PlayerprefsManager;

// Gives the store values that differ from one another (level 4, progress 1, lose count 3), so a
// custom level that writes to any of them shows up in the checks.
class PlayedLevelTest : public game_testing::LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    // Pictures taken in by a test land in its own temporary folder, not in the player's.
    game::PictureShelf::SetFolder(dir_.path() / "pictures");
    UsePicture(game_testing::SolidPicture(2, 2));
    auto& catalogue = game::GameDataManager::Instance();
    // Level 4 is an index into this list, so it needs at least five entries; all six are the same
    // 2 x 2 picture.
    catalogue.lstPic.resize(6, catalogue.lstPic.front());
    PlayerprefsManager::SetLevel(4);
    PlayerprefsManager::SetProgress(1);
    PlayerprefsManager::SetLoseCount(3);
  }
  void TearDown() override {
    // The custom level, the maker and the shelf folder are reached through static calls and
    // outlive the fixture, so they are put back by hand before the next test.
    PlayedLevel::BackToCatalogue();
    game::PictureLevelMaker::Reset();
    game::PictureShelf::SetFolder({});
    LevelTest::TearDown();
  }
  testsupport::TempDir dir_;
};

TEST_F(PlayedLevelTest, ACustomWallPlaysInPlaceOfTheStoredLevelAndAWinLeavesTheStoreAlone) {
  game::Picture picture = game_testing::PictureOf({"###.",
                                                   "####",
                                                   ".###"});
  game::CustomLevel custom = game::MakeCustomLevel("mine.png", "pictures/mine.png", picture, game::WallLayout(), 4, 1u);
  PlayedLevel::PlayCustom(custom);
  GameController* controller = LoadLevel();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->totalBrick, 10) << "the custom wall, not the catalogue's 2 x 2";
  // Rows count upwards from the bottom: row 2 is the first line of the art, \"###.\", whose column
  // 3 is the gap. The bricks add up to 3 + 4 + 3 = 10.
  EXPECT_FALSE(controller->brickField->IsStanding(3, 2));
  EXPECT_EQ(game::GameDataManager::Instance().GetMaxLength(), custom.info.maxArmLength);

  PlayedLevel::SetProgress(2);
  EXPECT_EQ(PlayerprefsManager::Progress(), 1) << "a custom level's stars are its own";
  engine::LogCapture log;
  // All ten bricks count as broken before the win is posted.
  controller->breakBrick = 10;
  game::EventDispatcher::Instance()->PostEvent(game::EventID::WinLevel);
  EXPECT_EQ(PlayerprefsManager::Level(), 4);
  EXPECT_EQ(PlayerprefsManager::Progress(), 1);
  EXPECT_EQ(PlayerprefsManager::LoseCount(), 3);
  EXPECT_TRUE(log.Contains("level: stage end 5 custom win"));
  EXPECT_TRUE(PlayedLevel::IsCustom()) << "the level-complete flow still sees it";

  // Only the restart after a win drops the custom level. The steps let the scene load again, and
  // the controller is then fetched anew because the old pointer belongs to the scene that was
  // replaced.
  controller->Restart();
  Step(2);
  EXPECT_FALSE(PlayedLevel::IsCustom());
  ASSERT_NE(GameController::Instance(), nullptr);
  EXPECT_EQ(GameController::Instance()->totalBrick, 4) << "back to the stored level";
}

TEST_F(PlayedLevelTest, ALostCustomLevelIsPlayedAgainWithTheStarsItReached) {
  game::CustomLevel custom =
      game::MakeCustomLevel("mine.png", "pictures/mine.png", game_testing::SolidPicture(3, 3), game::WallLayout(), 4, 1u);
  PlayedLevel::PlayCustom(custom);
  GameController* controller = LoadLevel();
  PlayedLevel::SetProgress(1);
  game::EventDispatcher::Instance()->PostEvent(game::EventID::LoseLevel);
  // Still the 3 from SetUp: a lost custom level is not counted.
  EXPECT_EQ(PlayerprefsManager::LoseCount(), 3);
  controller->Restart();
  Step(2);
  ASSERT_TRUE(PlayedLevel::IsCustom());
  EXPECT_EQ(PlayedLevel::Progress(), 1);
  EXPECT_EQ(GameController::Instance()->totalBrick, 9);
}

TEST_F(PlayedLevelTest, ADroppedFileBecomesTheNextWallAndAMissingOneLeavesAMessage) {
  LoadLevel();
  game::Picture art(40, 30);
  // A yellow disc of radius 12 around (20, 15) on blue: (31, 15) gives 121 < 144 and is inside,
  // (32, 15) gives 144 and is not.
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 30; ++y)
      art.SetPixel(x, y, (x - 20) * (x - 20) + (y - 15) * (y - 15) < 144 ? game::Color32{250, 200, 30, 255}
                                                                        : game::Color32{40, 90, 200, 255});
  const std::vector<std::uint8_t> png = game::EncodePng(art);
  const auto file = dir_.Write("sun.png", std::string(png.begin(), png.end()));

  using Kind = game::PictureLevelMaker::Status::Kind;
  game::PictureLevelMaker::OpenFile(dir_.path() / "nothing.png");
  game::PictureLevelMaker::Update();
  EXPECT_EQ(game::PictureLevelMaker::CurrentStatus().kind, Kind::Failed);
  EXPECT_EQ(game::PictureLevelMaker::CurrentStatus().text, "nothing.png can't be opened: there is no such file.");
  EXPECT_FALSE(PlayedLevel::IsCustom());

  game::PictureLevelMaker::OpenFile(file);
  std::vector<std::string> lines;
  // Each Update moves the work on, and a status text is kept only when it differs from the last
  // one. The limit of 20 frames ends the loop if the level never arrives.
  for (int frame = 0; frame < 20 && !PlayedLevel::IsCustom(); ++frame) {
    game::PictureLevelMaker::Update();
    if (lines.empty() || lines.back() != game::PictureLevelMaker::CurrentStatus().text)
      lines.push_back(game::PictureLevelMaker::CurrentStatus().text);
  }
  ASSERT_TRUE(PlayedLevel::IsCustom());
  EXPECT_EQ(lines.front(), "Building a wall of sun.png: checking the file (1/6)");
  EXPECT_GE(lines.size(), 6u) << "a line for every step";
  EXPECT_EQ(game::PictureLevelMaker::CurrentStatus().kind, Kind::Ready);
  Step(2);
  GameController* reloaded = GameController::Instance();
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(reloaded->levelSprite.Path(), "pictures/sun.png");
  EXPECT_EQ(reloaded->totalBrick, PlayedLevel::Custom()->info.totalBlock);
  EXPECT_GT(reloaded->totalBrick, 500) << "a 32-brick-wide wall, the least a custom picture gets";
  // The one entry is sun.png; the file that could not be opened left nothing on the shelf.
  ASSERT_EQ(game::PictureShelf::List().size(), 1u);
  EXPECT_EQ(game::PictureShelf::List().front().name, "sun.png");
  EXPECT_EQ(PlayerprefsManager::Level(), 4);
}

}  // namespace
