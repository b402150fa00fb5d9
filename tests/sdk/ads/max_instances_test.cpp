/*
 * Drives the MaxInstances adapter against a simulated ad SDK and checks its retries, show
 * sequences, consent, bids and ad view placement. A test adjusts the simulated network or device,
 * starts the adapter for some formats and then runs frames until a condition holds. Results are
 * read from three places: the events a RecordingListener received, the analytics records, and the
 * simulated SDK's own requests and views. The simulation's settings are shared, so they are
 * normally set before the adapter starts. A short IronSource test and a separate bid fixture
 * complete it.
 */
#include "sdk/ads/max_instances.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/prefs.h"
#include "sdk/ads/ads_test_support.h"
#include "sdk/ads/iron_source_instances.h"

namespace sdk {
namespace {

using vendors::AdViewRegistry;
using vendors::MaxSdk;

class MaxAdapter : public adtest::AdWorldTest {
 protected:
  void Start(std::vector<AdType> formats) {
    max = std::make_unique<MaxInstances>();
    max->InitAdsNetWork(&listener, std::move(formats));
    // The assertion returns from this helper only, so after a failed start the calling test still
    // goes on. Replacing `max` above also destroys an adapter left from an earlier round.
    ASSERT_TRUE(Until([&] { return max->sdkInitialized; }));
  }
  // Times at which `unit` received load requests, over `seconds` of play.
  std::vector<double> RequestTimes(const std::string& unit, double seconds) {
    std::vector<double> times;
    int seen = 0;
    // Requests made before the call get the current time, since their real moment was not
    // observed. For a first load right after Start that is close enough.
    for (; seen < MaxSdk::Get().LoadRequests(unit); ++seen) times.push_back(Now());
    // Play runs at 60 frames a second and is polled once per frame, so a time is exact to about 17
    // ms. Several requests in one frame get the same time.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Frames(1);
      int now = MaxSdk::Get().LoadRequests(unit);
      for (; seen < now; ++seen) times.push_back(Now());
    }
    return times;
  }
  static std::vector<double> Gaps(const std::vector<double>& times, double minus) {
    std::vector<double> gaps;
    // `minus` removes the time the load itself took. With a latency of 0.5 s, requests 2.5 s apart
    // give a back-off of 2. Rounding to tenths hides the frame-sized error, so the results can be
    // compared exactly.
    for (size_t i = 1; i < times.size(); ++i) gaps.push_back(std::round((times[i] - times[i - 1] - minus) * 10) / 10);
    return gaps;
  }
  void NoBidDelay() {
    // The settings are replaced as a whole, so the current ones are copied and only the latency is
    // changed. Without a bid delay the request times depend on the load latency and the back-off
    // alone.
    auto settings = vendors::AdSimSettings::Current();
    settings.amazon.bidLatencySeconds = 0;
    vendors::AdSimSettings::Set(settings);
  }
  int CountRecords(const std::string& prefix) const {
    // `rfind` with position 0 matches only at the start of the record, so the prefix may end in
    // the middle of a field.
    return static_cast<int>(std::ranges::count_if(analytics, [&](const std::string& r) { return r.rfind(prefix, 0) == 0; }));
  }

