/*
 * Runs the start-up screen until the level scene takes over and checks what may hold it back: the
 * privacy notice, the services and the wait for an app-open ad. SetUp registers a bare level scene
 * and a Startup scene filled by Build; Open chooses the network state and loads Startup, and
 * RunUntilMainGame steps frames while watching the progress bar. Tests steer the path through the
 * stored privacy mark and the services' initialized flags, which have to be set by hand since no
 * real service runs.
 */
#include "screens/startup/splash_scene_controller.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "sdk/ads/ads_config_manager.h"
#include "engine/platform/prefs.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/state/playerprefs_manager.h"
#include "screens/startup/privacy_popup.h"
#include "sdk/services/remote_config/remote_config_manager.h"
#include "sdk/vendors/firebase/firebase_remote_config.h"
#include "support/services_fixture.h"

using screens::SplashSceneController;

namespace {

// Remote configuration that holds one value; every other key is unset.
class OneValueRemoteConfig : public sdk::vendors::FirebaseRemoteConfig {
 public:
  OneValueRemoteConfig(std::string key, std::string value) : key_(std::move(key)), value_(std::move(value)) {}
  // Setting defaults, fetching and activating all answer inside the call, so no frames have to be
  // stepped before values can be read.
  void SetDefaultsAsync(const sdk::vendors::ConfigDefaults&, std::function<void()> done) override {
    if (done) done();
  }
  void FetchAsync(double, std::function<void(const sdk::vendors::ConfigInfo&)> done) override { done(Info()); }
  void ActivateAsync(std::function<void(bool)> done) override { done(false); }
  sdk::vendors::ConfigValue GetValue(std::string_view key) const override {
    // Only this key is marked as a remote value; the others return an empty ConfigValue, leaving
    // the caller to its own fallback.
    if (key == key_) return sdk::vendors::ConfigValue(value_, sdk::vendors::ValueSource::RemoteValue);
    return {};
  }
  sdk::vendors::ConfigInfo Info() const override { return {}; }

 private:
  std::string key_;
  std::string value_;
};

class SplashTest : public testsupport::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    engine::SceneManager::RegisterBuilder("MainGame", [](engine::Scene&) { engine::GameObject::Create("Level"); });
    // The builder calls back into this fixture, so the controller pointer is filled in only when
    // the Startup scene is loaded.
    engine::SceneManager::RegisterBuilder("Startup", [this](engine::Scene&) { Build(); });
  }

  void Build() {
    auto* object = engine::GameObject::Create("Splash");
    controller = object->AddComponent<SplashSceneController>();
    controller->slideBar = object->AddComponent<engine::UiImage>();
    controller->loadingText = object->AddComponent<engine::Text>();
    auto* popupObject = engine::GameObject::Create("PrivacyPopup");
    controller->privacyPopup = popupObject->AddComponent<screens::PrivacyPopup>();
    // Stands in for creating the app-open ads controller and counts the requests, so that tests
    // can check it is asked for exactly once.
    controller->openAdsController = [this] { ++openAdsMade; };
    // The popup starts hidden, so seeing it shown later proves that the controller opened it.
    popupObject->SetActive(false);
  }

  // The settings must be in place before the scene loads, because the controller begins its work
  // as soon as the scene runs.
  void Open(bool online) {
    sdk::vendors::VendorSettings settings;
    settings.offline = !online;
    UseSettings(settings);
    engine::SceneManager::LoadSceneNow("Startup");
  }

  // Steps frames until the level scene is active; checks the bar on the way.
  bool RunUntilMainGame(double maxSeconds) {
    float last = 0;
    bool wholePercents = true;
    bool reached = driver().StepUntil(
        [&] {
          // This check has to come first: once the level is active the start-up scene and its
          // controller are gone, and reading the progress would touch a destroyed object.
          if (engine::World::ActiveScene().Name() == "MainGame") return true;
          float p = controller->Progress();
          EXPECT_GE(p, last);
          EXPECT_LE(p, 1.0f);
          last = p;
          const std::string& text = controller->loadingText->GetText();
          // The label cuts the fraction off instead of rounding: progress 0.425 reads "42%". It
          // may be empty before the first update. The result is gathered in a flag so that a wrong
          // label is reported once, not on every frame.
          wholePercents &= text.empty() || text == std::to_string(static_cast<int>(p * 100)) + "%";
          return false;
        },
        maxSeconds);
    EXPECT_TRUE(wholePercents);
    return reached;
  }

  static std::string ActiveScene() { return engine::World::ActiveScene().Name(); }

  // Belongs to the Startup scene, so it must not be used after the level scene has become active.
  SplashSceneController* controller = nullptr;
  int openAdsMade = 0;
};

TEST_F(SplashTest, TheFirstRunShowsThePrivacyNoticeOnceAndLoadsAfterItIsAccepted) {
  Open(/*online=*/false);
  driver().StepSeconds(3);
  EXPECT_TRUE(controller->privacyPopup->IsShown());
  EXPECT_EQ(engine::Prefs::GetInt("check_first_privacy"), 1);  // stored before any answer
  // Loading must not have begun behind the notice, even after three seconds; accepting it is what
  // starts the bar.
  EXPECT_FALSE(controller->sceneLoading);
  EXPECT_EQ(game::PlayerprefsManager::SkinTypeTry(), 1);

  controller->privacyPopup->ContinueOnclick();
  EXPECT_FALSE(controller->privacyPopup->IsShown());
  controller->privacyPopup->ContinueOnclick();  // a second tap does nothing more
  ASSERT_TRUE(RunUntilMainGame(8));
}

