#pragma once
// A level scene with the play loop's screens (HUD, upgrade panel, booster
// slots and offer, level-complete and star popups) over the real ad policy,
// whose one network (MAX) is simulated with a fill rate the test chooses.
// Frames run headless at 60 Hz; taps go through the UI system by the
// controls' names, as a player's would.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/platform/clock.h"
#include "engine/platform/main_thread_dispatcher.h"
#include "engine/platform/network.h"
#include "engine/platform/prefs.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "game/events/event_dispatcher.h"
#include "game/hud/gameplay_canvas_builder.h"
#include "game/hud/gameplay_canvas_controller.h"
#include "game/hud/screen_links.h"
#include "game/level_fixture.h"
#include "game/state/playerprefs_manager.h"
#include "screens/complete/complete_canvas_controller.h"
#include "screens/complete/level_end_screens.h"
#include "screens/complete/star_popup_canvas.h"
#include "screens/play/play_loop_screens.h"
#include "screens/startup/fade_panel.h"
#include "sdk/ads/ad_screen_config.h"
#include "sdk/ads/ads_analytics.h"
#include "sdk/ads/ads_config_manager.h"
#include "sdk/ads/ads_controller.h"
#include "sdk/ads/ads_environment.h"
#include "sdk/ads/ads_replace_config.h"
#include "sdk/ads/ads_setting.h"
#include "sdk/ads/amazon_instance.h"
#include "sdk/ads/open_ads_controller.h"
#include "sdk/services/remote_config/remote_config_manager.h"
#include "sdk/services/startup/sdk_data_assets.h"
#include "sdk/services/stored_state/player_data_model.h"
#include "sdk/services/stored_state/quorbel_player_prefs.h"
#include "sdk/vendors/adsim/ad_overlay_presenter.h"
#include "sdk/vendors/adsim/ad_sim_settings.h"
#include "sdk/vendors/adsim/ad_view_registry.h"
#include "sdk/vendors/adsim/sim_device.h"
#include "sdk/vendors/amazon/aps.h"
#include "sdk/vendors/applovin/max_sdk.h"
#include "sdk/vendors/firebase/firebase_remote_config.h"
#include "sdk/vendors/googleads/mobile_ads.h"
#include "sdk/vendors/googleads/user_messaging_platform.h"
#include "sdk/vendors/vendor_settings.h"
#include "support/wall_bricks.h"

namespace playloop {

// Remote values by key; other keys answer the registered defaults.
class Remote : public sdk::vendors::FirebaseRemoteConfig {
 public:
  explicit Remote(std::map<std::string, std::string, std::less<>>* values) : values_(values) {}
  void SetDefaultsAsync(const sdk::vendors::ConfigDefaults&, std::function<void()> done) override {
    if (done) done();
  }
  void FetchAsync(double, std::function<void(const sdk::vendors::ConfigInfo&)> done) override { done(Info()); }
  void ActivateAsync(std::function<void(bool)> done) override { done(false); }
  sdk::vendors::ConfigValue GetValue(std::string_view key) const override {
    if (auto it = values_->find(key); it != values_->end())
      return sdk::vendors::ConfigValue(it->second, sdk::vendors::ValueSource::RemoteValue);
    for (const auto& [k, v] : sdk::RemoteConfigManager::Current().defaults)
      if (k == key) return sdk::vendors::ConfigValue::FromDefault(v);
    return {};
  }
  sdk::vendors::ConfigInfo Info() const override { return {}; }

 private:
  std::map<std::string, std::string, std::less<>>* values_;
};

class PlayLoopTest : public game_testing::LevelTest {
 protected:
  using P = game::PlayerprefsManager;

  void SetUp() override {
    LevelTest::SetUp();
    PrepareAds();
    engine::UiSystem::Install();
    engine::UiSystem::Reset();
    engine::UiSystem::SetScreenSize(1080, 1920);
    remote["pass_level_threshold"] = "80";
    remote["level_show_rate_us"] = "4";
    remote["inter_star_popup_first_show_level"] = "0";
    sdk::vendors::FirebaseRemoteConfig::SetInstance(std::make_unique<Remote>(&remote));
    sdk::RemoteConfigManager::SetDefaultParam();
    sdk::RemoteConfigManager::Current().isFirebaseInitialized = true;
  }
  void TearDown() override {
    screens::UnlinkHudFromScreens();
    engine::World::DestroyAll();
    engine::Screen::Reset();
    engine::Clock::ResetForTests();
    sdk::vendors::AdSimSettings::Reset();
    sdk::vendors::VendorSettings::Set({});
    LevelTest::TearDown();
  }

