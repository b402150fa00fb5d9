/*
 * Tests how the ads controller picks a network, shows an ad through it and reports the outcome.
 * Fake adapters take the place of the networks; the tests set their readiness and close their ads
 * by hand. A request passes the connection and capping checks, goes to one network by weight and
 * readiness, and ends in a callback that arrives some frames later, not inside the call. Timing
 * tests therefore step to just before and just after a delay. Weights and results use the index of
 * a network in the order it was listed.
 */
#include "sdk/ads/ads_controller.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "sdk/ads/ads_policy_fixture.h"

namespace adpolicy {
namespace {

using sdk::AdsController;
using sdk::AdType;
using sdk::MediationType;
using F = sdk::AdType;

const std::vector<AdType> kFullScreen = {F::rewarded_video, F::interstitial, F::app_open};

// No capping: every position at 0 s, no first delay.
std::string OpenCapping(int rewardDelay = 0) {
  // Capping is keyed by stage, and the single key 0 covers every stage. A rewardDelay of -1 is how
  // a test gets rewarded videos refused.
  return "{\"data\":{\"AdsSet\":{\"0\":{\"adsIntersConfig\":{\"Next\":0,\"Back\":0},\"firstDelay\":0,"
         "\"rewardDelay\":" +
         std::to_string(rewardDelay) + ",\"rewardInterDelay\":0,\"firstDelayType\":0}}},\"type\":0}";
}

class NetworkChoice : public AdsPolicyTest {
 protected:
  // The order given here fixes the indexes used below: 0 is MaxApplovin, 1 is IronSource and 2 is
  // Admob.
  AdsController& StartThree() {
    return Start({{MediationType::MaxApplovin, kFullScreen},
                  {MediationType::IronSource, kFullScreen},
                  {MediationType::Admob, kFullScreen}});
  }
};

TEST_F(NetworkChoice, AFirstPickWithoutAReadyAdFallsBackToTheLowestReadyIndex) {
  AdsController& ads = StartThree();
  // The whole weight is on Admob, so each draw lands on index 2 and the readiness flags alone
  // decide the result: 0 while MaxApplovin is ready, 1 once it is not, and 2 when Admob itself has
  // an ad. The twenty rounds would expose a draw that strays.
  ads.mediationWeights = {0, 0, 100};
  for (int i = 0; i < 20; ++i) {
    Fake(MediationType::Admob).interReady = false;
    Fake(MediationType::IronSource).interReady = true;
    Fake(MediationType::MaxApplovin).interReady = true;
    EXPECT_EQ(ads.FirstMediationIndex(AdType::interstitial), 0);
    Fake(MediationType::MaxApplovin).interReady = false;
    EXPECT_EQ(ads.FirstMediationIndex(AdType::interstitial), 1);
    Fake(MediationType::Admob).interReady = true;
    EXPECT_EQ(ads.FirstMediationIndex(AdType::interstitial), 2);
  }
}

TEST_F(NetworkChoice, WithNothingReadyTheDrawnNetworkIsAskedAndItsFailureMovesNext) {
  engine::LogCapture log;
  ApplyCappingConfig(OpenCapping());
  AdsController& ads = StartThree();
  ads.mediationWeights = {0, 100, 0};
  CallbackLog callbacks;
  ads.ShowInters2(callbacks.Close(), "Next");
  EXPECT_EQ(ads.lastMediation, 1);
  EXPECT_EQ(Fake(MediationType::IronSource).Count("ShowInterstitial"), 1);
  EXPECT_TRUE(log.Contains("First med ironsource canshow False"));
  EXPECT_TRUE(log.Contains("OnInterstitialFail AdsController mediation error Next"));
  Seconds(0.1);
  // The close callback gets True even though no ad was shown, so the caller moves on as after a
  // normal close.
  EXPECT_EQ(callbacks.calls, std::vector<std::string>({"close True"}));
  EXPECT_EQ(analytics, std::vector<std::string>({"ads_show_request ironsource|Next|interstitial|L1",
                                                 "ads_condition_fail ironsource|Next|interstitial|False|L1"}));
}

TEST_F(NetworkChoice, AWeightedPickFollowsTheShares) {
  // Each draw reseeds from the clock's millisecond; a run seed keeps draws in one millisecond apart.
  engine::Random::SetFixedSeed(11);
  AdsController& ads = StartThree();
  // Both networks that carry a weight are ready, so no fallback distorts the count. Of 2000 draws
  // about 1400 should go to index 0; the tolerance of 0.05 accepts 1300 to 1500.
  for (auto* fake : {&Fake(MediationType::MaxApplovin), &Fake(MediationType::Admob)}) fake->rewardReady = true;
  ads.mediationWeights = {70, 0, 30};
  int counts[3] = {0, 0, 0};
  for (int i = 0; i < 2000; ++i) ++counts[ads.FirstMediationIndex(AdType::rewarded_video)];
  EXPECT_EQ(counts[1], 0);
  EXPECT_NEAR(counts[0] / 2000.0, 0.7, 0.05);
}

TEST_F(NetworkChoice, ANextPickTakesAnotherReadyNetworkWithAWeight) {
  AdsController& ads = StartThree();
  ads.mediationWeights = {50, 0, 50};
  for (auto& [type, fake] : fakes) fake->interReady = true;
  // Index 0 was used last and index 1 has weight 0, which leaves only index 2.
  ads.lastMediation = 0;
  EXPECT_EQ(ads.NextMediationIndex(AdType::interstitial), 2);
  // The last one and the weight-0 one are remembered; the first of them serves.
  Fake(MediationType::Admob).interReady = false;
  // Set again because a pick can change lastMediation, as the banner pick below shows. With Admob
  // unready, 0 and 1 remain as ready reserves and the lower one is returned.
  ads.lastMediation = 0;
  EXPECT_EQ(ads.NextMediationIndex(AdType::interstitial), 0);
  // Other formats always go to index 0.
  ads.lastMediation = 2;
  EXPECT_EQ(ads.NextMediationIndex(AdType::banner), 0);
  EXPECT_EQ(ads.lastMediation, 0);
  EXPECT_THROW(ads.NextMediationIndex(static_cast<AdType>(17)), std::out_of_range);
}

TEST_F(NetworkChoice, ANextPickWithOneNetworkAsksTheSameNetworkAgain) {
  AdsController& ads = StartMax();
  ads.lastMediation = 0;
  Max().rewardReady = true;
  EXPECT_EQ(ads.NextMediationIndex(AdType::rewarded_video), 0);
  Max().rewardReady = false;
  // Without a ready ad the result is still 0, a usable index, so the caller can ask that network
  // and get its failure.
  EXPECT_EQ(ads.NextMediationIndex(AdType::rewarded_video), 0);
}

TEST_F(NetworkChoice, StartsOnlyTheNetworksWithFormatsAndWeighsThemByTheRemoteShares) {
  remote["mediation_config"] = "{\"data\":{\"MaxApplovin\":50,\"Ironsource\":0,\"Admob\":50}}";
  sdk::AdsSetting& setting = sdk::AdsSetting::Instance();
  setting.mediationFormat2.mediationFormats = {};
  setting.mediationFormat2.mediationFormats.Set(MediationType::MaxApplovin, kFullScreen);
  setting.mediationFormat2.mediationFormats.Set(MediationType::Admob, kFullScreen);
  setting.mediationList = {MediationType::MaxApplovin, MediationType::IronSource, MediationType::Admob};
  AdsController& ads = AdsController::Instance();
  ads.adsSetting = &setting;  // already set up: the list stays as it is
  ads.requireConsent = false;
  ads.InitAllAdsNetwork();
  // The remote shares turn into weights in list order. IronSource keeps its place in
  // adsNetworksList, so indexes there still line up with the weights although it is not started.
  EXPECT_EQ(ads.mediationWeights, std::vector<float>({50, 0, 50}));
  EXPECT_TRUE(ads.adsNetworksList[0]->validated);
  EXPECT_FALSE(ads.adsNetworksList[1]->validated);  // IronSource has no formats: never started
  EXPECT_EQ(ads.mediationList.count(MediationType::IronSource), 0u);
  EXPECT_FALSE(ads.CheckAllSdkInitialized());
  EXPECT_EQ(userProperties, std::vector<std::string>({"mediation_config=Mediation: max 50, ironsource 0, admob 50"}));
}

TEST_F(NetworkChoice, WithConsentRequiredEachNetworkStartsOnceThePreviousIsUp) {
  sdk::AdsSetting& setting = sdk::AdsSetting::Instance();
  setting.mediationFormat2.mediationFormats = {};
  setting.mediationFormat2.mediationFormats.Set(MediationType::MaxApplovin, kFullScreen);
  setting.mediationFormat2.mediationFormats.Set(MediationType::Admob, kFullScreen);
  AdsController& ads = AdsController::Instance();
  sdk::AdsController::SetAdapterFactory([this](MediationType type) {
    // The fixture keeps only a raw pointer in fakes; ownership passes to the caller of the factory
    // with the returned unique_ptr.
    auto adapter = std::make_unique<FakeAds>(type);
    adapter->initialisesAtOnce = false;
    fakes[type] = adapter.get();
    return adapter;
  });
  ads.InitAllAdsNetwork();
  EXPECT_EQ(Max().Count("Init"), 1);
  EXPECT_EQ(Fake(MediationType::Admob).Count("Init"), 0);
  Seconds(2);
  EXPECT_EQ(Fake(MediationType::Admob).Count("Init"), 0);
  Max().sdkInitialized = true;
  // After 0.9 s the second start has not come and after 1.1 s it has, so a network that is up is
  // noticed about a second later.
  Seconds(0.9);
  EXPECT_EQ(Fake(MediationType::Admob).Count("Init"), 0);
  Seconds(0.2);
  EXPECT_EQ(Fake(MediationType::Admob).Count("Init"), 1);
}

class DeferredCallbacks : public AdsPolicyTest {};

TEST_F(DeferredCallbacks, ARewardedVideoReportsItsOutcome50msAfterTheClose) {
  for (bool rewarded : {true, false}) {
    SCOPED_TRACE(rewarded);
    Restart();
    ApplyCappingConfig(OpenCapping());
    AdsController& ads = StartMax();
    Max().rewardReady = true;
    CallbackLog callbacks;
    // Starts as the opposite of the expected value, so a listener that is not called fails the
    // check.
    bool eventRewarded = !rewarded;
    AdsController::Instance().OnRewardAdsClose.Add([&](bool r) { eventRewarded = r; });
    ads.ShowReward2(callbacks.Fail(), callbacks.Success(), "UpgrapeSize");
    EXPECT_TRUE(AdsController::Instance().isShowing);
    EXPECT_EQ(AdsController::Instance().currentRewardPosition, sdk::RewardedPositionType::UpgrapeSize);
    Seconds(1);
    Max().CloseRewarded(rewarded);
    Frames(2);  // 33 ms
    EXPECT_TRUE(callbacks.calls.empty());
    Frames(2);  // 67 ms
    EXPECT_EQ(callbacks.calls, std::vector<std::string>({rewarded ? "success True" : "success False"}));
    EXPECT_EQ(eventRewarded, rewarded);
    EXPECT_TRUE(ads.lastAdsShowingWasRewarded);
  }
}

TEST_F(DeferredCallbacks, FailuresOfARewardedRequestReachTheFailCallbackLater) {
  struct Case {
    const char* name;
    bool online;
    bool ready;
    int rewardDelay;
    const char* logged;
  };
  // Each case fails at a different stage: the connection check, the capping check, then the
  // network itself. The first two have an ad ready, so a missing ad cannot be what stops them.
  for (Case c : {Case{"offline", false, true, 0, "OnRewardedAdsFail AdsController_Check internet connection!"},
                 Case{"capped", true, true, -1, "OnRewardedAdsFail AdsController_Cant show reward!"},
                 Case{"no ad", true, false, 0, "OnRewardedAdsFail AdsController mediation error GetBooster"}}) {
    SCOPED_TRACE(c.name);
    Restart();
    engine::LogCapture log;
    ApplyCappingConfig(OpenCapping(c.rewardDelay));
    AdsController& ads = StartMax();
    Max().rewardReady = c.ready;
    engine::Network::SetReachable(c.online);
    CallbackLog callbacks;
    ads.ShowReward2(callbacks.Fail(), callbacks.Success(), "GetBooster");
    EXPECT_TRUE(log.Contains(c.logged));
    // Nothing is called inside ShowReward2 itself, so the caller has finished its own work before
    // it hears of the failure.
    EXPECT_TRUE(callbacks.calls.empty());
    Seconds(0.1);
    EXPECT_EQ(callbacks.calls, std::vector<std::string>({"fail False"}));
    engine::Network::SetReachable(true);
  }
}

TEST_F(DeferredCallbacks, AnInterstitialClosesWithTrueAndRecordsItsWatchTime) {
  ApplyCappingConfig(OpenCapping());
  AdsController& ads = StartMax();
  Max().interReady = true;
  CallbackLog callbacks;
  int closes = 0;
  AdsController::Instance().OnIntersAdsClose.Add([&] { ++closes; });
  ads.ShowInters2(callbacks.Close(), "Back");
  EXPECT_EQ(analytics, std::vector<std::string>({"ads_show_request maxapplovin|Back|interstitial|L1"}));
  Seconds(2);
  Max().CloseInterstitial();
  // No time passes between the close and this check: the watch time is set at once, while the
  // callback waits.
  EXPECT_GT(sdk::AdsConfigManager::Instance().lastTimeWatchInter, 0);
  Seconds(0.1);
  EXPECT_EQ(callbacks.calls, std::vector<std::string>({"close True"}));
  EXPECT_EQ(closes, 1);
}

TEST_F(DeferredCallbacks, TheCloseHandlingEndsTheShowAndTurnsTheCoverOffLater) {
  ApplyCappingConfig(OpenCapping());
  sdk::QuorbelAdCover* cover = AddCover();
  AdsController& ads = StartMax();
  Max().interReady = true;
  int ends = 0;
  AdsController::Instance().OnAdShowEnd.Add([&] { ++ends; });
  ads.ShowInterstitial(nullptr, sdk::InterstitialPositionType::Next, false, true);  // with a sequence: cover on
  EXPECT_TRUE(cover->adCover->ActiveSelf());
  EXPECT_TRUE(AdsController::Instance().isShowing);
  Seconds(1);
  Max().CloseInterstitial();
  // The show still counts as running after 0.45 s and has ended after 0.55 s, so the close
  // handling comes at about half a second. The cover stays longer: it is on at 1.15 s and off at
  // 1.30 s.
  Seconds(0.45);
  EXPECT_TRUE(AdsController::Instance().isShowing);
  Seconds(0.1);
  EXPECT_FALSE(AdsController::Instance().isShowing);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(cover->adCover->ActiveSelf());
  Seconds(0.6);
  EXPECT_TRUE(cover->adCover->ActiveSelf());
  Seconds(0.15);
  EXPECT_FALSE(cover->adCover->ActiveSelf());
}

TEST_F(DeferredCallbacks, OfflineTheCoverGoesOffWithTheCloseHandling) {
  sdk::QuorbelAdCover* cover = AddCover();
  AdsController& ads = StartMax();
  cover->adCover->SetActive(true);
  engine::Network::SetReachable(false);
  ads.OnAdsClose();
  Seconds(0.45);
  EXPECT_TRUE(cover->adCover->ActiveSelf());
  Seconds(0.1);
  EXPECT_FALSE(cover->adCover->ActiveSelf());
}

TEST_F(DeferredCallbacks, WhileATemplateAdIsUpTheCloseHandlingLeavesTheCoverOn) {
  sdk::QuorbelAdCover* cover = AddCover();
  AdsController& ads = StartMax();
  cover->adCover->SetActive(true);
  AdsController::Instance().isAdTemplateShowing = true;
  AdsController::Instance().hasSequenceAd = true;
  ads.OnAdsClose();
  // Two seconds is past the 1.30 s by which the cover is off in the normal case. hasSequenceAd
  // being cleared shows that the close handling ran and spared only the cover.
  Seconds(2);
  EXPECT_TRUE(cover->adCover->ActiveSelf());
  EXPECT_FALSE(AdsController::Instance().hasSequenceAd);
}

TEST_F(DeferredCallbacks, TheListenerAnswersPositionsAndPhase) {
  AdsController& ads = StartMax();
  AdsController::Instance().currentInterPosition = sdk::InterstitialPositionType::StarPopup;
  AdsController::Instance().currentRewardPosition = sdk::RewardedPositionType::X2StarPopup;
  EXPECT_EQ(ads.GetAdsPosition(AdType::interstitial), "StarPopup");
  EXPECT_EQ(ads.GetAdsPosition(AdType::rewarded_video), "X2StarPopup");
  EXPECT_EQ(ads.GetAdsPosition(AdType::banner), "Default");
  EXPECT_EQ(ads.GetAdsPosition(AdType::app_open), "app_open");
  EXPECT_EQ(AdsController::getLogPositon(AdType::banner), "others");
  EXPECT_EQ(ads.GetAdReplacePhase(), "L1");
  AdsController::Instance().hasSequenceAd = true;
  EXPECT_EQ(ads.GetAdReplacePhase(), "L2");
  EXPECT_EQ(ads.GetBaseAdsInstance("MaxApplovin"), &Max());
  // Only MaxApplovin was started, so no adapter answers to this name and the lookup gives nullptr
  // instead of throwing.
  EXPECT_EQ(ads.GetBaseAdsInstance("admob"), nullptr);
  EXPECT_TRUE(ads.GetMediationsByFormat(AdType::native).empty());
}

}  // namespace
}  // namespace adpolicy