  // Declared before `max` and so destroyed after it: the adapter is given a pointer to this
  // listener.
  adtest::RecordingListener listener;
  std::unique_ptr<MaxInstances> max;
};

TEST_F(MaxAdapter, FailedFullScreenLoadsRetryAfterTwoFourEightUpToSixtyFourSeconds) {
  struct Case {
    AdType format;
    std::string unit;
  };
  for (const Case& c : {Case{AdType::interstitial, "max-inter-1"}, Case{AdType::rewarded_video, "max-rewarded-1"},
                        Case{AdType::app_open, "max-app-open"}}) {
    RestartAds();
    NoBidDelay();
    // With the second units removed, one unit carries the whole retry sequence, and timing that
    // unit is enough.
    SDKDataAssets::Instance().MAXIntersSecondUnitId = "";
    SDKDataAssets::Instance().MAXRewardSecondUnitId = "";
    Network("maxapplovin", [](auto& s) {
      s.fillRate = 0;
      s.loadLatencySeconds = 0.5;
    });
    Start({c.format});
    // Seven gaps take 190 s of waiting plus seven loads of 0.5 s, or 193.5 s. The eighth would end
    // at 258 s, so a window of 200 s holds exactly the expected list, including the repeated 64.
    auto times = RequestTimes(c.unit, 200);
    EXPECT_EQ(Gaps(times, 0.5), (std::vector<double>{2, 4, 8, 16, 32, 64, 64}))
        << ToString(c.format);
  }
}

TEST_F(MaxAdapter, ASuccessfulLoadStartsTheBackOffAgain) {
  NoBidDelay();
  SDKDataAssets::Instance().MAXIntersSecondUnitId = "";
  Network("maxapplovin", [](auto& s) { s.fillRate = 0; });
  Start({AdType::interstitial});
  Seconds(12);  // failures after 1, 4 and 9 s: the next retry waits 8 s
  EXPECT_EQ(max->retryInterAttempt, 3);
  // The fourth request is still pending at this point and is due at about 17 s. It is the first to
  // meet the new fill rate, and its success resets the counter.
  Network("maxapplovin", [](auto& s) { s.fillRate = 1; });
  ASSERT_TRUE(Until([&] { return max->CanShowIntersAd(); }));
  EXPECT_EQ(max->retryInterAttempt, 0);
}

TEST_F(MaxAdapter, ABannerThatKeepsFailingReloadsAfterTwoFourEightAndSixteenSecondsAndReappliesThePlacement) {
  NoBidDelay();
  Network("maxapplovin", [](auto& s) {
    s.fillRate = 0;
    s.loadLatencySeconds = 0.5;
  });
  Start({AdType::banner});
  // Six gaps take 62 s of waiting and 3 s of loading, 65 s in all, and the next request would come
  // at 81.5 s. The last failure, at 65.5 s, therefore still falls inside the window and is counted
  // below.
  auto times = RequestTimes("max-banner-bottom", 70);
  EXPECT_EQ(Gaps(times, 0.5), (std::vector<double>{2, 4, 8, 16, 16, 16}));
  // The placement is applied again on each retry but not on the first request, hence one less. The
  // tolerance of 0.02 s is just over one frame.
  ASSERT_EQ(listener.reShowBannerTimes.size(), times.size() - 1);
  for (size_t i = 0; i + 1 < times.size(); ++i) EXPECT_NEAR(listener.reShowBannerTimes[i], times[i + 1], 0.02);
  EXPECT_EQ(listener.Count("OnBannerLoadFail maxapplovin"), static_cast<int>(times.size()));
}

TEST_F(MaxAdapter, ARewardedVideoClosedEarlyGrantsNothingAndOneWatchedToTheEndGrantsOnce) {
  Start({AdType::rewarded_video});
  // The early close sits between two full views, so the last round also shows that a withheld
  // reward does not carry over to the next video.
  for (bool early : {false, true, false}) {
    Network("maxapplovin", [&](auto& s) { s.earlyCloseRate = early ? 1 : 0; });
    ASSERT_TRUE(Until([&] { return max->CanShowRewardsAd(); }));
    // Loading has already produced events, so the list is emptied to leave just those of this
    // show.
    listener.events.clear();
    ASSERT_TRUE(max->ShowRewardedVideo());
    ASSERT_TRUE(Until([&] { return listener.Count("OnAdsClose") == 1; }));
    std::string close = std::string("OnRewardedAdsClose maxapplovin ") + (early ? "False" : "True");
    EXPECT_EQ(listener.FullScreenEvents(), (std::vector<std::string>{"OnAdsOpen", close, "OnAdsClose"}));
    EXPECT_TRUE(listener.allOnMainThread);
  }
}

TEST_F(MaxAdapter, AnInterstitialReportsOpenSuccessAndCloseInOrderAndAlternatesItsUnits) {
  Start({AdType::interstitial});
  std::vector<std::string> shown;
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(Until([&] { return max->CanShowIntersAd(); }));
    listener.events.clear();
    ASSERT_TRUE(max->ShowInterstitial());
    ASSERT_TRUE(Until([&] { return listener.Count("OnAdsClose") == 1; }));
    EXPECT_EQ(listener.FullScreenEvents(),
              (std::vector<std::string>{"OnAdsOpen", "OnInterstitialSuccess maxapplovin", "OnAdsClose"}));
    shown.push_back(max->lastInterIDshow);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"max-inter-1", "max-inter-2"}));
  EXPECT_TRUE(listener.allOnMainThread);
  // Analytics follows the same life: request, load, display, impression, dismiss.
  std::vector<std::string> kinds;
  // Keeps the records of the first unit plus all requests, reduced to their first word. The first
  // two must both be requests, so both units are asked before any result is recorded.
  for (const auto& r : analytics)
    if (r.find("max-inter-1") != std::string::npos || r.rfind("ads_request", 0) == 0) kinds.push_back(r.substr(0, r.find(' ')));
  ASSERT_GE(kinds.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(kinds.begin(), kinds.begin() + 2), (std::vector<std::string>{"ads_request", "ads_request"}));
  // The unit was shown once in two rounds, so display, impression and dismissal appear once each.
  EXPECT_EQ(CountRecords("ads_display maxapplovin|max-inter-1|Next|interstitial|L1"), 1);
  EXPECT_EQ(CountRecords("ads_impression maxapplovin|AppLovin|interstitial|max-inter-1|Next|"), 1);
  EXPECT_EQ(CountRecords("ads_dismiss maxapplovin|AppLovin|interstitial|max-inter-1|Next|"), 1);
}

