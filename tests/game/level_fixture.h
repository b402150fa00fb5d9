/*
 * Gives each test a fresh world, tween state and physics world, and the helpers to put one picture
 * into play. A test picks its picture, and its threshold if it needs one, before LoadLevel, which
 * builds the scene from them and runs the first frame. After that the test moves time itself
 * through the Step helpers.
 */
#pragma once
// A level scene for the game's scenario tests: the "Brick" pool, a wall
// start point and the GameController, over a catalogue whose only level is
// the test's picture. Frames run headless at 60 Hz with physics.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/physics_world.h"
#include "engine/tween/tween_manager.h"
#include "game/bricks/brick_script.h"
#include "game/bricks/pool_manager.h"
#include "game/levels/game_controller.h"
#include "game/levels/game_data_manager.h"
#include "sdk/services/remote_config/remote_config_manager.h"
#include "sdk/vendors/firebase/firebase_remote_config.h"
#include "support/frame_driver.h"

namespace game_testing {

// Remote configuration that answers fixed values once Firebase is up.
class FixedRemoteConfig : public sdk::vendors::FirebaseRemoteConfig {
 public:
  explicit FixedRemoteConfig(std::map<std::string, std::string> values) : values_(std::move(values)) {}
  // The callbacks of this class run before the call returns, so no frames are needed for the
  // configuration to arrive.
  void SetDefaultsAsync(const sdk::vendors::ConfigDefaults&, std::function<void()> done) override {
    if (done) done();
  }
  void FetchAsync(double, std::function<void(const sdk::vendors::ConfigInfo&)> done) override { done(Info()); }
  // Answers false, but GetValue serves the values from the start, so nothing depends on an
  // activation.
  void ActivateAsync(std::function<void(bool)> done) override { done(false); }
  sdk::vendors::ConfigValue GetValue(std::string_view key) const override {
    auto it = values_.find(std::string(key));
    // An unknown key gets a default value without the RemoteValue mark, unlike the keys given by
    // the test.
    if (it == values_.end()) return {};
    return {it->second, sdk::vendors::ValueSource::RemoteValue};
  }
  sdk::vendors::ConfigInfo Info() const override { return {sdk::vendors::LastFetchStatus::Success, {}, {}}; }

 private:
  std::map<std::string, std::string> values_;
};

// A picture whose pixels are opaque where `rows` (top row first) has '#'.
inline game::Picture PictureOf(std::initializer_list<std::string> rows) {
  int height = static_cast<int>(rows.size());
  // The first row sets the width, so later rows must be at least as long. An empty list gives a 0
  // x 0 picture.
  int width = height ? static_cast<int>(rows.begin()->size()) : 0;
  game::Picture picture(width, height);
  // Rows are listed from the top but y grows upwards: with {"##.", "###"} the first row lands at y
  // = 1, leaving (2, 1) transparent.
  int y = height - 1;
  for (const std::string& row : rows) {
    for (int x = 0; x < width; ++x)
      if (row[static_cast<size_t>(x)] == '#') picture.SetPixel(x, y, {200, 80, 40, 255});
    --y;
  }
  return picture;
}

// A fully opaque picture of width x height.
inline game::Picture SolidPicture(int width, int height) {
  game::Picture picture(width, height);
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) picture.SetPixel(x, y, {90, 160, 220, 255});
  return picture;
}

class LevelTest : public ::testing::Test {
 protected:
  static constexpr int kBrickLayer = 8;

  void SetUp() override {
    engine::Log::SetConsoleEnabled(false);
    driver_ = std::make_unique<testsupport::FrameDriver>();
    engine::TweenManager::Install();
    engine::TweenManager::KillAll();
    engine::PhysicsWorld::Reset();
  }
  void TearDown() override {
    // Tweens go first, so that none is left to move an object that DestroyAll has just removed.
    engine::TweenManager::KillAll();
    engine::World::DestroyAll();
    driver_.reset();
    engine::PhysicsWorld::Reset();
    engine::Log::SetConsoleEnabled(true);
  }

  // The remote pass threshold, in percent.
  void SetPassThreshold(double percent) {
    // std::to_string writes plain decimals, so 85 is served as "85.000000".
    sdk::vendors::FirebaseRemoteConfig::SetInstance(std::make_unique<FixedRemoteConfig>(
        std::map<std::string, std::string>{{"pass_level_threshold", std::to_string(percent)}}));
    sdk::RemoteConfigManager::Current().isFirebaseInitialized = true;
  }

  // Makes the catalogue's only level this picture.
  game::PictureInfo& UsePicture(const game::Picture& picture) {
    auto& catalogue = game::GameDataManager::Instance();
    catalogue.lstPic.clear();
    game::PictureInfo info;
    info.id = 0;
    info.sprite = game::LevelSprite("levels/test_picture.png", picture);
    info.totalBlock = picture.OpaqueCount();
    catalogue.lstPic.push_back(info);
    // The reference points into the vector: it is good for edits before the load, but another
    // UsePicture or a resize of lstPic invalidates it.
    return catalogue.lstPic.back();
  }

  // Loads the level scene; `extra` adds to it. Runs one frame (the
  // controller's start sequence).
  game::GameController* LoadLevel(const std::function<void(engine::Scene&, game::GameController&)>& extra = {}) {
    // The builder stays registered and holds a copy of `extra`, so a reload by the game itself, as
    // in a restart, builds the same scene again.
    engine::SceneManager::RegisterBuilder(game::GameController::kSceneName, [this, extra](engine::Scene& scene) {
      engine::GameObject* pools = engine::GameObject::Create("PoolManager");
      auto* manager = pools->AddComponent<game::ObjectPoolPatternExample::PoolManager>();
      game::ObjectPoolPatternExample::PoolInfo bricks;
      bricks.poolName = "Brick";
      bricks.template_ = game::BrickTemplate(kBrickLayer);
      bricks.poolSize = 16;
      bricks.parent = &pools->transform();
      manager->poolInfo.push_back(bricks);
      engine::GameObject* start = engine::GameObject::Create("StartPoint");
      start->transform().SetPosition(startPoint);
      engine::GameObject* blocks = engine::GameObject::Create("SimpleMeshCombine");
      engine::GameObject* controllerObject = engine::GameObject::Create("GameController");
      auto* controller = controllerObject->AddComponent<game::GameController>();
      // These fields are filled in after AddComponent but before the first frame, when the start
      // sequence needs them.
      controller->startPoint = &start->transform();
      controller->simpleMeshCombine = &blocks->transform();
      controller->size = 0.1f;
      // Runs last, so `extra` finds the complete scene and can override the values set above.
      if (extra) extra(scene, *controller);
    });
    engine::SceneManager::LoadSceneNow(game::GameController::kSceneName);
    driver_->Step();
    return game::GameController::Instance();
  }

  void Step(int frames = 1) { driver_->Step(frames); }
  void StepSeconds(double seconds) { driver_->StepSeconds(seconds); }
  // Returns the driver's answer; the limit keeps a condition that never comes true from hanging
  // the test.
  bool StepUntil(const std::function<bool()>& done, double maxSeconds = 10.0) {
    return driver_->StepUntil(done, maxSeconds);
  }

  // Read when the scene is built, so a change takes effect at the next load.
  glm::vec3 startPoint{1.0f, 2.0f, 0.0f};
  std::unique_ptr<testsupport::FrameDriver> driver_;
};

}  // namespace game_testing
