/*
 * Runs the on-screen ad overlay, banner layer and consent form against a simulated screen, as a
 * player would meet them. Each test asks the current presenter for an ad or a form, lets simulated
 * time pass, finds the drawn objects by their path and taps them. The outcome is read from
 * callback counters, label texts, raycasts and stored preferences. Presenter, input and UI system
 * are shared global state, so the fixture resets them around each test, and the presenter is
 * installed only after the UI system it draws on.
 */
#include "sdk/vendors/adsim/windowed_ad_overlay_presenter.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"
#include "sdk/vendors/adsim/ad_banner_layer.h"
#include "sdk/vendors/adsim/ad_overlay_screen.h"
#include "sdk/vendors/adsim/consent_dialog.h"
#include "sdk/ads/ads_test_support.h"

namespace sdk::vendors {
namespace {

// Fixture that puts the windowed presenter in place of whatever the base world uses. TearDown
// undoes SetUp in reverse: the presenter goes while the UI system is still installed, and the base
// world goes last.
class WindowedPresenter : public adtest::AdWorldTest {
 protected:
  void SetUp() override {
    AdWorldTest::SetUp();
    engine::Input::Reset();
    engine::UiSystem::Reset();
    // The pixel expectations in the tests rest on this size: 540 is the middle of the width and
    // 1920 the top edge.
    engine::UiSystem::SetScreenSize(1080, 1920);
    engine::UiSystem::Install();
    WindowedAdOverlayPresenter::Install();
  }
  void TearDown() override {
    AdOverlayPresenter::Reset();
    engine::UiSystem::Uninstall();
    engine::UiSystem::Reset();
    engine::Input::Reset();
    AdWorldTest::TearDown();
  }

