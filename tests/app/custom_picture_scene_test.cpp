// A picture handed over as the browser page does (its bytes and name) turns
// into the wall of the real level scene, screens and all.

#include <gtest/gtest.h>

#include "app/game_app.h"
#include "app/level_scene_fixture.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/levels/played_level.h"
#include "game/pictures/picture_level_maker.h"
#include "game/state/playerprefs_manager.h"

namespace {

class CustomPictureSceneTest : public app_testing::LevelSceneTest {
 protected:
  // The played level and the maker's status are reached through static calls, not through the
  // fixture, so both are put back before the base class tears down; otherwise a picture opened
  // here could carry over into the next test.
  void TearDown() override {
    game::PlayedLevel::BackToCatalogue();
    game::PictureLevelMaker::Reset();
    LevelSceneTest::TearDown();
  }

  // A missing object and an object without a Text both give "(none)", so a wrong path fails the
  // comparison with a readable value instead of crashing on null.
  std::string TextOf(const char* path) {
    engine::GameObject* object = engine::GameObject::Find(path);
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->GetText() : "(none)";
  }
};

TEST_F(CustomPictureSceneTest, ThePagesBytesBecomeTheWallAndItsNameTheMenuTitle) {
  for (int i = 0; i < 3; ++i) AddLevel(app_testing::SolidPicture(24, 20));
  game::PlayerprefsManager::SetLevel(2);
  ASSERT_NE(Load(), nullptr);

  game::Picture art(60, 30);
  for (int x = 0; x < 60; ++x)
    for (int y = 0; y < 30; ++y) art.SetPixel(x, y, x < 30 ? game::Color32{220, 40, 40, 255} : game::Color32{40, 40, 220, 255});
  const std::vector<std::uint8_t> png = game::EncodePng(art);
  brickmill_open_picture(png.data(), static_cast<int>(png.size()), "flag.png");

  // The controller is looked up again on each poll and may be null, since opening the picture can
  // replace the scene that Load() built.
  ASSERT_TRUE(StepUntil([] {
    game::GameController* controller = game::GameController::Instance();
    return controller && controller->levelSprite.Path() == "pictures/flag.png";
  }, 10));
  // The 60 by 30 picture keeps its 2:1 shape at 32 by 16, and with every pixel opaque that makes
  // 512 bricks.
  EXPECT_EQ(game::GameController::Instance()->totalBrick, 32 * 16);
  EXPECT_EQ(TextOf("MainMenu/LowerPanel/MenuColumn/LevelTitle"), "flag.png");
  EXPECT_EQ(game::PlayerprefsManager::Level(), 2);

  // Nothing usable from the page: a message, and the wall stays.
  brickmill_open_picture(nullptr, 0, nullptr);
  ASSERT_TRUE(StepUntil([] {
    return game::PictureLevelMaker::CurrentStatus().kind == game::PictureLevelMaker::Status::Kind::Failed;
  }, 5));
  // One more frame lets the status line on screen catch up with the failed status.
  Step();
  EXPECT_EQ(TextOf("PictureStatus/Line/Text"), "picture is not a PNG or JPEG picture.");
  EXPECT_EQ(game::GameController::Instance()->levelSprite.Path(), "pictures/flag.png");
}

}  // namespace
