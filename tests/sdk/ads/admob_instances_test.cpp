/*
 * Runs the AdMob adapter against a simulated ad network and checks what it tells its listener, the
 * log and the analytics. Tests arrange the simulated world they need (consent, fill rate, revenue,
 * remote values), call Start, then wait with Until or Seconds while loads, shows and closes play
 * out. Full-screen formats are judged by the order of the recorded listener events, banners by the
 * views left in the registry. Settings that affect start-up have to be in place before Start,
 * since that is where the adapter is created and initialised.
 */
#include "sdk/ads/admob_instances.h"

#include <gtest/gtest.h>

#include "engine/platform/prefs.h"
#include "sdk/ads/ads_environment.h"
#include "sdk/ads/ads_test_support.h"

namespace sdk {
namespace {

using vendors::AdViewRegistry;
namespace gma = vendors::googleads;

class AdmobAdapter : public adtest::AdWorldTest {
 protected:
  // Copies the current simulator settings, changes only the consent part and stores them back, so
  // the other settings stay as they were.
  void Consent(bool required, bool consents, bool updateError = false) {
    auto settings = vendors::AdSimSettings::Current();
    settings.consent.required = required;
    settings.consent.consents = consents;
    settings.consent.updateError = updateError;
    vendors::AdSimSettings::Set(settings);
  }
  void Start(std::vector<AdType> formats) {
    admob = std::make_unique<AdmobInstances>();
    admob->InitAdsNetWork(&listener, std::move(formats));
  }
  std::vector<vendors::AdViewState> Banners() { return AdViewRegistry::All(); }

