#pragma once
// The level scene as the meta screens live in it: a level (a tiny picture
// per catalogue entry), the screen registry with a bare main menu and the
// notice, every meta screen, the skin controller with its machine mounts,
// and the camera rig. Rewarded videos come from the real ad policy over the
// simulated MAX network, watched to the end by the headless viewer (or not
// filled at all). Days pass on a device clock the test drives.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/date_time.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "game/bricks/brick_script.h"
#include "game/bricks/pool_manager.h"
#include "game/camera/camera_controller.h"
#include "game/levels/game_controller.h"
#include "game/levels/game_data_manager.h"
#include "game/skins/try_out_flow.h"
#include "game/state/playerprefs_manager.h"
#include "screens/daily/daily_reward_canvas_controller.h"
#include "screens/menu/main_canvas_controller.h"
#include "screens/meta/meta_screens.h"
#include "screens/notice/notify_canvas_controller.h"
#include "screens/registry/static_canvas_controller.h"
#include "screens/rewards/reward_popup_canvas.h"
#include "screens/rewards/reward_video_popup.h"
#include "screens/skins/shop_canvas_controller.h"
#include "screens/skins/unlock_controller.h"
#include "screens/tryout/try_out_pop_up_controller.h"
#include "sdk/ads/ads_policy_fixture.h"
#include "support/fake_device_clock.h"

namespace meta_testing {

using game::PlayerprefsManager;

class MetaTest : public adpolicy::AdsPolicyTest {
 protected:
  static constexpr int kLevels = 20;

  void SetUp() override {
    AdsPolicyTest::SetUp();
    engine::TweenManager::Install();
    engine::TweenManager::KillAll();
    engine::UiSystem::Install();
    engine::PhysicsWorld::Reset();
    screens::TryOutPopUpController::ResetStatics();
    screens::MainCanvasController::isShowPopup = false;
    clock_ = std::make_unique<testing_support::FakeDeviceClock>(engine::DateTime(2026, 3, 10, 9, 0, 0, 0, engine::DateTimeKind::Utc));
    UseTinyLevels();
    PlayerprefsManager::SetFirstOpenGame(1);
    // The real adapters over the simulated networks: quick to start and fill,
    // a rewarded video is watched to its end in 2 s.
    sdk::AdsController::SetAdapterFactory(nullptr);
    Network("maxapplovin", [this](auto& s) {
      s.fillRate = FillRate();
      s.startupDelaySeconds = 0.1;
      s.loadLatencySeconds = 0.2;
      s.rewardedSeconds = 2;
      s.interstitialSeconds = 1;
    });
    ApplyCappingConfig(
        "{\"data\":{\"AdsSet\":{\"0\":{\"adsIntersConfig\":{},\"firstDelay\":0,\"rewardDelay\":0,"
        "\"rewardInterDelay\":0,\"firstDelayType\":0}}},\"type\":0}");
    using F = sdk::AdType;
    Start({{sdk::MediationType::MaxApplovin, {F::rewarded_video, F::interstitial}}});
    if (FillRate() > 0) ASSERT_TRUE(Until([] { return sdk::AdsController::Instance().IsRewardedVideoAvailable(); }));
    else Seconds(1);
    engine::SceneManager::RegisterBuilder(game::GameController::kSceneName, [this](engine::Scene&) { Build(); });
  }

  void TearDown() override {
    engine::TweenManager::KillAll();
    engine::World::DestroyAll();
    engine::UiSystem::Reset();
    engine::PhysicsWorld::Reset();
    screens::TryOutPopUpController::ResetStatics();
    screens::MainCanvasController::isShowPopup = false;
    clock_.reset();
    AdsPolicyTest::TearDown();
  }

  // A new scene start (every level is one); runs the first frame.
  void StartScene() {
    engine::SceneManager::LoadSceneNow(game::GameController::kSceneName);
    Frames(2);
  }

  // Share of video requests the simulated network fills.
  virtual double FillRate() const { return 1.0; }

  // The application quits (the device reboots when asked) and starts again:
  // the process-wide state and the data assets are forgotten, the store and
  // the clock are kept.
  void RestartApplication(bool reboot = false) {
    engine::TweenManager::KillAll();
    engine::World::DestroyAll();
    if (reboot) clock_->QuitAndReboot(60);
    else clock_->Quit();
    screens::TryOutPopUpController::ResetStatics();
    screens::MainCanvasController::isShowPopup = false;
    engine::Prefs::Save();
    Restart();
    UseTinyLevels();
    sdk::AdsController::SetAdapterFactory(nullptr);
    using F = sdk::AdType;
    Start({{sdk::MediationType::MaxApplovin, {F::rewarded_video, F::interstitial}}});
    if (FillRate() > 0) ASSERT_TRUE(Until([] { return sdk::AdsController::Instance().IsRewardedVideoAvailable(); }));
  }

  // Waits until a video the screens asked for was watched and its reward handed out.
  void WatchVideo() {
    ASSERT_TRUE(Until([] { return sdk::AdsController::Instance().isShowing; }, 5)) << "no video was shown";
    ASSERT_TRUE(Until([] { return !sdk::AdsController::Instance().isShowing; }, 10));
    Seconds(0.5);
    ASSERT_TRUE(Until([] { return sdk::AdsController::Instance().IsRewardedVideoAvailable(); }, 10));
  }