TEST_F(MaxAdapter, AnInterstitialThatFailsToDisplayIsReportedWithoutMovingOn) {
  Start({AdType::interstitial});
  ASSERT_TRUE(Until([&] { return max->CanShowIntersAd(); }));
  // Set only after an ad has loaded, so the load succeeds and the failure falls on the display.
  Network("maxapplovin", [](auto& s) { s.displayFailureRate = 1; });
  listener.events.clear();
  // The call still returns true, because the failure becomes known later and arrives through the
  // listener. There is no open event, but OnAdsClose comes all the same, so whoever waits for the
  // end is released.
  ASSERT_TRUE(max->ShowInterstitial());
  ASSERT_TRUE(Until([&] { return listener.Count("OnAdsClose") == 1; }));
  EXPECT_EQ(listener.FullScreenEvents(),
            (std::vector<std::string>{"OnInterstitialFail maxapplovin InterstitialAdShowFailed False", "OnAdsClose"}));
  EXPECT_EQ(CountRecords("ads_display_fail maxapplovin|Next|interstitial|L1|Unspecified"), 1);
}

TEST_F(MaxAdapter, WithOnlyAFirstInterstitialUnitTheFirstServesEveryShow) {
  SDKDataAssets::Instance().MAXIntersSecondUnitId = "";
  Start({AdType::interstitial});
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(Until([&] { return max->CanShowIntersAd(); }));
    ASSERT_TRUE(max->ShowInterstitial());
    // Both the adapter's flag and the simulated full screen have to clear before the next round
    // may show again.
    ASSERT_TRUE(Until([&] { return !max->isShowInterstitial && !vendors::SimulatedAdNetwork::FullScreenShowing(); }));
    EXPECT_EQ(max->lastInterIDshow, "max-inter-1");
  }
}

TEST_F(MaxAdapter, AFreshInstallPassesConsentOnceAndTheUserIdFollowsThePlayer) {
  Start({});
  EXPECT_EQ(engine::Prefs::GetInt("quorbel_consent"), 1);
  EXPECT_TRUE(MaxSdk::Get().ConsentFlagSet());
  EXPECT_TRUE(MaxSdk::Get().HasUserConsent());
  EXPECT_EQ(MaxSdk::Get().UserId(), "");

  // The adapter goes before the SDK it uses starts over. The stored preferences stay, which makes
  // the second start a returning player: consent is already recorded and is not passed again.
  max.reset();
  MaxSdk::StartOver();
  // The first start had no player id stored and left the user id empty.
  engine::Prefs::SetInt("quorbel_player_id", 42);
  Start({});
  EXPECT_FALSE(MaxSdk::Get().ConsentFlagSet());
  EXPECT_EQ(MaxSdk::Get().UserId(), "42");
}