  // The adapter is given a pointer to listener, so listener is declared first: members are
  // destroyed in reverse order, and it outlives the adapter.
  adtest::RecordingListener listener;
  std::unique_ptr<AdmobInstances> admob;
};

TEST_F(AdmobAdapter, TheConsentFlowDecidesWhetherAdmobStarts) {
  struct Case {
    const char* name;
    bool online;
    bool admobTemp;
    bool required;
    bool consents;
    bool updateError;
    bool sdkInitialized;  // as the adapter reports it
    bool admobStarted;
  };
  // The last two results can differ. When the consent update fails, the adapter reports itself
  // initialised while the AdMob SDK has not started, so sdkInitialized alone does not prove that
  // the SDK is running.
  const Case cases[] = {
      {"no form needed", true, false, false, false, false, true, true},
      {"consent given", true, false, true, true, false, true, true},
      {"consent refused", true, false, true, false, false, false, false},
      {"update fails", true, false, true, true, true, true, false},
      {"offline skips the flow", false, false, true, false, false, true, true},
      {"test switch skips the flow", true, true, true, false, false, true, true},
  };
  for (const auto& c : cases) {
    RestartAds();
    // The consent decision is kept in the preferences, so it is deleted or the answer of one case
    // would carry over into the next.
    engine::Prefs::DeleteKey(vendors::ump::ConsentInformation::kDecisionKey);
    Consent(c.required, c.consents, c.updateError);
    engine::Network::SetReachable(c.online);
    AdsEnvironment::Current().admobTemp = c.admobTemp;
    engine::LogCapture log;
    Start({AdType::interstitial});
    Seconds(5);
    EXPECT_EQ(admob->sdkInitialized, c.sdkInitialized) << c.name;
    EXPECT_EQ(gma::MobileAds::IsInitialized(), c.admobStarted) << c.name;
    EXPECT_EQ(log.Contains("[MobileAds] Initialized"), c.admobStarted) << c.name;
    // The form call is logged even when no form is required: the first case is online, without the
    // test switch or an update error, so flowRan is true although required is false.
    bool flowRan = c.online && !c.admobTemp && !c.updateError;
    EXPECT_EQ(log.Contains("LoadAndShowConsentFormIfRequired "), flowRan) << c.name;
    admob.reset();
  }
}

TEST_F(AdmobAdapter, ARewardedVideoClosedBeforeItsEndFailsBeforeTheClose) {
  Start({AdType::rewarded_video});
  ASSERT_TRUE(Until([&] { return admob->CanShowRewardsAd(); }));
  for (bool early : {true, false}) {
    Network("admob", [&](auto& s) { s.earlyCloseRate = early ? 1 : 0; });
    ASSERT_TRUE(Until([&] { return admob->CanShowRewardsAd(); }));
    // Clears what the previous pass recorded; its OnAdsClose would otherwise satisfy the wait
    // below before this video has closed.
    listener.events.clear();
    ASSERT_TRUE(admob->ShowRewardedVideo());
    ASSERT_TRUE(Until([&] { return listener.Count("OnAdsClose") == 1; }));
    if (early) {
      // The caller hears a failure, so the screen that asked gets its buttons back.
      EXPECT_EQ(listener.FullScreenEvents(),
                (std::vector<std::string>{"OnAdsOpen", "OnRewardedAdsFail admob_RewardedVideoClosedBeforeReward False",
                                          "OnAdsClose"}));
      EXPECT_FALSE(admob->gotRewarded);
    } else {
      // The reward is reported the moment it is earned, while the video is still up.
      EXPECT_EQ(listener.FullScreenEvents(),
                (std::vector<std::string>{"OnAdsOpen", "OnRewardedAdsClose admob True", "OnAdsClose"}));
    }
    EXPECT_TRUE(listener.allOnMainThread);
  }
}

TEST_F(AdmobAdapter, AnInterstitialIsReportedInOrderAndItsImpressionInMicroUnits) {
  Network("admob", [](auto& s) { s.revenueUsd["interstitial"] = 0.0015; });
  Start({AdType::interstitial});
  ASSERT_TRUE(Until([&] { return admob->CanShowIntersAd(); }));
  ASSERT_TRUE(admob->ShowInterstitial());
  ASSERT_TRUE(Until([&] { return listener.Count("OnAdsClose") == 1; }));
  EXPECT_EQ(listener.FullScreenEvents(),
            (std::vector<std::string>{"OnAdsOpen", "OnInterstitialSuccess admob", "OnAdsClose"}));
  bool found = false;
  for (const auto& r : analytics)
    if (r.rfind("ads_impression admob|AdMob Network|interstitial|", 0) == 0) {
      found = true;
      // 0.0015 USD times 1,000,000 is 1500 micro-units, which the report writes with six decimals
      // as 1500.000000.
      EXPECT_NE(r.find("|1500.000000||USD|L1"), std::string::npos) << r;
    }
  EXPECT_TRUE(found);
  // A new interstitial is loaded after the close.
  EXPECT_TRUE(Until([&] { return admob->CanShowIntersAd(); }));
}

TEST_F(AdmobAdapter, ACollapsibleBannerIsRecreatedWhereItIsShownAndReloadsOnce) {
  AdsEnvironment::Current().remoteDouble = [](std::string_view key, double def) {
    return key == "quorbel_collapse_reload" ? 10.0 : def;
  };
  Start({AdType::banner});
  ASSERT_TRUE(Until([&] { return admob->sdkInitialized; }));
  engine::LogCapture log;
  admob->ShowBannerSingle(true, QuorbelBannerPosition::Bot);
  admob->ShowBannerSingle(true, QuorbelBannerPosition::Bot);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ShowBannerCheck Bottom True, samepos True, B2"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ShowBannerCheck Bottom True, samepos True, B1"));
  ASSERT_TRUE(Until([&] { return !AdViewRegistry::Shown().empty(); }));
  auto shown = AdViewRegistry::Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].collapsible, "bottom");
  EXPECT_EQ(shown[0].position, "Bottom");
  EXPECT_EQ(shown[0].unit, "admob-banner");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "B1"));

  admob->ShowBannerSingle(false, QuorbelBannerPosition::TopLeft);  // not where the banner is: nothing changes
  EXPECT_EQ(AdViewRegistry::Shown().size(), 1u);

  // The remote period is 10 s, so 10.5 s is just past the first reload. The further 25 s would
  // have room for two more, and the count staying at 1 shows that the reload does not repeat.
  Seconds(10.5);
  EXPECT_EQ(log.Count("recreate banner collapse 10"), 1);
  Seconds(25);
  EXPECT_EQ(log.Count("recreate banner collapse 10"), 1);

  admob->ShowBannerSingle(true, QuorbelBannerPosition::Top);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ShowBannerSingle Top True A Bottom"));
  ASSERT_TRUE(Until([&] { return !AdViewRegistry::Shown().empty(); }));
  EXPECT_EQ(AdViewRegistry::Shown()[0].collapsible, "top");
  // All counts every existing view, not just the visible ones, so 1 means the bottom banner was
  // destroyed and not merely hidden.
  EXPECT_EQ(AdViewRegistry::All().size(), 1u);

  admob->ShowBannerSingle(false, QuorbelBannerPosition::Top);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ShowBannerCheck Top False, samepos False, C2"));
  EXPECT_TRUE(AdViewRegistry::All().empty());
}