  // Default vendor settings and ad simulation, the screen and the clock as at
  // start, the ad units of a test build, the network up.
  static void PrepareAds() {
    sdk::vendors::VendorSettings::Set({});
    sdk::vendors::AdSimSettings::Reset();
    engine::Screen::Reset();
    engine::Clock::ResetForTests();
    auto& units = sdk::SDKDataAssets::Instance();
    units.MaxSdkKey = "test-max-key";
    units.MAXRewardedAdUnitId = "max-rewarded-1";
    units.MAXInterstitialAdUnitId = "max-inter-1";
    engine::Network::SetReachable(true);
  }

  // Starts the ad policy over a simulated MAX that fills this share of its
  // requests; short ads keep the tests quick. With a fill, waits until a
  // rewarded video is ready.
  void StartAds(double fillRate) {
    auto settings = sdk::vendors::AdSimSettings::Current();
    auto max = settings.Network("maxapplovin");
    max.fillRate = fillRate;
    max.startupDelaySeconds = 0;
    max.loadLatencySeconds = 0.2;
    max.interstitialSeconds = 0.5;
    max.rewardedSeconds = 1.0;
    settings.networks["maxapplovin"] = max;
    settings.amazon.bidLatencySeconds = 0;
    sdk::vendors::AdSimSettings::Set(settings);
    // No capping: an interstitial may show at every position at once.
    engine::Prefs::SetString("inter_data_config",
                             "{\"data\":{\"AdsSet\":{\"0\":{\"adsIntersConfig\":{},\"firstDelay\":0,\"rewardDelay\":0,"
                             "\"rewardInterDelay\":0,\"firstDelayType\":0}}},\"type\":0}");
    sdk::AdsConfigManager::Instance().LoadAudienceDataFromServer();
    engine::MainThreadDispatcher::RunPending();
    using F = sdk::AdType;
    sdk::AdsSetting& setting = sdk::AdsSetting::Instance();
    setting.mediationFormat2.mediationFormats = {};
    setting.mediationFormat2.mediationFormats.Set(sdk::MediationType::MaxApplovin, {F::rewarded_video, F::interstitial});
    setting.mediationList = setting.mediationFormat2.mediationFormats.Keys();
    sdk::AdsController& ads = sdk::AdsController::Instance();
    ads.requireConsent = false;
    ads.InitAllAdsNetwork();
    ASSERT_TRUE(StepUntil([&] { return ads.CheckAllSdkInitialized(); }, 5));
    if (fillRate > 0) ASSERT_TRUE(StepUntil([&] { return ads.IsRewardedVideoAvailable(); }, 5));
  }

  // A level of `width` x `height` bricks with star bonuses, loaded with the
  // play loop's screens. `firstStart`: the game's very first start goes
  // straight into play.
  game::GameController* LoadPlayLevel(bool firstStart = true, int width = 10, int height = 10) {
    game::PictureInfo& info = UsePicture(game_testing::SolidPicture(width, height));
    game::StarPopupInfo money;
    money.isContainReward = true;
    money.starBonus = game::StarBonus::OneStar;
    game::StarPopupInfo boosters;
    boosters.isContainReward = true;
    boosters.Booster = game::BoosterType::Power;
    boosters.amount = 2;
    boosters.starBonus = game::StarBonus::TwoStar;
    info.starPopupInfos = {money, boosters};
    // Several levels of the same picture: the stored level wraps at the catalogue's end.
    auto& catalogue = game::GameDataManager::Instance();
    for (int id = 1; id < kLevels; ++id) {
      game::PictureInfo copy = catalogue.lstPic.front();
      copy.id = id;
      catalogue.lstPic.push_back(copy);
    }
    if (!firstStart) P::SetFirstOpenGame(1);
    game::GameController* controller = LoadLevel([this](engine::Scene&, game::GameController&) {
      play = screens::BuildPlayLoopScreens();
      game::ConnectHudToPlayLoop(*play.hud, game::ObjectPoolPatternExample::PoolManager::Instance(), nullptr,
                                 nullptr);
    });
    RecordLinks();
    Step(2);
    return controller;
  }

