#pragma once
// The real level scene "MainGame" over a catalogue of the test's pictures,
// stepped headless at 60 Hz: what the autoplay bot and a player see.

#include <gtest/gtest.h>

#include <memory>

#include "app/scenes/main_game_scene.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/physics_world.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_system.h"
#include "game/levels/game_controller.h"
#include "game/levels/game_data_manager.h"
#include "game/levels/level_complete_flow.h"
#include "sdk/services/remote_config/remote_config_manager.h"
#include "support/frame_driver.h"

namespace app_testing {

// A fully opaque picture of width x height.
inline game::Picture SolidPicture(int width, int height) {
  game::Picture picture(width, height);
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) picture.SetPixel(x, y, {200, 90, 60, 255});
  return picture;
}

class LevelSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsoleEnabled(false);
    engine::Random::SetFixedSeed(1);
    driver_ = std::make_unique<testsupport::FrameDriver>();
    engine::TweenManager::Install();
    engine::TweenManager::KillAll();
    // The screens lay out and take taps as in the app.
    engine::UiSystem::Install();
    engine::UiSystem::Reset();
    engine::UiSystem::SetScreenSize(1080, 1920);
    engine::PhysicsWorld::Reset();
    app::RegisterMainGameScene();
  }
  void TearDown() override {
    engine::TweenManager::KillAll();
    engine::World::DestroyAll();
    game::LevelCompleteFlow::Uninstall();
    driver_.reset();
    engine::PhysicsWorld::Reset();
    engine::Log::SetConsoleEnabled(true);
  }

  // Appends a level with this picture to an emptied catalogue.
  game::PictureInfo& AddLevel(const game::Picture& picture, int maxArmLength = 0) {
    auto& catalogue = game::GameDataManager::Instance();
    if (!cataloguePrepared_) {
      catalogue.lstPic.clear();
      cataloguePrepared_ = true;
    }
    game::PictureInfo info;
    info.id = static_cast<int>(catalogue.lstPic.size());
    info.sprite = game::LevelSprite("levels/test_" + std::to_string(info.id) + ".png", picture);
    info.totalBlock = picture.OpaqueCount();
    info.maxArmLength = maxArmLength;
    catalogue.lstPic.push_back(info);
    return catalogue.lstPic.back();
  }

  game::GameController* Load() {
    engine::SceneManager::LoadSceneNow(game::GameController::kSceneName);
    driver_->Step();
    return game::GameController::Instance();
  }

  void Step(int frames = 1) { driver_->Step(frames); }
  bool StepUntil(const std::function<bool()>& done, double maxSeconds) { return driver_->StepUntil(done, maxSeconds); }

  std::unique_ptr<testsupport::FrameDriver> driver_;
  bool cataloguePrepared_ = false;
};

}  // namespace app_testing