TEST_F(AdmobAdapter, ARemoteBannerUnitReplacesTheConfiguredOneAndInGameScreensUseTheirOwnPeriod) {
  AdsEnvironment::Current().remoteString = [](std::string_view key, std::string_view def) {
    return std::string(key == "quorbel_banner_collapse_id" ? "remote-banner" : def);
  };
  AdsEnvironment::Current().remoteDouble = [](std::string_view key, double def) {
    return key == "ingame_collapse_reload" ? 0.0 : def;
  };
  listener.screen = AdScreenType::Gameplay;
  Start({AdType::banner});
  ASSERT_TRUE(Until([&] { return admob->sdkInitialized; }));
  EXPECT_EQ(admob->BannerAdUnitId, "remote-banner");
  EXPECT_FALSE(admob->isBannerCollapse);  // in-game period 0: not collapsible
  admob->ShowBannerSingle(true, QuorbelBannerPosition::Bot);
  ASSERT_TRUE(Until([&] { return !AdViewRegistry::Shown().empty(); }));
  EXPECT_EQ(AdViewRegistry::Shown()[0].unit, "remote-banner");
  EXPECT_EQ(AdViewRegistry::Shown()[0].collapsible, "");
}

TEST_F(AdmobAdapter, AnAppOpenAdThatFailsToLoadRetriesWithBackOffAndCountsAsLoaded) {
  Network("admob", [](auto& s) { s.fillRate = 0; });
  Start({AdType::app_open});
  // With a fill rate of 0 no ad can arrive, yet the flag turns true: it says that a first load has
  // ended, not that an ad is there. IsAOAReady is the test for an ad that can be shown.
  ASSERT_TRUE(Until([&] { return admob->openAdHasLoaded; }));
  EXPECT_TRUE(admob->IsOpenAdsHasLoaded());
  EXPECT_FALSE(admob->ShowOpenAdIfAvailable());
  Seconds(20);
  EXPECT_GE(admob->retryOpenAdsAttempt, 3);
  Network("admob", [](auto& s) { s.fillRate = 1; });
  // The next retry may still be a long back-off away, hence the larger limit; success then resets
  // the attempt counter to 0.
  ASSERT_TRUE(Until([&] { return admob->IsAOAReady(); }, 80));
  EXPECT_EQ(admob->retryOpenAdsAttempt, 0);
  listener.events.clear();
  ASSERT_TRUE(admob->ShowOpenAdIfAvailable());
  ASSERT_TRUE(Until([&] { return listener.Count("OnAdsClose") == 1; }));
  EXPECT_EQ(listener.FullScreenEvents(), (std::vector<std::string>{"OnAdsOpen", "OnOpenAdsClose", "OnAdsClose"}));
}

}  // namespace
}  // namespace sdk
