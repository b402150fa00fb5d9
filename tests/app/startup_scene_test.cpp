/*
 * Plays the start of the game frame by frame, from the startup scene to the switch into
 * "MainGame", with the vendor settings offline. The fixture registers both scenes by name, and the
 * tests load the first, step the driver and wait for the active scene's name to change. Widgets
 * are looked up and tapped by object name, and opened links land in a vector instead of a browser.
 */
#include "app/scenes/startup_scene.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/platform/prefs.h"
#include "engine/platform/url_opener.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "sdk/services/startup/game_sdk_settings.h"
#include "sdk/services/stored_state/sdk_logs_prefs.h"
#include "sdk/services/update/in_app_update.h"
#include "support/services_fixture.h"

namespace {

class StartupSceneTest : public testsupport::ServicesTest {
 protected:
  // The base fixture is set up first and torn down last, so what is installed here lives inside
  // its lifetime.
  void SetUp() override {
    ServicesTest::SetUp();
    engine::UiSystem::Reset();
    engine::UiSystem::Install();
    engine::TweenManager::Install();
    // The handler captures this fixture, so TearDown has to remove it; a link opened later would
    // otherwise write into a destroyed vector.
    engine::UrlOpener::SetHandlerForTests([this](const std::string& url) { opened.push_back(url); });
    engine::SceneManager::RegisterBuilder(app::kStartupSceneName, app::BuildStartupScene);
    // One object is enough here, since the tests only need the switch to this scene name to
    // succeed.
    engine::SceneManager::RegisterBuilder("MainGame", [](engine::Scene&) { engine::GameObject::Create("Level"); });
    app::InstallUpdateOffer();
    sdk::vendors::VendorSettings settings;
    settings.offline = true;
    UseSettings(settings);
  }
  void TearDown() override {
    engine::UrlOpener::SetHandlerForTests(nullptr);
    engine::UiSystem::Reset();
    ServicesTest::TearDown();
  }

  static engine::GameObject* Find(const char* name) { return engine::GameObject::Find(name); }
  static bool Tap(const char* name) { return engine::UiSystem::Tap(Find(name)); }
  static std::string ActiveScene() { return engine::World::ActiveScene().Name(); }

  std::vector<std::string> opened;
};

TEST_F(StartupSceneTest, AFirstStartShowsTheNoticeThenTheLoadingBarThenTheLevelScene) {
  engine::SceneManager::LoadSceneNow(app::kStartupSceneName);
  driver().StepSeconds(1);
  ASSERT_TRUE(engine::UiSystem::IsVisible(Find("PrivacyPopup")));
  EXPECT_TRUE(engine::UiSystem::IsInteractable(Find("ContinueButton")));
  EXPECT_TRUE(engine::UiSystem::IsVisible(Find("LoadingBar")));
  EXPECT_EQ(Find("LoadingText")->GetComponent<engine::Text>()->GetText(), "0%");

  ASSERT_TRUE(Tap("PrivacyButton"));
  driver().Step(3);
  // Comparing with a one-element vector also fails if a single tap opens the link twice.
  EXPECT_EQ(opened, std::vector<std::string>{sdk::GameSDKSettings::policyUrl});
  // Needed because an empty policyUrl would still match a vector holding one empty string.
  EXPECT_FALSE(sdk::GameSDKSettings::policyUrl.empty());

  ASSERT_TRUE(Tap("ContinueButton"));
  driver().Step(3);
  EXPECT_FALSE(Find("PrivacyPopup"));
  // The text still read "0%" a second into the scene with the notice open; after ContinueButton it
  // has to move within these 2.5 seconds.
  driver().StepSeconds(2.5);
  std::string percent = Find("LoadingText")->GetComponent<engine::Text>()->GetText();
  EXPECT_NE(percent, "0%");
  ASSERT_TRUE(driver().StepUntil([] { return ActiveScene() == "MainGame"; }, 5));

  // The services carried on across the switch and finished with the retention update.
  EXPECT_NE(Find("SDKInitializer"), nullptr);
  ASSERT_TRUE(driver().StepUntil([] { return sdk::SDKLogsPrefs::SessionID() == 0; }, 5));
  EXPECT_NE(Find("InAppUpdate"), nullptr);
}

TEST_F(StartupSceneTest, TheUpdateOfferIsPlacedOncePerProcess) {
  // With this pref at 1 the scene reaches MainGame without a tap on ContinueButton.
  engine::Prefs::SetInt("check_first_privacy", 1);
  engine::SceneManager::LoadSceneNow(app::kStartupSceneName);
  ASSERT_TRUE(driver().StepUntil([] { return ActiveScene() == "MainGame"; }, 8));
  // Loading MainGame a second time gives the offer another chance to be placed, so a count of 1
  // shows that it is not repeated per scene load.
  engine::SceneManager::LoadScene("MainGame");
  driver().Step(3);
  EXPECT_EQ(engine::World::FindObjectsOfType<sdk::InAppUpdate>(true).size(), 1u);
}

}  // namespace
