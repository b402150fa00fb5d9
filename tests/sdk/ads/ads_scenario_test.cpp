// The ad policy over the real adapters and the simulated networks, driven
// frame by frame as a headless run plays it.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "sdk/ads/ads_policy_fixture.h"
#include "sdk/vendors/adsim/ad_view_registry.h"

namespace adpolicy {
namespace {

using sdk::AdsConfigManager;
using sdk::AdsController;

class AdsScenario : public AdsPolicyTest {
 protected:
  void SetUp() override {
    AdsPolicyTest::SetUp();
    AdsController::SetAdapterFactory(nullptr);  // the real adapters
  }

  // What the start-up does: the networks, then the capping configuration (offline: the defaults).
  AdsController& StartUp() {
    AdsController& ads = AdsController::Instance();
    ads.InitAllAdsNetwork();
    AdsConfigManager::Instance().LoadAudienceDataFromServer();
    EXPECT_TRUE(Until([&] { return ads.CheckAllSdkInitialized(); }));
    return ads;
  }
  bool Recorded(const std::string& record) const {
    return std::find(analytics.begin(), analytics.end(), record) != analytics.end();
  }
  int CountStartingWith(const std::string& prefix) const {
    return static_cast<int>(std::count_if(analytics.begin(), analytics.end(),
                                          [&](const std::string& r) { return r.rfind(prefix, 0) == 0; }));
  }
};

TEST_F(AdsScenario, AdsShowAsTheDefaultCappingAllowsAndAreRecorded) {
  engine::LogCapture log;
  AdsController& ads = StartUp();
  ASSERT_TRUE(AdsConfigManager::Instance().isInitialized);
  ASSERT_TRUE(Until([&] { return ads.IsIntersAvailable() && ads.IsRewardedVideoAvailable(); }));
  ASSERT_LT(Now(), 15);

  // Within the first 15 s after the configuration: no interstitial.
  ads.ShowInters2(nullptr, "Next");
  EXPECT_TRUE(log.Contains("OnInterstitialFail AdsController Not met dashbroad config requirement Next"));
  EXPECT_EQ(CountStartingWith("ads_show_request maxapplovin|Next"), 0);

  // A rewarded video at once: watched to the end, it pays.
  CallbackLog callbacks;
  ads.ShowReward2(callbacks.Fail(), callbacks.Success(), "UpgrapeSize");
  EXPECT_TRUE(AdsController::Instance().isShowing);
  ASSERT_TRUE(Until([&] { return !callbacks.calls.empty(); }));
  EXPECT_EQ(callbacks.calls, std::vector<std::string>({"success True"}));
  EXPECT_TRUE(Recorded("ads_show_request maxapplovin|UpgrapeSize|rewarded_video|L1"));
  EXPECT_EQ(CountStartingWith("ads_impression maxapplovin|"), 1);
  EXPECT_GT(Now(), 15);

  // Ten seconds after a rewarded video the interstitial may show; not before.
  ads.ShowInters2(nullptr, "Next");
  EXPECT_EQ(CountStartingWith("ads_show_request maxapplovin|Next"), 0);
  Seconds(10.5);
  ASSERT_TRUE(ads.IsIntersAvailable());
  int closes = 0;
  AdsController::Instance().OnIntersAdsClose.Add([&] { ++closes; });
  ads.ShowInters2(nullptr, "Next");
  EXPECT_TRUE(Recorded("ads_show_request maxapplovin|Next|interstitial|L1"));
  ASSERT_TRUE(Until([&] { return closes == 1; }));
  EXPECT_EQ(CountStartingWith("ads_impression maxapplovin|"), 2);
  EXPECT_GE(CountStartingWith("ads_display maxapplovin|"), 2);

  // And then not again within the 20 s interval.
  Seconds(1);
  ads.ShowInters2(nullptr, "Next");
  EXPECT_EQ(CountStartingWith("ads_show_request maxapplovin|Next"), 1);
  Seconds(20);
  ads.ShowInters2(nullptr, "Next");
  EXPECT_EQ(CountStartingWith("ads_show_request maxapplovin|Next"), 2);
}

TEST_F(AdsScenario, TheMainMenusBannerShowsAtTheBottomAndLeavesWithTheGameplayScreen) {
  AdsController& ads = StartUp();
  auto shownBanners = [] {
    int n = 0;
    for (const auto& view : sdk::vendors::AdViewRegistry::Shown()) n += view.format == "banner";
    return n;
  };
  ads.ShowAdScreen(sdk::AdScreenType::Main);  // the shipped assignment: a MAX banner at the bottom
  ASSERT_TRUE(Until([&] { return shownBanners() == 1; }, 10));
  EXPECT_EQ(sdk::vendors::AdViewRegistry::Shown().front().position, "BottomCenter");
  ads.ShowAdScreen(sdk::AdScreenType::Gameplay);  // none during the first stages
  EXPECT_EQ(shownBanners(), 0);
  EXPECT_TRUE(Recorded("ads_screen Main"));
  EXPECT_TRUE(Recorded("ads_screen Gameplay"));
}

TEST_F(AdsScenario, WithAFillRateOfZeroARewardedRequestFails) {
  for (const char* network : {"maxapplovin", "admob"}) Network(network, [](auto& s) { s.fillRate = 0; });
  engine::LogCapture log;
  AdsController& ads = StartUp();
  Seconds(3);
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());
  CallbackLog callbacks;
  ads.ShowReward2(callbacks.Fail(), callbacks.Success(), "UpgrapeSize");
  EXPECT_TRUE(log.Contains("OnRewardedAdsFail AdsController mediation error UpgrapeSize"));
  Seconds(0.1);
  EXPECT_EQ(callbacks.calls, std::vector<std::string>({"fail False"}));
  EXPECT_TRUE(Recorded("ads_condition_fail maxapplovin|UpgrapeSize|rewarded_video|False|L1"));
}

}  // namespace
}  // namespace adpolicy