  // Real time passes on the device.
  void PassDays(int days) { clock_->Pass(days * 86400.0); }

  // The object whose path ends with `path` ("DailyReward/ClaimButton").
  static engine::GameObject* FindPath(const std::string& path) {
    for (engine::Scene* scene : {&engine::World::ActiveScene(), &engine::World::PersistentScene()})
      for (engine::GameObject* root : scene->RootObjects()) {
        engine::GameObject* found = Walk(root, path);
        if (found) return found;
      }
    return nullptr;
  }
  // Presses the button at `path` (it must be showing and interactable).
  static void Press(const std::string& path) {
    engine::GameObject* object = FindPath(path);
    ASSERT_NE(object, nullptr) << path;
    ASSERT_TRUE(object->ActiveInHierarchy()) << path << " is hidden";
    auto* button = object->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << path;
    ASSERT_TRUE(button->IsInteractable()) << path << " is not interactable";
    button->Press();
  }
  static bool Showing(const std::string& path) {
    engine::GameObject* object = FindPath(path);
    return object && object->ActiveInHierarchy();
  }

  screens::StaticCanvasController* registry = nullptr;
  screens::MainCanvasController* menu = nullptr;
  screens::MetaScreens screens;
  screens::UnlockController* skins = nullptr;
  screens::NotifyCanvasController* notice = nullptr;
  engine::UiImage* dot = nullptr;
  game::GameController* level = nullptr;
  std::unique_ptr<testing_support::FakeDeviceClock> clock_;

 private:
  static engine::GameObject* Walk(engine::GameObject* object, const std::string& path) {
    const std::string& p = object->Path();
    if (p.size() >= path.size() && p.compare(p.size() - path.size(), path.size(), path) == 0 &&
        (p.size() == path.size() || p[p.size() - path.size() - 1] == '/'))
      return object;
    for (engine::Transform* child : object->transform().Children())
      if (engine::GameObject* found = Walk(&child->gameObject(), path)) return found;
    return nullptr;
  }

  static void UseTinyLevels() {
    auto& catalogue = game::GameDataManager::Instance();
    catalogue.lstPic.clear();
    game::Picture picture(2, 2);
    for (int x = 0; x < 2; ++x)
      for (int y = 0; y < 2; ++y) picture.SetPixel(x, y, {90, 160, 220, 255});
    for (int i = 0; i < kLevels; ++i) {
      game::PictureInfo info;
      info.id = i;
      info.sprite = game::LevelSprite("levels/test_picture.png", picture);
      info.totalBlock = picture.OpaqueCount();
      catalogue.lstPic.push_back(info);
    }
  }

  void Build() {
    engine::GameObject* pools = engine::GameObject::Create("PoolManager");
    auto* manager = pools->AddComponent<game::ObjectPoolPatternExample::PoolManager>();
    game::ObjectPoolPatternExample::PoolInfo bricks;
    bricks.poolName = "Brick";
    bricks.template_ = game::BrickTemplate(8);
    bricks.poolSize = 8;
    bricks.parent = &pools->transform();
    manager->poolInfo.push_back(bricks);
    engine::GameObject* start = engine::GameObject::Create("StartPoint");
    level = engine::GameObject::Create("GameController")->AddComponent<game::GameController>();
    level->startPoint = &start->transform();
    level->simpleMeshCombine = &engine::GameObject::Create("SimpleMeshCombine")->transform();

    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->AddComponent<game::CameraController>();

    skins = engine::GameObject::Create("Skins")->AddComponent<screens::UnlockController>();
    skins->bucketMount = &engine::GameObject::Create("SawHead")->transform();
    skins->crusherMount = &engine::GameObject::Create("CrusherMount")->transform();

    engine::Canvas* canvas = engine::UiFactory::CreateCanvas("MainCanvas");
    registry = engine::GameObject::Create("Registry")->AddComponent<screens::StaticCanvasController>();
    registry->canvas = canvas;
    menu = engine::GameObject::Create("MainMenu", &canvas->transform())->AddComponent<screens::MainCanvasController>();
    registry->mainCanvasController = menu;
    dot = engine::UiFactory::CreateImage("DailyDot", &menu->transform());
    menu->imageNotify = dot;
    menu->RewardBox = engine::GameObject::Create("RewardBoxWidget", &menu->transform());
    screens = screens::MetaScreens::Build(registry, menu);
    engine::GameObject* noticeObject = engine::GameObject::Create("Notice", &canvas->transform());
    notice = noticeObject->AddComponent<screens::NotifyCanvasController>();
    notice->text = engine::UiFactory::CreateText("Text", &noticeObject->transform(), "", 40);
    noticeObject->SetActive(false);
    registry->notifyCanvasController = notice;
  }
};

// The same scene where no network has a video to show.
class MetaNoVideoTest : public MetaTest {
 protected:
  double FillRate() const override { return 0.0; }
};

}  // namespace meta_testing
