/*
 * Checks when app-open ads are requested and how the ad cover counts down, using fake networks
 * that record calls instead of showing ads. App-open tests usually fill `remote`, start the
 * networks, create the controller object and then move time on with Frames or Seconds. What they
 * compare is the number of "ShowOpenAd" calls on each fake and the stored "open_app_count", which
 * can advance without an ad. The cover tests need no network: they turn the cover on and read its
 * objects and texts as time passes.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/prefs.h"
#include "engine/platform/url_launcher.h"
#include "sdk/ads/ads_policy_fixture.h"
#include "sdk/vendors/googleads/mobile_ads.h"

namespace adpolicy {
namespace {

using sdk::AdsController;
using sdk::MediationType;
using sdk::OpenAdsController;
using F = sdk::AdType;

class AppOpenAds : public AdsPolicyTest {
 protected:
  // Both fakes have an app-open ad ready, so a zero count on one of them means the controller did
  // not choose it, not that it had nothing to show.
  AdsController& StartNetworks() {
    AdsController& ads = Start({{MediationType::MaxApplovin, {F::interstitial, F::app_open}},
                                {MediationType::Admob, {F::interstitial, F::app_open}}});
    Max().openReady = true;
    Fake(MediationType::Admob).openReady = true;
    return ads;
  }
  // The app-open controller's object, as the start-up scene creates it.
  OpenAdsController* CreateOpenAdsController() {
    auto* object = engine::GameObject::Create("OpenAdsController");
    auto* controller = object->AddComponent<OpenAdsController>();
    // One frame must pass before Start has run. The tests read the open count and `_isAOAAdmob`
    // straight after this call and depend on it.
    Frames(1);  // Start
    return controller;
  }
  static int OpenAppCount() { return engine::Prefs::GetInt("open_app_count", 0); }
  // Pause and resume follow each other without a frame between them, so a return costs no play
  // time. Intervals in the tests come from their Seconds calls alone.
  static void Return() {
    engine::World::BroadcastApplicationPause(true);
    engine::World::BroadcastApplicationPause(false);
  }
};

TEST_F(AppOpenAds, TheFirstStartRequestsAnAppOpenAd200msLaterOnlyOnce) {
  remote["time_wait_aoa"] = "10";
  StartNetworks();
  OpenAdsController* controller = CreateOpenAdsController();
  EXPECT_EQ(OpenAppCount(), 1);
  EXPECT_TRUE(AdsController::Instance().hasShowOpenAds);
  // Even with the frame spent creating the controller, 11 frames are 183 ms, still short of 200
  // ms. Three more frames pass the limit whichever frame the delay is counted from.
  Frames(10);  // 167 ms
  EXPECT_EQ(Max().Count("ShowOpenAd"), 0);
  Frames(3);
  EXPECT_EQ(Max().Count("ShowOpenAd"), 1);
  // Asking again by hand must not add a request. The following second is far longer than the 200
  // ms delay, so a late duplicate would show up in the count.
  controller->CheckShowOpenAdsAtStart();
  Seconds(1);
  EXPECT_EQ(Max().Count("ShowOpenAd"), 1);
}

TEST_F(AppOpenAds, ASecondControllerDestroysItself) {
  StartNetworks();
  OpenAdsController* first = CreateOpenAdsController();
  CreateOpenAdsController();
  // Gives the duplicate's destruction a frame to take effect before the live objects are counted.
  Frames(1);
  EXPECT_EQ(OpenAdsController::Current().Instance, first);
  EXPECT_EQ(engine::World::FindObjectsOfType<OpenAdsController>().size(), 1u);
}

TEST_F(AppOpenAds, AReturnRequestsOneUnlessAnotherAdShows) {
  remote["time_wait_aoa"] = "0";  // no ad at start
  StartNetworks();
  CreateOpenAdsController();
  // The start itself counts as an opening even though it requests no ad.
  EXPECT_EQ(OpenAppCount(), 1);
  Return();
  EXPECT_EQ(OpenAppCount(), 2);
  EXPECT_EQ(Max().Count("ShowOpenAd"), 1);
  // With the first ad closed, the flag set below is what holds back the second return.
  Max().CloseOpenAd();
  Seconds(1);

  AdsController::Instance().isShowing = true;  // an interstitial is up
  Return();
  // A return during another ad is not counted as an opening either, unlike a return refused by the
  // interval, which is counted.
  EXPECT_EQ(OpenAppCount(), 2);
  EXPECT_EQ(Max().Count("ShowOpenAd"), 1);
}

TEST_F(AppOpenAds, AReturnWithinTheIntervalRequestsNothing) {
  remote["time_wait_aoa"] = "0";
  remote["appopen_interval"] = "60";
  StartNetworks();
  CreateOpenAdsController();
  Return();  // 60 s have passed since "never"
  EXPECT_EQ(Max().Count("ShowOpenAd"), 1);
  Max().CloseOpenAd();
  // Half of the 60 s interval: the return is counted as the third opening, but no ad is requested.
  Seconds(30);
  Return();
  EXPECT_EQ(Max().Count("ShowOpenAd"), 1);
  EXPECT_EQ(OpenAppCount(), 3);
  // 30 + 31 = 61 s since the first ad. If the refused return had restarted the interval, only 31 s
  // would have passed and this request would be missing.
  Seconds(31);
  Return();
  EXPECT_EQ(Max().Count("ShowOpenAd"), 2);
}

TEST_F(AppOpenAds, WithAdMobAsTheNetworkReturnsComeFromTheAppStateNotifier) {
  remote["time_wait_aoa"] = "0";
  // The value 3 selects AdMob here. Without this key the requests in the other tests go to Max.
  remote["rc_aoa_mediation"] = "3";
  StartNetworks();
  OpenAdsController* controller = CreateOpenAdsController();
  EXPECT_TRUE(controller->_isAOAAdmob);
  ASSERT_TRUE(controller->ListensToAppState());
  // With AdMob selected the pause hook must do nothing, or one return would be handled twice, by
  // the hook and by the notifier.
  controller->OnApplicationPause(false);  // the pause hook alone
  EXPECT_EQ(Fake(MediationType::Admob).Count("ShowOpenAd"), 0);
  Return();  // the platform's pause and resume reach the notifier
  EXPECT_EQ(Fake(MediationType::Admob).Count("ShowOpenAd"), 1);
  EXPECT_EQ(Max().Count("ShowOpenAd"), 0);
  // One opening from the start and one from the return; the direct hook call added none.
  EXPECT_EQ(OpenAppCount(), 2);

  // The count is compared with its earlier value because the number of listeners is not known to
  // be one. A destroyed controller must remove exactly its own entry.
  size_t listeners = sdk::vendors::googleads::AppStateEventNotifier::ListenerCount();
  engine::GameObject::Destroy(&controller->gameObject());
  Frames(1);
  EXPECT_EQ(sdk::vendors::googleads::AppStateEventNotifier::ListenerCount(), listeners - 1);
}

TEST_F(AppOpenAds, WithMaxAsTheNetworkTheNotifierIsIgnored) {
  remote["time_wait_aoa"] = "0";
  StartNetworks();
  OpenAdsController* controller = CreateOpenAdsController();
  EXPECT_FALSE(controller->_isAOAAdmob);
  // The reverse of the AdMob case: with Max the pause hook handles returns, so a foreground event
  // must not request a second ad.
  controller->OnAppStateChanged(OpenAdsController::kForeground);
  EXPECT_EQ(Max().Count("ShowOpenAd"), 0);
}

TEST_F(AppOpenAds, AnAoaMediationOfZeroTurnsAppOpenAdsOff) {
  engine::LogCapture log;
  remote["rc_aoa_mediation"] = "0";
  remote["time_wait_aoa"] = "10";
  AdsController& ads = StartNetworks();
  EXPECT_FALSE(ads.IsOpenAdHasLoaded());
  // Switched off, the call ends without the close path too, so "SetupAfterAds" must not be logged.
  // An ad that merely cannot show does log it.
  ads.ShowAppOpenAd(false);
  CreateOpenAdsController();
  Seconds(1);
  Return();
  EXPECT_EQ(Max().Count("ShowOpenAd") + Fake(MediationType::Admob).Count("ShowOpenAd"), 0);
  EXPECT_FALSE(log.Contains("SetupAfterAds"));
}

TEST_F(AppOpenAds, AnAoaMediationOutsideTheNetworksShowsNoAppOpenAd) {
  remote["time_wait_aoa"] = "10";
  AdsController& ads = StartNetworks();
  OpenAdsController* controller = CreateOpenAdsController();
  // Two values lie far beyond the int range, two are its exact limits, and 99 fits but names no
  // network. They are set after the start, so the setting has to be read again on each use.
  for (const char* value : {"-1e40", "-2147483648", "2147483647", "1e40", "99"}) {
    SCOPED_TRACE(value);
    remote["rc_aoa_mediation"] = value;
    EXPECT_FALSE(ads.IsOpenAdHasLoaded());
    ads.ShowAppOpenAd(false);
    controller->CheckAOAMediation();
    EXPECT_FALSE(controller->_isAOAAdmob);
    controller->ShowOpenAds();
    Seconds(1);
    Return();
    EXPECT_EQ(Max().Count("ShowOpenAd") + Fake(MediationType::Admob).Count("ShowOpenAd"), 0);
  }
}

TEST_F(AppOpenAds, TheAppOpenNetworkAnswersWhetherItsAdHasLoaded) {
  AdsController& ads = StartNetworks();
  EXPECT_TRUE(ads.IsOpenAdHasLoaded());
  Max().openLoaded = false;
  EXPECT_FALSE(ads.IsOpenAdHasLoaded());
  // The loaded flag is restored first, so that only the uninitialised SDK can cause the second
  // refusal.
  Max().openLoaded = true;
  Max().sdkInitialized = false;
  EXPECT_FALSE(ads.IsOpenAdHasLoaded());
}

TEST_F(AppOpenAds, AnAdThatCannotShowEndsWithTheClosePath) {
  engine::LogCapture log;
  AdsController& ads = StartNetworks();
  // Overrides the ready flag that StartNetworks set, so the request reaches the network but finds
  // no ad.
  Max().openReady = false;
  ads.ShowAppOpenAd(false);
  EXPECT_TRUE(log.Contains("AOA cant show"));
  Seconds(0.6);
  EXPECT_TRUE(log.Contains("SetupAfterAds showing False"));

  engine::Network::SetReachable(false);
  ads.ShowAppOpenAd(true);
  EXPECT_TRUE(log.Contains("AOA not show: True False False"));
  // The one recorded call is the first attempt. The offline attempt never reached the network.
  EXPECT_EQ(Max().Count("ShowOpenAd"), 1);
}

class AdCover : public AdsPolicyTest {};

TEST_F(AdCover, TheTemplateCoverCountsDownAndGoesOffAfterItsTimePlusOne) {
  sdk::QuorbelAdCover* cover = AddCover();
  cover->TurnOnCover(true);
  EXPECT_TRUE(cover->adCover->ActiveSelf());
  EXPECT_TRUE(cover->coverTxt->gameObject().ActiveSelf());
  EXPECT_EQ(cover->coverTxt->GetText(), "5");
  // Each step waits a whole second, resumed on the first frame past it.
  Seconds(1.1);
  EXPECT_EQ(cover->coverTxt->GetText(), "4");
  Seconds(4.1);
  EXPECT_EQ(cover->coverTxt->GetText(), "0");
  // 1.1 + 4.1 + 0.6 = 5.8 s, which is inside the five seconds plus one. The next step reaches 6.1
  // s, when the cover must be gone.
  Seconds(0.6);
  EXPECT_TRUE(cover->IsActive());
  Seconds(0.3);
  EXPECT_FALSE(cover->adCover->ActiveSelf());
  EXPECT_FALSE(cover->IsActive());
}

TEST_F(AdCover, ANewCoverRestartsTheCountdownAndForceOffHidesAtOnce) {
  sdk::QuorbelAdCover* cover = AddCover();
  cover->TurnOnCover(true);
  Seconds(3);
  cover->TurnOnCover(true);
  // This is 8 s after the first call but 5 s after the second. A countdown left over from the
  // first call would have hidden the cover at about 6 s.
  Seconds(5);
  EXPECT_TRUE(cover->adCover->ActiveSelf());
  cover->ForceTurnOff();
  EXPECT_FALSE(cover->adCover->ActiveSelf());
}

TEST_F(AdCover, OfflineTheCoverStaysOff) {
  sdk::QuorbelAdCover* cover = AddCover();
  engine::Network::SetReachable(false);
  cover->TurnOnCover(false);
  EXPECT_FALSE(cover->adCover->ActiveSelf());
  EXPECT_FALSE(cover->IsActive());
}

TEST_F(AdCover, TheAdBreakCountsFiveSecondsDown) {
  sdk::QuorbelAdCover* cover = AddCover();
  cover->TurnOnCountDown();
  EXPECT_TRUE(cover->adBreak->ActiveSelf());
  EXPECT_EQ(cover->adBreakTxt->GetText(), "5");
  // As with the template cover, the object outlasts its "5" by about a second: still up at 5.5 s,
  // gone at 6.3 s.
  Seconds(5.5);
  EXPECT_TRUE(cover->adBreak->ActiveSelf());
  Seconds(0.8);
  EXPECT_FALSE(cover->adBreak->ActiveSelf());
  EXPECT_EQ(sdk::QuorbelAdCover::CountText(4.5), "4.5");
}

TEST_F(AdCover, OnlyACancelledUpdateShowsTheUpdatePrompt) {
  engine::LogCapture log;
  std::vector<std::string> opened;
  // The launcher collects addresses instead of opening them. It refers to the local `opened`, so
  // it has to be removed before the test returns.
  engine::UrlLauncher::SetLauncherForTests([&](const std::string& address) {
    opened.push_back(address);
    return true;
  });
  sdk::QuorbelAdCover* cover = AddCover();
  cover->TurnOnForceUpdate(3);
  EXPECT_FALSE(cover->updatePopup->ActiveSelf());
  // Code 3 left the popup hidden, code 10 shows it. It is sent twice so that the single click
  // below also proves the button handler was not added twice.
  cover->TurnOnForceUpdate(10);
  cover->TurnOnForceUpdate(10);
  EXPECT_TRUE(cover->updatePopup->ActiveSelf());
  cover->updateBtn->onClick.Invoke();
  EXPECT_EQ(log.Count("ads: open the store page market://details?id="), 1);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], engine::UrlLauncher::BrowserAddress(sdk::QuorbelAdCover::StorePageUrl()));
  // The comparison above would also hold if both addresses were empty.
  EXPECT_FALSE(opened[0].empty());
  engine::UrlLauncher::SetLauncherForTests({});
}

}  // namespace
}  // namespace adpolicy