TEST_F(MaxAdapter, OnlyTheFirstInterstitialLoadAsksForABidAndUsDevicesSendThePrivacyString) {
  for (std::string country : {"US", "DE"}) {
    RestartAds();
    auto settings = vendors::AdSimSettings::Current();
    settings.device.country = country;
    vendors::AdSimSettings::Set(settings);
    // The country is set before Amazon and the adapter start, so that the bid requests already
    // carry it.
    AmazonInstance::InitAmazon(false);
    Start({AdType::interstitial});
    ASSERT_TRUE(Until([&] { return max->CanShowIntersAd(); }));
    int interstitialBids = 0;
    for (const auto& request : vendors::Aps::Requests()) {
      // Adds one for a matching kind, since the comparison yields true or false.
      interstitialBids += request.Kind() == vendors::ApsAdKind::Interstitial;
      EXPECT_EQ(request.CustomTargets().contains("us_privacy"), country == "US");
      if (country == "US") EXPECT_EQ(request.CustomTargets().at("us_privacy"), "1YNN");
    }
    // Two interstitial units exist but only one bid is asked for, and its response is attached to
    // the first unit alone.
    EXPECT_EQ(interstitialBids, 1) << country;
    EXPECT_TRUE(MaxSdk::Get().LocalExtraParameter("max-inter-1", "amazon_ad_response").has_value());
    EXPECT_FALSE(MaxSdk::Get().LocalExtraParameter("max-inter-2", "amazon_ad_response").has_value());
  }
}

TEST_F(MaxAdapter, ExtraMrecsStackInTheMiddleWhenTheScreenHasRoom) {
  struct Case {
    bool tablet;
    int heightDp;
    std::vector<float> tops;  // of the extra units, in order
  };
  // An MREC is 250 high and 300 wide. At 690 there is room for one extra, centred at 345 - 125 =
  // 220. At 731 two are stacked and meet at the middle, 365.5, with the upper one at 115.5. A
  // tablet already gets two at 650, with tops at 325 and 75.
  const Case cases[] = {{false, 690, {345 - 125}}, {false, 731, {365.5f, 365.5f - 250}}, {true, 650, {325, 75}}};
  for (const auto& c : cases) {
    RestartAds();
    auto settings = vendors::AdSimSettings::Current();
    settings.device.tablet = c.tablet;
    // At density 1 a dp equals a pixel, so `heightDp` can be used directly as the screen size.
    settings.device.density = 1;
    vendors::AdSimSettings::Set(settings);
    engine::Screen::SetSize(411, c.heightDp);
    Start({AdType::mrec});
    std::vector<float> tops;
    for (const auto& view : AdViewRegistry::All())
      if (view.unit.rfind("max-mrec-extra", 0) == 0) {
        tops.push_back(view.rect.y);
        EXPECT_FLOAT_EQ(view.rect.x, 411.f / 2 - 150);
      }
    EXPECT_EQ(tops, c.tops) << c.heightDp;
    max.reset();
  }
}

TEST_F(MaxAdapter, TheMainMrecMovesToTheSlotItIsShownIn) {
  Start({AdType::mrec});
  // Waits for a loaded ad, since a view without one could not prove below that it is really shown.
  ASSERT_TRUE(Until([&] { return MaxSdk::Get().MRecView("max-mrec") && MaxSdk::Get().MRecView("max-mrec")->HasAd(); }));
  EXPECT_EQ(listener.Count("SetCurrentMrec Bot MaxApplovin"), 1);
  max->ShowMrecSingle(true, QuorbelMRECPosition::Center);
  EXPECT_EQ(listener.Count("SetCurrentMrec Center MaxApplovin"), 1);
  // The hide names a slot the unit has left, so it must not touch the ad now in the centre.
  max->ShowMrecSingle(false, QuorbelMRECPosition::Bot);  // another slot: stays
  ASSERT_TRUE(Until([] { return !AdViewRegistry::Shown().empty(); }));
  EXPECT_EQ(AdViewRegistry::Shown()[0].position, "Centered");
  max->ShowMrecSingle(false, QuorbelMRECPosition::Center);
  EXPECT_TRUE(AdViewRegistry::Shown().empty());
}