TEST_F(SplashTest, ALaterRunSkipsTheNoticeAndOfflineDoesNotWaitForTheServices) {
  // Marks the notice as already shown, as a previous run would have left it.
  engine::Prefs::SetInt("check_first_privacy", 1);
  Open(/*online=*/false);
  engine::LogCapture log;
  // 1.5 s delay, about 1.7 s of bar, the background load, then 1 s before activation.
  ASSERT_TRUE(RunUntilMainGame(6));
  // The level was reached although the services never started: without network they are not waited
  // for.
  EXPECT_FALSE(sdk::SDKInitializer::isAllSdkInitialized());
  EXPECT_TRUE(log.Contains("Progress :"));
  EXPECT_EQ(openAdsMade, 1);  // at once without network
  EXPECT_EQ(engine::World::FindObjectOfType<screens::PrivacyPopup>(true), nullptr);  // the start-up scene is gone
}

TEST_F(SplashTest, WithNetworkTheLevelSceneWaitsUntilTheServicesHaveStarted) {
  engine::Prefs::SetInt("check_first_privacy", 1);
  Open(/*online=*/true);
  driver().StepSeconds(8);
  EXPECT_EQ(ActiveScene(), "Startup");
  EXPECT_FLOAT_EQ(controller->Progress(), 0.83f);  // the bar waits short of full
  ASSERT_NE(controller->MainSceneLoad(), nullptr);
  // The level is already loading in the background at this point; only its activation is held, so
  // the switch is quick once the services are ready.
  EXPECT_FALSE(controller->MainSceneLoad()->AllowSceneActivation());

  // These flags play the part of the services finishing their start, which ends the first wait.
  sdk::SDKInitializer::Current().isFirebaseInitialized = true;
  sdk::GameServices::Current().initialized = true;
  sdk::AdsConfigManager::Instance().isInitialized = true;
  // No app-open ad loads: the wait ends at the remote limit (10 s after start), then 1 s more.
  ASSERT_TRUE(RunUntilMainGame(4));
  // Eight seconds were stepped before the flags were set, so the earliest moment of 10 + 1 = 11 s
  // falls about three seconds into the four allowed above.
  EXPECT_GE(engine::Time::RealtimeSinceStartup(), 11.0);
  EXPECT_EQ(openAdsMade, 1);
}

TEST_F(SplashTest, ServicesThatNeverStartHoldTheLoadingScreenOnlyUpToItsBound) {
  engine::Prefs::SetInt("check_first_privacy", 1);
  Open(/*online=*/true);
  engine::LogCapture log;
  // The bound itself is 30 s, as the warning below says; the other 15 s leave room for the opening
  // delay, the bar and the waits that follow.
  ASSERT_TRUE(RunUntilMainGame(SplashSceneController::kMaxSdkWaitSeconds + 15));
  // The level opens with the services still not started, so code that runs in it cannot take them
  // for granted.
  EXPECT_FALSE(sdk::SDKInitializer::isAllSdkInitialized());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "startup: the SDKs are not ready after 30 s"));
  EXPECT_EQ(openAdsMade, 1);
}

TEST_F(SplashTest, ARemoteAppOpenWaitBeyondTheBoundIsHeldToIt) {
  engine::Prefs::SetInt("check_first_privacy", 1);
  Open(/*online=*/true);
  // With the services reported ready from the beginning, the app-open wait is the only long one
  // left to measure.
  sdk::SDKInitializer::Current().isFirebaseInitialized = true;
  sdk::GameServices::Current().initialized = true;
  sdk::AdsConfigManager::Instance().isInitialized = true;
  // A remote wait of a year.
  sdk::vendors::FirebaseRemoteConfig::SetInstance(std::make_unique<OneValueRemoteConfig>("time_wait_aoa", "31536000"));
  sdk::RemoteConfigManager::Current().isFirebaseInitialized = true;
  engine::LogCapture log;
  // The remote value of 31536000 s is far above the bound, so arriving within the bound plus 5 s
  // shows that it was cut down. The warning has to name the key, so that the bad value can be
  // found.
  ASSERT_TRUE(RunUntilMainGame(SplashSceneController::kMaxOpenAdWaitSeconds + 5));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "startup: time_wait_aoa"));
  EXPECT_EQ(openAdsMade, 1);
}

TEST_F(SplashTest, WithoutALevelSceneTheStartUpScreenStaysAndSaysSo) {
  // Reset drops both builders made in SetUp. Only Startup is registered again, which leaves the
  // controller without a level to load.
  engine::SceneManager::Reset();
  engine::SceneManager::RegisterBuilder("Startup", [this](engine::Scene&) { Build(); });
  engine::Prefs::SetInt("check_first_privacy", 1);
  engine::LogCapture log;
  Open(/*online=*/false);
  // Six seconds is the time in which an offline run is expected to reach the level, so staying on
  // Startup is not just a matter of stopping too early.
  driver().StepSeconds(6);
  EXPECT_EQ(ActiveScene(), "Startup");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no \"MainGame\" scene is registered"));
}

}  // namespace
