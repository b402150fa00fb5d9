// The advertising pieces as the app assembles them: the start-up scene, then
// the level scene, with the simulated networks online.

#include <gtest/gtest.h>

#include "app/scenes/main_game_scene.h"
#include "app/scenes/startup_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/platform/prefs.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "sdk/ads/amazon_instance.h"
#include "sdk/ads/quorbel_ad_cover.h"
#include "sdk/vendors/adsim/ad_overlay_presenter.h"
#include "sdk/vendors/adsim/windowed_ad_overlay_presenter.h"
#include "sdk/vendors/amazon/aps.h"
#include "support/services_fixture.h"

namespace {

// Builds the real start-up and level scenes on top of the service fixture, so each test follows
// the app's own path from one scene to the next.
class AdAssembly : public testsupport::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    engine::UiSystem::Install();
    engine::UiSystem::Reset();
    engine::UiSystem::SetScreenSize(1080, 1920);
    engine::TweenManager::Install();
    engine::SceneManager::RegisterBuilder(app::kStartupSceneName, app::BuildStartupScene);
    app::RegisterMainGameScene();
    engine::Prefs::SetInt("check_first_privacy", 1);
  }
  void TearDown() override {
    // The overlay and running tweens go before the world's objects, so neither is left working on
    // destroyed ones; the base fixture, set up first, is torn down last.
    sdk::vendors::AdOverlayPresenter::Reset();
    engine::TweenManager::KillAll();
    engine::World::DestroyAll();
    engine::UiSystem::Reset();
    ServicesTest::TearDown();
  }
  static engine::GameObject* Find(const char* name) { return engine::GameObject::Find(name); }
  // A missing object counts as inactive, so expecting false holds whether the overlay is hidden or
  // gone.
  static bool Active(const char* name) {
    engine::GameObject* object = Find(name);
    return object && object->ActiveInHierarchy();
  }
  // Loads only the start-up scene and waits for it to move on by itself; the result is false if
  // MainGame is not active within the limit.
  bool StartIntoTheLevelScene() {
    engine::SceneManager::LoadSceneNow(app::kStartupSceneName);
    return driver().StepUntil([] { return engine::World::ActiveScene().Name() == "MainGame"; }, 10);
  }
};

TEST_F(AdAssembly, TheLevelSceneHasTheCoverTheBidderAndTheAppStateSubscription) {
  ASSERT_TRUE(StartIntoTheLevelScene());
  driver().StepSeconds(1);
  auto* bidder = engine::World::FindObjectOfType<sdk::AmazonInstance>(true);
  ASSERT_NE(bidder, nullptr);
  EXPECT_TRUE(sdk::vendors::Aps::IsInitialized());
  auto* cover = engine::World::FindObjectOfType<sdk::QuorbelAdCover>(true);
  ASSERT_NE(cover, nullptr);
  EXPECT_TRUE(cover->adCover && cover->adBreak && cover->coverTxt && cover->adBreakTxt && cover->updateBtn);
  ASSERT_NE(sdk::OpenAdsController::Current().Instance, nullptr);
  EXPECT_TRUE(sdk::OpenAdsController::Current().Instance->ListensToAppState());

  // A reload of the level scene keeps one of each.
  engine::SceneManager::LoadSceneNow("MainGame");
  driver().Step(2);
  // A count of one would also fit a replacement, but the cover pointer taken before the reload is
  // used again below, so the test relies on that same object surviving.
  EXPECT_EQ(engine::World::FindObjectsOfType<sdk::QuorbelAdCover>(true).size(), 1u);
  EXPECT_EQ(engine::World::FindObjectsOfType<sdk::AmazonInstance>(true).size(), 1u);

  // The ad controller drives the cover it finds: on, counting down, off.
  sdk::AdsController::Instance().ShowAdCover(true);
  driver().Step(1);
  EXPECT_TRUE(cover->adCover->ActiveSelf());
  EXPECT_EQ(cover->coverTxt->GetText(), "5");
  // The text read 5 after a single step; another 6.1 seconds must be enough for the count to run
  // out and the cover to switch off.
  driver().StepSeconds(6.1);
  EXPECT_FALSE(cover->adCover->ActiveSelf());
}

TEST_F(AdAssembly, TheGameWaitsUnderTheFirstStartsAppOpenAdAndTheFirstLevelsHintComesAfterIt) {
  // Installed before the scene loads, because the test recognises the ad by its AdOverlay object
  // and closes it through its CloseButton.
  sdk::vendors::WindowedAdOverlayPresenter::Install();
  engine::SceneManager::LoadSceneNow(app::kStartupSceneName);
  ASSERT_TRUE(driver().StepUntil([] { return Active("AdOverlay"); }, 10));
  // Sampled once the ad is up. The wait for the close button keeps stepping frames, so the
  // equality below shows that the game clock stood still during them.
  const double gameTime = engine::Time::GameTime();
  ASSERT_TRUE(driver().StepUntil([] { return engine::UiSystem::IsInteractable(Find("CloseButton")); }, 10));
  EXPECT_DOUBLE_EQ(engine::Time::GameTime(), gameTime);  // the game waited under the ad
  Find("CloseButton")->GetComponent<engine::Button>()->Press();
  driver().Step(1);
  ASSERT_FALSE(Active("AdOverlay"));
  ASSERT_TRUE(driver().StepUntil([] { return engine::World::ActiveScene().Name() == "MainGame"; }, 10));
  // Gives the level scene a second in which another ad could appear; the overlay must stay away
  // while the tutorial comes up, and the game clock must have moved past the value sampled under
  // the ad.
  driver().StepSeconds(1);
  EXPECT_FALSE(Active("AdOverlay"));
  EXPECT_TRUE(Active("Tutorial"));
  EXPECT_GT(engine::Time::GameTime(), gameTime);
}

}  // namespace