TEST_F(MaxAdapter, BannerSlotsShowTheUnitConfiguredForThem) {
  Start({AdType::banner});
  ASSERT_TRUE(Until([&] { return max->isBannerLoaded; }));
  // A slot without a unit is accepted and shows nothing, while a value outside the enum throws at
  // the end of the test.
  max->ShowBannerSingle(true, QuorbelBannerPosition::Top);  // no unit there
  EXPECT_TRUE(AdViewRegistry::Shown().empty());
  max->ShowBannerSingle(true, QuorbelBannerPosition::Bot);
  ASSERT_EQ(AdViewRegistry::Shown().size(), 1u);
  EXPECT_EQ(AdViewRegistry::Shown()[0].unit, "max-banner-bottom");
  max->ShowBannerBot(false);
  EXPECT_TRUE(AdViewRegistry::Shown().empty());
  EXPECT_THROW(max->ShowBannerSingle(true, static_cast<QuorbelBannerPosition>(6)), std::out_of_range);
}

TEST_F(MaxAdapter, AnAdapterWithoutFormatsRequestsNothingAndAnUnstartedOneNeverStarts) {
  engine::LogCapture log;
  MaxInstances unstarted;
  Seconds(5);
  EXPECT_FALSE(unstarted.sdkInitialized);
  EXPECT_FALSE(unstarted.validated);
  // Has to be checked before Start below, which does initialise the SDK even without formats.
  EXPECT_FALSE(MaxSdk::Get().IsInitialized());

  Start({});
  // An empty format list is logged as an error but does not stop the initialisation.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No adformat setup in maxapplovin"));
  Seconds(5);
  EXPECT_EQ(MaxSdk::Get().LoadRequests("max-inter-1"), 0);
  EXPECT_FALSE(max->CanShowIntersAd());
}

TEST(IronSourceAdapter, NeverBecomesReadyShowsNothingAndKnowsItsName) {
  IronSourceInstances ironSource;
  adtest::RecordingListener listener;
  ironSource.InitAdsNetWork(&listener, {AdType::interstitial, AdType::rewarded_video});
  // Being validated and being initialised are separate here: the adapter accepts its set-up, yet
  // never gets ready, refuses shows with false and tells the listener nothing.
  EXPECT_TRUE(ironSource.validated);
  EXPECT_FALSE(ironSource.sdkInitialized);
  EXPECT_FALSE(ironSource.CanShowIntersAd());
  EXPECT_FALSE(ironSource.ShowRewardedVideo());
  EXPECT_TRUE(ironSource.ValidateNetwork("IronSource"));
  EXPECT_EQ(ironSource.Type(), MediationType::IronSource);
  EXPECT_TRUE(listener.events.empty());
}

}  // namespace
}  // namespace sdk

namespace sdk {
namespace {

// Uses the plain world fixture with a local adapter, so Amazon can be set up before the adapter
// exists.
class MaxBids : public adtest::AdWorldTest {};

TEST_F(MaxBids, AFailedBidIsAttachedToTheUnitAndTheLoadGoesAhead) {
  auto settings = vendors::AdSimSettings::Current();
  // A fill rate of 0 makes each bid fail, which tests the error path without changing the ad
  // network itself.
  settings.amazon.bidFillRate = 0;
  vendors::AdSimSettings::Set(settings);
  AmazonInstance::InitAmazon(true);
  // Declared before `max` so that it outlives the adapter holding its address.
  adtest::RecordingListener listener;
  MaxInstances max;
  max.InitAdsNetWork(&listener, {AdType::rewarded_video, AdType::mrec});
  ASSERT_TRUE(Until([&] { return max.CanShowRewardsAd(); }));
  EXPECT_TRUE(vendors::Aps::IsTesting());
  // The failure travels to the unit under its own key, "amazon_ad_error", in place of the response
  // a successful bid leaves.
  EXPECT_TRUE(vendors::MaxSdk::Get().LocalExtraParameter("max-rewarded-1", "amazon_ad_error").has_value());
  EXPECT_TRUE(vendors::MaxSdk::Get().LocalExtraParameter("max-mrec", "amazon_ad_error").has_value());
  // The view's existence shows that the MREC load went on after its failed bid, as the rewarded
  // load did above.
  ASSERT_TRUE(Until([] { return vendors::MaxSdk::Get().MRecView("max-mrec") != nullptr; }));
}

}  // namespace
}  // namespace sdk