  // Wraps the screens' links so the test sees star popups, notices and the rating prompt.
  void RecordLinks() {
    game::ScreenLinks::Links links = game::ScreenLinks::Current();
    auto starPopup = links.setStarPopup;
    links.setStarPopup = [this, starPopup](float percent, int star) {
      events.push_back("popup " + std::to_string(star));
      if (starPopup) starPopup(percent, star);
    };
    auto notify = links.notify;
    links.notify = [this, notify](const std::string& message) {
      notices.push_back(message);
      if (notify) notify(message);
    };
    if (recordRatePopup)
      links.openRatePopup = [this](std::function<void()> onClose) {
        events.push_back("rate");
        rateClose = std::move(onClose);
      };
    game::ScreenLinks::Install(std::move(links));
  }

  // The object whose path ends with `path` ("Hud/NextButton"), active or not.
  static engine::GameObject* FindUi(std::string_view path) {
    engine::GameObject* found = nullptr;
    for (engine::GameObject* root : engine::World::ActiveScene().RootObjects())
      if ((found = FindBelow(*root, path))) break;
    return found;
  }
  static engine::GameObject* FindBelow(engine::GameObject& object, std::string_view path) {
    std::string full = object.Path();
    if (full == path || (full.size() > path.size() && full.ends_with(path) && full[full.size() - path.size() - 1] == '/'))
      return &object;
    for (engine::Transform* child : object.transform().Children())
      if (engine::GameObject* found = FindBelow(child->gameObject(), path)) return found;
    return nullptr;
  }
  static bool Tappable(std::string_view path) {
    engine::GameObject* object = FindUi(path);
    return object && engine::UiSystem::IsInteractable(object);
  }
  // Taps the control as a player would; false when it cannot be tapped.
  bool Tap(std::string_view path) {
    engine::GameObject* object = FindUi(path);
    if (!object || !engine::UiSystem::IsInteractable(object)) return false;
    engine::UiSystem::Tap(object);
    Step(3);
    return true;
  }
  static std::string TextOf(std::string_view path) {
    engine::GameObject* object = FindUi(path);
    engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->GetText() : std::string("<none>");
  }
  static bool Shown(std::string_view path) {
    engine::GameObject* object = FindUi(path);
    return object && object->ActiveInHierarchy();
  }

  // Breaks bricks until `count` are down, telling the level after each.
  void BreakTo(int count) {
    game::GameController* controller = game::GameController::Instance();
    while (controller->breakBrick < count) {
      controller->breakBrick += 1;
      controller->CheckGameState(&testsupport::FirstStandingBrick(*controller)->gameObject());
    }
  }
  // Breaks bricks up to `count` at one stroke (one report to the level).
  void JumpTo(int count) {
    game::GameController* controller = game::GameController::Instance();
    controller->breakBrick = count;
    controller->CheckGameState(&testsupport::FirstStandingBrick(*controller)->gameObject());
  }
  // The first touch of the level (the tutorial panel's announcement).
  void FirstTouch() {
    game::EventDispatcher::Instance()->PostEvent(game::EventID::EndTutorial);
    Step(40);
  }
  // Restarts the level and steps until its scene has loaded again (behind
  // the fade panel, which then still fades out); false when it does not.
  bool ReloadLevel() {
    bool loaded = false;
    int listener = engine::SceneManager::AddSceneLoadedListener([&loaded](engine::Scene&) { loaded = true; });
    game::GameController::Instance()->Restart();
    bool done = StepUntil([&loaded] { return loaded; }, 3);
    engine::SceneManager::RemoveSceneLoadedListener(listener);
    Step(2);
    return done;
  }
  // The fade panel is running a reload (taps do not get through it).
  static bool Fading() { return screens::FadePanel::Exists() && screens::FadePanel::Instance()->IsBusy(); }
  // Counts loads of the level scene from now on.
  void CountLoads() {
    loadListener_ = engine::SceneManager::AddSceneLoadedListener([this](engine::Scene&) { ++loads; });
  }

  static constexpr int kLevels = 8;

  std::map<std::string, std::string, std::less<>> remote;
  screens::PlayLoopScreens play;
  std::vector<std::string> events;
  std::vector<std::string> notices;
  bool recordRatePopup = false;
  std::function<void()> rateClose;
  int loads = 0;

 private:
  int loadListener_ = 0;
};

}  // namespace playloop
