/*
 * Plays the simulated MAX network through its public calls and checks which events arrive, in what
 * order and after how much simulated time. A test sets the network's rates and delays, adds its
 * handlers, initializes the SDK and then steps the world until the expected event has come. Rates
 * of 0 and 1 are used so that outcomes don't depend on chance. Full-screen ads are loaded, shown
 * and used up, while banners stay in AdViewRegistry until they are destroyed.
 */
#include <gtest/gtest.h>

#include "sdk/ads/ads_test_support.h"

namespace sdk::vendors {
namespace {

class SimulatedNetworks : public adtest::AdWorldTest {
 protected:
  // Starts MAX and counts the answers to `loads` interstitial requests on distinct units.
  void LoadMany(int loads, int& filled, int& failed) {
    MaxSdk& max = MaxSdk::Get();
    // The handlers hold references to the caller's counters, so those must live for as long as the
    // SDK can still raise events.
    max.Interstitial.OnAdLoadedEvent.Add([&](const std::string&, const MaxAdInfo&) { ++filled; });
    max.Interstitial.OnAdLoadFailedEvent.Add([&](const std::string&, const MaxErrorInfo& e) {
      EXPECT_EQ(e.Code, MaxErrorCode::NoFill);
      ++failed;
    });
    max.InitializeSdk();
    ASSERT_TRUE(Until([&] { return max.IsInitialized(); }));
    for (int i = 0; i < loads; ++i) max.LoadInterstitial("unit-" + std::to_string(i));
    // Loads take one second by default, so 1.5 seconds is enough for all the answers to arrive.
    Seconds(1.5);
  }
};

TEST_F(SimulatedNetworks, AFillRateOfZeroFillsNothingAndOneFillsEverything) {
  for (double rate : {0.0, 1.0}) {
    // Each rate needs a new start, because LoadMany adds its handlers again and they refer to
    // counters that exist for one pass only.
    RestartAds();
    Network("maxapplovin", [&](auto& s) { s.fillRate = rate; });
    int filled = 0, failed = 0;
    LoadMany(40, filled, failed);
    EXPECT_EQ(filled, rate == 1.0 ? 40 : 0) << rate;
    EXPECT_EQ(failed, rate == 1.0 ? 0 : 40) << rate;
  }
}

TEST_F(SimulatedNetworks, ANetworkStartsAfterItsDelayAndAnswersAfterItsLatency) {
  Network("maxapplovin", [](auto& s) {
    s.startupDelaySeconds = 2;
    s.loadLatencySeconds = 3;
  });
  MaxSdk& max = MaxSdk::Get();
  // -1 stands for "not yet", since 0 would be a valid time.
  double readyAt = -1, loadedAt = -1;
  max.OnSdkInitializedEvent.Add([&](const MaxSdkConfiguration& c) {
    EXPECT_TRUE(c.IsSuccessfullyInitialized);
    readyAt = Now();
  });
  max.Interstitial.OnAdLoadedEvent.Add([&](const std::string&, const MaxAdInfo&) { loadedAt = Now(); });
  max.InitializeSdk();
  ASSERT_TRUE(Until([&] { return readyAt >= 0; }));
  EXPECT_NEAR(readyAt, 2.0, 0.05);
  max.LoadInterstitial("inter");
  ASSERT_TRUE(Until([&] { return loadedAt >= 0; }));
  // The load is requested as soon as the SDK is ready, so the latency is counted from readyAt:
  // ready at about 2 seconds, loaded at about 5. The tolerance leaves room for the length of a
  // frame.
  EXPECT_NEAR(loadedAt - readyAt, 3.0, 0.05);
  EXPECT_TRUE(max.IsInterstitialReady("inter"));
}

TEST_F(SimulatedNetworks, WithoutANetworkConnectionLoadsFail) {
  engine::Network::SetReachable(false);
  MaxSdk& max = MaxSdk::Get();
  std::optional<MaxErrorCode> code;
  max.Rewarded.OnAdLoadFailedEvent.Add([&](const std::string&, const MaxErrorInfo& e) { code = e.Code; });
  max.InitializeSdk();
  // One second is longer than the default startup delay of half a second, so the request isn't
  // made too early.
  Seconds(1);
  max.LoadRewardedAd("reward");
  ASSERT_TRUE(Until([&] { return code.has_value(); }));
  EXPECT_EQ(*code, MaxErrorCode::NoNetwork);
}

TEST_F(SimulatedNetworks, ARewardedAdGrantsItsRewardOnlyWhenWatchedToTheEnd) {
  for (double earlyClose : {0.0, 1.0}) {
    RestartAds();
    Network("maxapplovin", [&](auto& s) { s.earlyCloseRate = earlyClose; });
    MaxSdk& max = MaxSdk::Get();
    std::vector<std::string> order;
    max.Rewarded.OnAdDisplayedEvent.Add([&](const std::string&, const MaxAdInfo&) { order.push_back("displayed"); });
    max.Rewarded.OnAdRevenuePaidEvent.Add([&](const std::string&, const MaxAdInfo& i) {
      EXPECT_GT(i.Revenue, 0);
      order.push_back("revenue");
    });
    max.Rewarded.OnAdReceivedRewardEvent.Add(
        [&](const std::string&, const MaxReward&, const MaxAdInfo&) { order.push_back("reward"); });
    max.Rewarded.OnAdHiddenEvent.Add([&](const std::string&, const MaxAdInfo&) { order.push_back("hidden"); });
    max.InitializeSdk();
    Seconds(1);
    max.LoadRewardedAd("reward");
    ASSERT_TRUE(Until([&] { return max.IsRewardedAdReady("reward"); }));
    max.ShowRewardedAd("reward");
    EXPECT_TRUE(SimulatedAdNetwork::FullScreenShowing());
    // Hidden is the last event of a show, so once it has come the order is complete and can be
    // compared whole.
    ASSERT_TRUE(Until([&] { return !order.empty() && order.back() == "hidden"; }));
    if (earlyClose == 0.0) {
      EXPECT_EQ(order, (std::vector<std::string>{"displayed", "revenue", "reward", "hidden"}));
    } else {
      // Closing early costs the player the reward, but the revenue is still paid because the ad
      // was displayed.
      EXPECT_EQ(order, (std::vector<std::string>{"displayed", "revenue", "hidden"}));
    }
    // A shown ad is used up, whether or not it was watched to the end; the unit needs another load
    // before the next show.
    EXPECT_FALSE(max.IsRewardedAdReady("reward"));
  }
}

TEST_F(SimulatedNetworks, AShowThatCannotDisplayReportsWhy) {
  MaxSdk& max = MaxSdk::Get();
  std::vector<MaxErrorCode> codes;
  max.Interstitial.OnAdDisplayFailedEvent.Add(
      [&](const std::string&, const MaxErrorInfo& e, const MaxAdInfo&) { codes.push_back(e.Code); });
  max.InitializeSdk();
  Seconds(1);
  max.ShowInterstitial("never-loaded");
  max.LoadInterstitial("a");
  max.LoadInterstitial("b");
  // Both ads must be ready before the first show. Otherwise the second would be refused as not
  // ready and not because another ad is showing.
  ASSERT_TRUE(Until([&] { return max.IsInterstitialReady("a") && max.IsInterstitialReady("b"); }));
  max.ShowInterstitial("a");
  max.ShowInterstitial("b");
  Frames(2);
  EXPECT_EQ(codes, (std::vector<MaxErrorCode>{MaxErrorCode::FullscreenAdNotReady,
                                              MaxErrorCode::FullscreenAdAlreadyShowing}));
  ASSERT_TRUE(Until([] { return !SimulatedAdNetwork::FullScreenShowing(); }));
  // The rate is changed after "b" was loaded and still takes effect, so it is read when the ad is
  // shown. "b" is still available because its refused show did not use it up.
  Network("maxapplovin", [](auto& s) { s.displayFailureRate = 1; });
  max.ShowInterstitial("b");
  Frames(2);
  EXPECT_EQ(codes.back(), MaxErrorCode::Unspecified);
}

TEST_F(SimulatedNetworks, BannersAreRectanglesThatPayOnceForEachCreativeSeen) {
  MaxSdk& max = MaxSdk::Get();
  int paid = 0;
  max.Banner.OnAdRevenuePaidEvent.Add([&](const std::string&, const MaxAdInfo&) { ++paid; });
  max.InitializeSdk();
  Seconds(1);
  max.CreateBanner("banner", MaxAdViewPosition::BottomCenter);
  ASSERT_TRUE(Until([&] { return max.BannerView("banner")->HasAd(); }));
  // The banner has an ad but is hidden, so it has earned nothing and isn't listed among the shown
  // views.
  EXPECT_EQ(paid, 0);
  EXPECT_TRUE(AdViewRegistry::Shown().empty());
  max.ShowBanner("banner");
  ASSERT_EQ(AdViewRegistry::Shown().size(), 1u);
  AdViewState view = AdViewRegistry::Shown()[0];
  EXPECT_EQ(view.position, "BottomCenter");
  EXPECT_FLOAT_EQ(view.rect.width, 320);
  EXPECT_FLOAT_EQ(view.rect.y + view.rect.height, SimDevice::SafeAreaHeightDp());
  // Hiding and showing again brings back the same creative, which has already been paid for.
  max.HideBanner("banner");
  max.ShowBanner("banner");
  EXPECT_EQ(paid, 1);
  // The wait covers one refresh interval plus time for the next creative to load, and that second
  // creative pays once more.
  Seconds(AdNetworkSimSettings{}.bannerRefreshSeconds + 2.5);
  EXPECT_EQ(paid, 2);
  max.DestroyBanner("banner");
  // All() also lists hidden views, so an empty result shows that the banner was removed and not
  // merely hidden.
  EXPECT_TRUE(AdViewRegistry::All().empty());
}

}  // namespace
}  // namespace sdk::vendors