  // Counters rather than flags, so a callback that runs twice shows up as 2 and fails the
  // comparison with 1.
  struct Record {
    int completed = 0;
    int closed = 0;
  };
  // The order is completed first, then closed. Both lambdas hold the record by reference, so it
  // has to be alive whenever one of them runs.
  AdPresentationCallbacks Recording(Record& record) {
    return {[&record] { ++record.completed; }, [&record] { ++record.closed; }};
  }
  static AdPresentation Ad(const std::string& format, double seconds = 5) {
    AdPresentation ad;
    ad.network = "AppLovin MAX";
    ad.format = format;
    ad.durationSeconds = seconds;
    // Every format but "interstitial" may be left early, so "app_open" counts as closable here
    // just like "rewarded_video".
    ad.closableBeforeEnd = format != "interstitial";
    return ad;
  }
  // Never fails by itself: a missing object, or one without a Text component, yields a marker with
  // the path in it, so the failed comparison names what was not found.
  static std::string TextOf(const std::string& path) {
    engine::GameObject* o = engine::GameObject::Find(path);
    return o && o->GetComponent<engine::Text>() ? o->GetComponent<engine::Text>()->GetText() : "<missing " + path + ">";
  }
  static engine::GameObject* CloseButton() { return engine::GameObject::Find("AdOverlay/CloseButton"); }
  // Taps an element and lets the press and release reach it.
  void TapOn(engine::GameObject* object) {
    // A fatal assertion returns only from this helper. The calling test carries on after a failed
    // tap, so its later expectations may fail as well.
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(engine::UiSystem::Tap(object));
    Frames(3);
  }
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test. A null object, such as a raycast that hit nothing, gives false.
  static bool StartsWith(engine::GameObject* object, const std::string& prefix) {
    return object && object->Path().rfind(prefix, 0) == 0;
  }
};

TEST_F(WindowedPresenter, AnInterstitialOffersItsCloseButtonOnlyOnceItHasRunToTheEnd) {
  Record record;
  AdOverlayPresenter::Current().Show(Ad("interstitial"), Recording(record));
  Frames(1);
  ASSERT_TRUE(engine::UiSystem::IsVisible(engine::GameObject::Find("AdOverlay")));
  EXPECT_EQ(TextOf("AdOverlay/Card/Title"), "Test Ad");
  EXPECT_EQ(TextOf("AdOverlay/Card/Network"), "AppLovin MAX");
  EXPECT_EQ(TextOf("AdOverlay/Card/FormatPill/Format"), "Interstitial");
  EXPECT_EQ(CloseButton(), nullptr);
  EXPECT_TRUE(AdOverlayPresenter::Current().IsShowing());

  // A little more than the 5 s duration, so the end is passed and not merely touched.
  Seconds(5.1);
  EXPECT_EQ(record.completed, 1);
  EXPECT_EQ(record.closed, 0) << "the overlay stays until the player closes it";
  ASSERT_NE(CloseButton(), nullptr);
  EXPECT_TRUE(engine::UiSystem::IsInteractable(CloseButton()));

  TapOn(CloseButton());
  EXPECT_EQ(record.completed, 1);
  EXPECT_EQ(record.closed, 1);
  EXPECT_EQ(engine::GameObject::Find("AdOverlay"), nullptr);
  EXPECT_FALSE(AdOverlayPresenter::Current().IsShowing());
}

TEST_F(WindowedPresenter, TheCountdownFollowsTheSecondsLeft) {
  struct Case {
    std::string format;
    std::string atStart, afterTwoSeconds, atEnd;
  };
  // The three cases share one presenter. Each pass must close its ad at the end, or the next ad
  // would wait behind it and the start texts would not appear.
  for (const Case& c : {Case{"rewarded_video", "Reward in 5 s", "Reward in 3 s", "Reward earned"},
                        Case{"interstitial", "Ad ends in 5 s", "Ad ends in 3 s", "Ad finished"},
                        Case{"app_open", "Ad ends in 5 s", "Ad ends in 3 s", "Ad finished"}}) {
    SCOPED_TRACE(c.format);
    Record record;
    AdOverlayPresenter::Current().Show(Ad(c.format), Recording(record));
    Frames(1);
    EXPECT_EQ(TextOf("AdOverlay/Card/Countdown"), c.atStart);
    EXPECT_EQ(TextOf("AdOverlay/Card/RingTrack/Seconds"), "5");
    // About 2.9 s are left now and the labels read 3, so the remaining time is not simply cut down
    // to whole seconds.
    Seconds(2.1);
    EXPECT_EQ(TextOf("AdOverlay/Card/Countdown"), c.afterTwoSeconds);
    EXPECT_EQ(TextOf("AdOverlay/Card/RingTrack/Seconds"), "3");
    // Brings the total to 5.1 s, just past the end, where the countdown gives way to the closing
    // text.
    Seconds(3);
    EXPECT_EQ(TextOf("AdOverlay/Card/Countdown"), c.atEnd);
    EXPECT_EQ(TextOf("AdOverlay/Card/RingTrack/Seconds"), "0");
    TapOn(CloseButton());
    EXPECT_EQ(record.closed, 1);
  }
}

TEST_F(WindowedPresenter, ClosingARewardedAdEarlyGrantsNothingAndSaysSo) {
  engine::LogCapture log;
  Record record;
  AdOverlayPresenter::Current().Show(Ad("rewarded_video"), Recording(record));
  Seconds(1);
  ASSERT_NE(CloseButton(), nullptr) << "a rewarded ad may be left at any time";
  TapOn(CloseButton());
  EXPECT_EQ(record.closed, 1);
  EXPECT_EQ(record.completed, 0);
  EXPECT_TRUE(log.Contains("ads-sim: Test Ad rewarded_video from AppLovin MAX closed early, nothing granted"));
  // With the second before the tap this makes 7 s, well beyond the ad's 5 s. A timer still running
  // after the close would have raised completed to 1.
  Seconds(6);
  EXPECT_EQ(record.completed, 0) << "a closed ad never completes later";
  EXPECT_EQ(record.closed, 1);
}

TEST_F(WindowedPresenter, TheOverlayTakesEveryPointerMeantForTheGameBeneath) {
  engine::Canvas* game = engine::UiFactory::CreateCanvas("GameCanvas", 100);
  engine::Button* play = engine::UiFactory::CreateButton("PlayButton", &game->transform(), "Play", {0, 1, 0, 1});
  int presses = 0;
  play->onClick.AddListener([&] { ++presses; });
  Record record;
  AdOverlayPresenter::Current().Show(Ad("rewarded_video"), Recording(record));
  Frames(1);

  engine::GameObject* button = &play->gameObject();
  glm::vec2 centre = engine::UiSystem::ScreenRectOf(button).center();
  // Three probes: the button's own centre and two points 4 pixels in from opposite corners (1080 -
  // 4 = 1076, 1920 - 4 = 1916). Together they show that the overlay reaches across the screen and
  // not just over its card.
  EXPECT_TRUE(StartsWith(engine::UiSystem::Raycast(centre), "AdOverlay/"));
  EXPECT_TRUE(StartsWith(engine::UiSystem::Raycast({4, 4}), "AdOverlay/"));
  EXPECT_TRUE(StartsWith(engine::UiSystem::Raycast({1076, 1916}), "AdOverlay/"));
  EXPECT_FALSE(engine::UiSystem::IsInteractable(button));
  // TapOn requires the tap to be delivered even though the button is covered, so only the two
  // counters tell who received it.
  TapOn(button);
  EXPECT_EQ(presses, 0);
  EXPECT_EQ(record.closed, 0) << "a tap on the backdrop does not close the ad";

  // The same tap is repeated once the ad is closed. It proves that the button and its listener
  // work, so the zero above was the overlay's doing.
  TapOn(CloseButton());
  TapOn(button);
  EXPECT_EQ(presses, 1) << "with the ad gone the game takes pointers again";
}

TEST_F(WindowedPresenter, ASecondAdWaitsUntilTheFirstIsClosed) {
  Record first, second;
  AdOverlayPresenter::Current().Show(Ad("app_open", 2), Recording(first));
  AdOverlayPresenter::Current().Show(Ad("interstitial", 2), Recording(second));
  Frames(1);
  EXPECT_EQ(TextOf("AdOverlay/Card/FormatPill/Format"), "App open");
  // Longer than the 2 s of either ad. Had both timers run side by side, the second would have
  // completed by now.
  Seconds(2.5);
  EXPECT_EQ(second.completed, 0) << "the waiting ad's time has not started";
  TapOn(CloseButton());
  EXPECT_EQ(first.closed, 1);
  EXPECT_EQ(TextOf("AdOverlay/Card/FormatPill/Format"), "Interstitial");
  // The second ad is an interstitial that has only just begun, so it has no close button yet,
  // although the first ad's was tapped a moment ago.
  EXPECT_EQ(CloseButton(), nullptr);
  EXPECT_TRUE(AdOverlayPresenter::Current().IsShowing());
  Seconds(2.1);
  TapOn(CloseButton());
  EXPECT_EQ(second.completed, 1);
  EXPECT_EQ(second.closed, 1);
  EXPECT_FALSE(AdOverlayPresenter::Current().IsShowing());
}

TEST_F(WindowedPresenter, TheOverlaySurvivesASceneLoad) {
  engine::SceneManager::RegisterBuilder("Other", [](engine::Scene&) {});
  Record record;
  AdOverlayPresenter::Current().Show(Ad("rewarded_video"), Recording(record));
  Frames(1);
  engine::SceneManager::LoadSceneNow("Other");
  Frames(1);
  ASSERT_NE(CloseButton(), nullptr);
  // The timer has to carry on across the load: the ad was shown before it and reaches its 5 s only
  // in the new scene.
  Seconds(5);
  EXPECT_EQ(record.completed, 1);
  EXPECT_EQ(TextOf("AdOverlay/Card/Countdown"), "Reward earned");
}

TEST_F(WindowedPresenter, ShownBannersAndMrecsAreDrawnWhereTheNetworkPlacedThem) {
  const float density = SimDevice::ScreenDensity();
  AdViewState banner;
  banner.network = "AppLovin MAX";
  banner.format = "banner";
  banner.rect = AdViewRegistry::RectAt(ViewAnchor::BottomCenter, 320, 50);
  banner.visible = true;
  banner.hasAd = true;
  int bannerId = AdViewRegistry::Add(banner);
  // The copy keeps visible and hasAd set; only network, format and place differ from the banner.
  AdViewState mrec = banner;
  mrec.network = "AdMob";
  mrec.format = "mrec";
  mrec.rect = AdViewRegistry::RectAt(ViewAnchor::TopCenter, 300, 250);
  int mrecId = AdViewRegistry::Add(mrec);
  Frames(2);

  // The id returned by the registry is part of the object's name, which keeps several views of one
  // format apart.
  engine::GameObject* drawnBanner = engine::GameObject::Find("AdBanners/Banner " + std::to_string(bannerId));
  engine::GameObject* drawnMrec = engine::GameObject::Find("AdBanners/Mrec " + std::to_string(mrecId));
  ASSERT_NE(drawnBanner, nullptr);
  ASSERT_NE(drawnMrec, nullptr);
  EXPECT_TRUE(engine::UiSystem::IsVisible(drawnBanner));
  EXPECT_EQ(TextOf("AdBanners/Banner " + std::to_string(bannerId) + "/Label"), "Test Banner \u2014 AppLovin MAX");
  EXPECT_EQ(TextOf("AdBanners/Mrec " + std::to_string(mrecId) + "/Label"), "Test MREC \u2014 AdMob\n300 \u00d7 250");

  // Sizes are requested in density-independent units and drawn in pixels, hence the factor. Screen
  // y grows upwards, so the bottom edge is 0 and the top edge 1920.
  engine::UiRect b = engine::UiSystem::ScreenRectOf(drawnBanner);
  EXPECT_NEAR(b.width, 320 * density, 1.0f);
  EXPECT_NEAR(b.height, 50 * density, 1.0f);
  EXPECT_NEAR(b.min().y, 0, 1.0f) << "bottom edge of the screen";
  EXPECT_NEAR(b.center().x, 540, 1.0f);
  engine::UiRect m = engine::UiSystem::ScreenRectOf(drawnMrec);
  EXPECT_NEAR(m.width, 300 * density, 1.0f);
  EXPECT_NEAR(m.height, 250 * density, 1.0f);
  EXPECT_NEAR(m.max().y, 1920, 1.0f) << "top edge of the screen";

  // Each view loses a different one of the two conditions: the banner still has an ad but is
  // hidden, the mrec is visible but has no ad. Either one alone must take the drawing away.
  AdViewRegistry::Update(bannerId, [](AdViewState& v) { v.visible = false; });
  AdViewRegistry::Update(mrecId, [](AdViewState& v) { v.hasAd = false; });
  Frames(2);
  EXPECT_EQ(engine::GameObject::Find("AdBanners/Banner " + std::to_string(bannerId)), nullptr);
  EXPECT_EQ(engine::GameObject::Find("AdBanners/Mrec " + std::to_string(mrecId)), nullptr);

  AdViewRegistry::Update(bannerId, [](AdViewState& v) { v.visible = true; v.rect = AdViewRegistry::RectAt(ViewAnchor::TopCenter, 320, 50); });
  Frames(2);
  // Looked up afresh, because the object found earlier was gone after the banner was hidden.
  drawnBanner = engine::GameObject::Find("AdBanners/Banner " + std::to_string(bannerId));
  ASSERT_NE(drawnBanner, nullptr);
  EXPECT_NEAR(engine::UiSystem::ScreenRectOf(drawnBanner).max().y, 1920, 1.0f) << "a moved banner follows";
}

TEST_F(WindowedPresenter, AFullScreenAdCoversTheBanners) {
  AdViewState banner;
  banner.network = "AppLovin MAX";
  banner.format = "banner";
  banner.rect = AdViewRegistry::RectAt(ViewAnchor::BottomCenter, 320, 50);
  banner.visible = banner.hasAd = true;
  AdViewRegistry::Add(banner);
  Record record;
  AdOverlayPresenter::Current().Show(Ad("interstitial"), Recording(record));
  Frames(2);
  // A point at mid-width just above the bottom edge, where the banner was placed. The raycast must
  // name the overlay there.
  EXPECT_TRUE(StartsWith(engine::UiSystem::Raycast({540, 20}), "AdOverlay/"));
}

TEST_F(WindowedPresenter, TheConsentFormIsAnsweredByThePlayersTap) {
  for (auto [path, consentsSeen] : {std::pair{"ConsentForm/AcceptButton", true}, {"ConsentForm/DeclineButton", false}}) {
    // Plain copies, since a lambda cannot capture a structured binding before C++20 and the wait
    // below captures the path.
    const std::string button = path;
    const bool consents = consentsSeen;
    SCOPED_TRACE(button);
    // Both the stored decision and the consent state are cleared, so the second pass asks again
    // instead of starting from the first pass's answer.
    engine::Prefs::DeleteKey(ump::ConsentInformation::kDecisionKey);
    ump::ConsentInformation::StartOver();
    auto settings = AdSimSettings::Current();
    settings.consent.required = true;
    // Set to the opposite of the coming tap: in the accept pass this is false, so a stored 1 can
    // only stem from the button.
    settings.consent.consents = !consents;  // the headless viewer's answer must not leak in
    AdSimSettings::Set(settings);

    bool done = false;
    ump::ConsentInformation::Update({}, [&](std::optional<ump::FormError> e) {
      ASSERT_FALSE(e.has_value());
      ump::ConsentForm::LoadAndShowConsentFormIfRequired([&](std::optional<ump::FormError> f) {
        EXPECT_FALSE(f.has_value());
        done = true;
      });
    });
    ASSERT_TRUE(Until([&] { return engine::GameObject::Find(button) != nullptr; }, 5));
    EXPECT_TRUE(AdOverlayPresenter::Current().IsShowing());
    Seconds(3);
    EXPECT_FALSE(done) << "the form waits for the player";
    EXPECT_TRUE(engine::UiSystem::IsInteractable(engine::GameObject::Find(button)));
    TapOn(engine::GameObject::Find(button));
    ASSERT_TRUE(Until([&] { return done; }, 2));
    // The default of -1 keeps "nothing stored" apart from a stored refusal, which is 0.
    EXPECT_EQ(engine::Prefs::GetInt(ump::ConsentInformation::kDecisionKey, -1), consents ? 1 : 0);
    EXPECT_EQ(engine::GameObject::Find("ConsentForm"), nullptr);
    EXPECT_FALSE(AdOverlayPresenter::Current().IsShowing());
  }
}

TEST_F(WindowedPresenter, ASecondConsentFormFollowsTheFirstAnswer) {
  std::vector<bool> answers;
  // Both forms append to one list, so it records the order of the answers as well as their values.
  AdOverlayPresenter::Current().ShowConsentForm([&](bool c) { answers.push_back(c); });
  AdOverlayPresenter::Current().ShowConsentForm([&](bool c) { answers.push_back(c); });
  Frames(1);
  TapOn(engine::GameObject::Find("ConsentForm/AcceptButton"));
  EXPECT_EQ(answers, std::vector<bool>{true});
  // Still showing, because the second form takes over. The next tap finds its button under the
  // same path the first form used.
  EXPECT_TRUE(AdOverlayPresenter::Current().IsShowing());
  TapOn(engine::GameObject::Find("ConsentForm/DeclineButton"));
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  EXPECT_FALSE(AdOverlayPresenter::Current().IsShowing());
}

TEST_F(WindowedPresenter, AnAdOnScreenWhenThePresenterGoesAwayLeavesNothingBehind) {
  Record record;
  AdOverlayPresenter::Current().Show(Ad("rewarded_video"), Recording(record));
  // An ad and a form are pending together, so the reset has to clear both kinds, whichever of them
  // is on screen.
  AdOverlayPresenter::Current().ShowConsentForm([](bool) {});
  Frames(1);
  // TearDown resets the presenter once more after this, so a second reset in a row has to be
  // harmless.
  AdOverlayPresenter::Reset();
  Frames(1);
  EXPECT_EQ(engine::GameObject::Find("AdOverlay"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("ConsentForm"), nullptr);
}

}  // namespace
}  // namespace sdk::vendors
