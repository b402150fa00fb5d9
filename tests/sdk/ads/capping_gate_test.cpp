/*
 * Tests two gates that decide whether an ad may show now. The capping gate asks AdsConfigManager,
 * which weighs a dashboard configuration against the stage and the times ads were last watched.
 * The fallback gate, used by AdsController for an unknown configuration method, works from a first
 * minute after install and from stored times that survive a restart. Tests place events on one
 * time line with At, which drives a fake device clock, and then ask the gate for its answer.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "sdk/ads/ads_policy_fixture.h"
#include "sdk/services/shared/string_constants.h"
#include "sdk/services/stored_state/sdk_logs_prefs.h"
#include "sdk/services/stored_state/sdk_player_prefs.h"
#include "support/fake_device_clock.h"

namespace adpolicy {
namespace {

using sdk::AdsConfigManager;
using sdk::AdsController;
using sdk::AdType;
using sdk::InterstitialPositionType;
using sdk::MediationType;

// One threshold: Next every 30 s, Back never; rewarded videos every `rewardDelay` s.
std::string CappingConfig(int firstDelayType, int firstDelay, int rewardDelay = 0, int rewardInterDelay = 10) {
  // `rewardInterDelay` is the wait a rewarded video puts before the next interstitial under the
  // Sec delay type. With its 10 s, a video at 14 s still blocks at 20 s, while one at 5 s does
  // not.
  return "{\"data\":{\"AdsSet\":{\"0\":{\"adsIntersConfig\":{\"Next\":30,\"Back\":-1},\"firstDelay\":" +
         std::to_string(firstDelay) + ",\"rewardDelay\":" + std::to_string(rewardDelay) +
         ",\"rewardInterDelay\":" + std::to_string(rewardInterDelay) +
         ",\"firstDelayType\":" + std::to_string(firstDelayType) + "}},\"AdsFrom\":0},\"type\":0}";
}

class CappingGate : public AdsPolicyTest {
 protected:
  void SetUp() override {
    AdsPolicyTest::SetUp();
    device_ = std::make_unique<testing_support::FakeDeviceClock>(
        engine::DateTime(2024, 3, 1, 9, 0, 0, 0, engine::DateTimeKind::Utc));
  }
  void TearDown() override {
    // The clock is released before the base teardown, mirroring the order in SetUp.
    device_.reset();
    AdsPolicyTest::TearDown();
  }

  // Moves the device clock on to `seconds` after the configuration was applied.
  void At(double seconds) {
    // Takes a point on the time line, not a duration: At(10) followed by At(30) passes 20 s. Calls
    // therefore have to come in rising order.
    device_->Pass(seconds - elapsed_);
    elapsed_ = seconds;
  }

  std::unique_ptr<testing_support::FakeDeviceClock> device_;
  double elapsed_ = 0;
};

TEST_F(CappingGate, DecidesInterstitialsByDelayTypeIntervalAndPosition) {
  constexpr int None = 0, Stage = 1, Sec = 2;
  // Marks an event that did not happen. Zero cannot serve for that, because it is a real watch
  // time at the moment the configuration is applied.
  constexpr double Never = -1;
  struct Case {
    const char* name;
    int type;
    int firstDelay;
    int stage;
    InterstitialPositionType position;
    double interAt;   // when an interstitial was watched
    double rewardAt;  // when a rewarded video was watched
    double checkAt;
    bool allowed;
  };
  using P = InterstitialPositionType;
  // The rows sit close to the limits. A first delay of stage 3 refuses stage 3 and allows stage 4.
  // An interstitial at 10 s leaves only 20 of its 30 s by 30 s, so Sec refuses although its first
  // delay of 15 s is over. Under None the same 30 s interval is not looked at.
  const Case cases[] = {
      {"None ignores the interval", None, 0, 0, P::Next, 0, Never, 5, true},
      {"None refuses a position at -1", None, 0, 0, P::Back, Never, Never, 5, false},
      {"None refuses a position without an entry", None, 0, 0, P::Shop, Never, Never, 5, false},
      {"Stage refuses up to the first-delay stage", Stage, 3, 3, P::Next, Never, Never, 1, false},
      {"Stage allows after the first-delay stage", Stage, 3, 4, P::Next, Never, Never, 1, true},
      {"Stage refuses before the interval", Stage, 3, 4, P::Next, 0, Never, 10, false},
      {"Stage allows once the interval passed", Stage, 3, 4, P::Next, 0, Never, 30.5, true},
      {"Stage refuses a position at -1", Stage, 3, 9, P::Back, Never, Never, 1, false},
      {"Sec refuses before the first delay", Sec, 15, 0, P::Next, Never, Never, 10, false},
      {"Sec allows after the first delay", Sec, 15, 0, P::Next, Never, Never, 16, true},
      {"Sec waits after a rewarded video", Sec, 15, 0, P::Next, Never, 14, 20, false},
      {"Sec allows once the rewarded wait passed", Sec, 15, 0, P::Next, Never, 5, 20, true},
      {"Sec refuses before the interval", Sec, 15, 0, P::Next, 10, Never, 30, false},
      {"Sec refuses a position without an entry", Sec, 0, 0, P::Setting, Never, Never, 60, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh configuration manager, or watch times from the previous row would
    // count against it.
    Restart();
    // Time zero becomes the configuration applied just below, so At counts from there again.
    elapsed_ = 0;
    sdk::PlayerDataModel::SetStageCurrent(c.stage);
    ApplyCappingConfig(CappingConfig(c.type, c.firstDelay));
    AdsConfigManager& config = AdsConfigManager::Instance();
    ASSERT_TRUE(AdsConfigManager::Instance().isInitialized);
    AdsController::Instance().currentInterPosition = c.position;
    // Watch times in the order they happened.
    if (c.interAt >= 0 && (c.rewardAt < 0 || c.interAt <= c.rewardAt)) {
      At(c.interAt);
      config.SetLastTimeWatch(AdType::interstitial);
    }
    if (c.rewardAt >= 0) {
      At(c.rewardAt);
      config.SetLastTimeWatch(AdType::rewarded_video);
    }
    // An interstitial watched after the video has to be recorded after it, since At cannot step
    // back.
    if (c.interAt >= 0 && c.rewardAt >= 0 && c.interAt > c.rewardAt) {
      At(c.interAt);
      config.SetLastTimeWatch(AdType::interstitial);
    }
    At(c.checkAt);
    EXPECT_EQ(config.CheckShowAds(AdType::interstitial), c.allowed);
  }
}

TEST_F(CappingGate, DecidesRewardedVideosByTheRewardDelay) {
  struct Case {
    int rewardDelay;
    double watchedAt;
    double checkAt;
    bool allowed;
  };
  // A delay of 0 allows at once, 30 refuses at 10 s and allows at 31 s, and -1 refuses even after
  // 100 s with nothing watched.
  for (Case c : {Case{0, 0, 0, true}, Case{30, 0, 10, false}, Case{30, 0, 31, true}, Case{-1, -1, 100, false}}) {
    SCOPED_TRACE(c.rewardDelay);
    Restart();
    elapsed_ = 0;
    ApplyCappingConfig(CappingConfig(2, 0, c.rewardDelay));
    if (c.watchedAt >= 0) {
      At(c.watchedAt);
      AdsConfigManager::Instance().SetLastTimeWatch(AdType::rewarded_video);
    }
    At(c.checkAt);
    EXPECT_EQ(AdsConfigManager::Instance().CheckShowAds(AdType::rewarded_video), c.allowed);
  }
}

TEST_F(CappingGate, OtherFormatsPassAndAnMrecIsAProgrammingError) {
  ApplyCappingConfig(CappingConfig(1, 0));
  AdsConfigManager& config = AdsConfigManager::Instance();
  for (AdType type : {AdType::banner, AdType::native, AdType::app_open}) EXPECT_TRUE(config.CheckShowAds(type));
  // Neither an MREC nor a value outside the enum has a rule here, and both throw instead of
  // getting a yes or no.
  EXPECT_THROW(config.CheckShowAds(AdType::mrec), std::out_of_range);
  EXPECT_THROW(config.CheckShowAds(static_cast<AdType>(9)), std::out_of_range);
}

TEST_F(CappingGate, ARefusedInterstitialReportsTheDashboardFailureWithoutMoveNext) {
  engine::LogCapture log;
  // Stage 1 is not past the first delay of 3, so the gate refuses although Max has an interstitial
  // ready.
  sdk::PlayerDataModel::SetStageCurrent(1);
  ApplyCappingConfig(CappingConfig(1, 3));
  AdsController& ads = StartMax();
  Max().interReady = true;
  CallbackLog callbacks;
  ads.ShowInters2(callbacks.Close(), "Next");
  // The close callback may come a little later than the call, so some frames are run before it is
  // checked.
  Seconds(0.1);
  EXPECT_TRUE(log.Contains("OnInterstitialFail AdsController Not met dashbroad config requirement Next"));
  EXPECT_EQ(callbacks.calls, std::vector<std::string>({"close False"}));
  EXPECT_EQ(Max().Count("ShowInterstitial"), 0);
}

TEST_F(CappingGate, NoAdaptersRefuseEveryRequest) {
  ApplyCappingConfig(CappingConfig(0, 0));
  // The controller is used without StartMax and so has no adapters. Nothing can show, yet the
  // check that all SDKs are initialised answers true, because there is none to wait for.
  AdsController& ads = AdsController::Instance();
  EXPECT_FALSE(ads.CanShowInterstitial());
  EXPECT_FALSE(ads.CanShowReward());
  EXPECT_TRUE(ads.CheckAllSdkInitialized());
}

// The gate used when the configuration method is outside 0..2.
class FallbackGate : public CappingGate {
 protected:
  AdsController& StartWithFallbackGate() {
    // The method has to be in place before the controller starts. The value 3 is stored unchanged
    // in `loadConfigMode`, although it lies outside the known methods.
    remote["config_method_setting"] = "3";
    AdsController& ads = StartMax();
    EXPECT_EQ(static_cast<int>(ads.loadConfigMode), 3);
    return ads;
  }
  bool CanShowFromInstall() {
    // The gate stores this flag once the first minute is over; while it is set, the install time
    // is no longer consulted.
    return sdk::SDKPlayerPrefs::GetBoolean(sdk::StringConstants::PREF_CAN_SHOW_INTER_FROM_FIST_OPEN);
  }
};

TEST_F(FallbackGate, RefusesDuringTheFirstMinuteThenDecidesByIntervalAlsoAfterARestart) {
  sdk::SDKLogsPrefs::SetFirstOpenTime(engine::Clock::Now());
  AdsController& ads = StartWithFallbackGate();
  // The first minute holds back interstitials only.
  EXPECT_TRUE(ads.CanShowReward());

  At(30);
  EXPECT_FALSE(ads.CanShowInterstitial());
  EXPECT_FALSE(CanShowFromInstall());
  At(61);
  EXPECT_TRUE(ads.CanShowInterstitial());
  EXPECT_TRUE(CanShowFromInstall());

  ads.OnInterstitialSuccess("maxapplovin");  // recorded in the store under "interstitial_last_shown"
  // Ten seconds after the interstitial at 61 s, which is below the 25 s interval.
  At(71);
  EXPECT_FALSE(ads.CanShowInterstitial());

  // A restart: a new controller over the same store; the first-start time no longer matters.
  Restart();
  // The first start now lies at 71 s, so a new first minute would refuse until 131 s. The yes at
  // 87 s proves that the stored flag skips it.
  sdk::SDKLogsPrefs::SetFirstOpenTime(engine::Clock::Now());
  AdsController& restarted = StartWithFallbackGate();
  EXPECT_FALSE(restarted.CanShowInterstitial());
  // `elapsed_` was not reset by the restart, so this is 26 s after the interstitial shown at 61 s,
  // just above the interval. The new controller knows that time only from the store.
  At(61 + 26);
  EXPECT_TRUE(restarted.CanShowInterstitial());
}

TEST_F(FallbackGate, AfterARewardedVideoTheRewardedIntervalApplies) {
  // Presetting the flag takes the first minute out of the test, leaving the two intervals to
  // decide.
  sdk::SDKPlayerPrefs::SetBoolean(sdk::StringConstants::PREF_CAN_SHOW_INTER_FROM_FIST_OPEN, true);
  AdsController& ads = StartWithFallbackGate();
  ads.OnInterstitialSuccess("maxapplovin");
  At(10);
  ads.OnRewardedAdsClose("maxapplovin", true);
  At(31);  // 31 s after the interstitial (above 25), 21 s after the video (above 20)
  EXPECT_TRUE(ads.CanShowInterstitial());
  // The allowed check above used up the rewarded state, so a second video is needed to bring the
  // 20 s interval back.
  ads.OnRewardedAdsClose("maxapplovin", true);
  At(41);  // 10 s after the video: the rewarded interval of 20 s decides
  EXPECT_FALSE(ads.CanShowInterstitial());
  // A refusing check clears the flag as well, so the rewarded interval governs a single check
  // after each video.
  EXPECT_FALSE(ads.lastAdsShowingWasRewarded);
  At(42);  // the next check takes the interstitial interval again: 42 s since the interstitial
  EXPECT_TRUE(ads.CanShowInterstitial());
}

TEST_F(FallbackGate, AStoredTimeInTheFutureCountsAsPassed) {
  sdk::SDKPlayerPrefs::SetBoolean(sdk::StringConstants::PREF_CAN_SHOW_INTER_FROM_FIST_OPEN, true);
  // A last-shown time ahead of the clock, as after the device clock was set back, would otherwise
  // block interstitials for more than five hours.
  sdk::SDKPlayerPrefs::SetDateTime(sdk::StringConstants::PREF_INTERSTITIAL_LAST_SHOWN,
                                   engine::Clock::Now().AddHours(5));
  AdsController& ads = StartWithFallbackGate();
  EXPECT_TRUE(ads.CanShowInterstitial());
  // The check also rewrites the stored time to one in the past, so later checks do not meet the
  // future value again.
  engine::DateTime stored = sdk::SDKPlayerPrefs::GetDateTime(sdk::StringConstants::PREF_INTERSTITIAL_LAST_SHOWN, {});
  EXPECT_LT(stored, engine::Clock::Now());
}

}  // namespace
}  // namespace adpolicy
