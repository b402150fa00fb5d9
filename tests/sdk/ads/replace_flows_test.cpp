/*
 * Covers the path from a remote replace rule to the ads a player sees. The ReplaceDraw tests load
 * rules into the shared AdsReplaceConfig and look at the numbers it draws for a first and a second
 * ad. The ReplaceFlows tests start the controller on a MAX fake, request an ad, close it by hand
 * and let time pass, then check which second ad followed and what the caller's callbacks received.
 * The rules are JSON text built by the helpers, and they have to be among the remote values before
 * the config is loaded or the controller started.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "sdk/ads/ads_policy_fixture.h"

namespace adpolicy {
namespace {

using sdk::AdsController;
using sdk::AdsReplaceConfig;
using sdk::AdType;
using sdk::MediationType;

// Builds a JSON array without spaces: {100, 0, 0, 0} becomes [100,0,0,0], and an empty vector
// becomes [].
std::string Rates(const std::vector<int>& rates) {
  std::string text = "[";
  for (size_t i = 0; i < rates.size(); ++i) text += (i ? "," : "") + std::to_string(rates[i]);
  return text + "]";
}

// L1 holds the rates for the first ad and L2 those for the second. The position goes into the text
// unescaped, so it must not contain quotes or backslashes.
std::string Rule(const std::string& position, const std::vector<int>& l1, const std::vector<int>& l2,
                 int sureRate = 0) {
  return "{\"position\":\"" + position + "\",\"sureRate\":" + std::to_string(sureRate) +
         ",\"L1\":{\"adsRates\":" + Rates(l1) + "},\"L2\":{\"adsRates\":" + Rates(l2) + "}}";
}

// The default of 25 for interSecond equals what the built-in rules give, so a test that depends on
// the time window has to pass its own value.
std::string Rules(const std::vector<std::string>& rules, int interSecond = 25) {
  std::string text = "{\"interSecond\":" + std::to_string(interSecond) + ",\"data\":[";
  for (size_t i = 0; i < rules.size(); ++i) text += (i ? "," : "") + rules[i];
  return text + "]}";
}

// Interstitials and rewarded videos with no capping at all.
const char* kOpenCapping =
    "{\"data\":{\"AdsSet\":{\"0\":{\"adsIntersConfig\":{\"Next\":0,\"ReachStar\":0,\"Back\":0,\"Play\":0},"
    "\"firstDelay\":0,"
    "\"rewardDelay\":0,\"rewardInterDelay\":0,\"firstDelayType\":0}}},\"type\":0}";

// Each of these lists puts the whole 100 on one slot, which makes the draw certain whatever the
// seed. A draw returns the slot index plus one: kInter gives 1, and an app-open ad in slot 2 gives
// 3.
const std::vector<int> kInter = {100, 0, 0, 0};
const std::vector<int> kReward = {0, 100, 0, 0};
const std::vector<int> kAppOpen = {0, 0, 100, 0};
const std::vector<int> kTemplate = {0, 0, 0, 100};
// Rates that sum to zero draw 0, meaning a rule exists but yields no ad. That differs from the -1
// given for a position without a rule.
const std::vector<int> kNoAd = {0, 0, 0, 0};

class ReplaceDraw : public AdsPolicyTest {
 protected:
  // The remote value has to be set first because LoadAdReplaceConfig works from it. The reference
  // returned is to the shared instance, so a test can watch its counter change from draw to draw.
  AdsReplaceConfig& Load(const std::string& rules) {
    remote["ad_replace_config_v132"] = rules;
    AdsReplaceConfig& config = AdsReplaceConfig::Instance();
    config.LoadAdReplaceConfig();
    return config;
  }
};

TEST_F(ReplaceDraw, APositionWithoutARuleTakesThePlainPath) {
  AdsReplaceConfig& config = Load(Rules({Rule("Next", kInter, kNoAd)}));
  sdk::AdShowResult result = config.CheckAdReplaceShow("Back");
  EXPECT_EQ(result.firstResult, -1);
  EXPECT_EQ(result.secondResult, 0);
  // Shows that the rules did load, so the -1 above comes from the missing position and not from an
  // empty table.
  EXPECT_EQ(config.CheckAdReplaceShow("Next").firstResult, 1);
}

TEST_F(ReplaceDraw, RatesSummingToAHundredNeverDrawNoAd) {
  // A fixed seed makes the 500 draws the same on each run, so a failure can be repeated.
  engine::Random::SetFixedSeed(5);
  for (int i = 0; i < 500; ++i) {
    // 50 + 50 fills the whole range, so no roll is left over for result 0, and the two zero slots
    // must not be hit at the edges either.
    int result = AdsReplaceConfig::Draw({50, 50, 0, 0});
    ASSERT_TRUE(result == 1 || result == 2) << result;
  }
  EXPECT_EQ(AdsReplaceConfig::Draw({0, 0, 0, 0}), 0);
}

TEST_F(ReplaceDraw, AnL2WithoutRatesNeverForcesAnAppOpenSecondAd) {
  // With a sure rate of 1, each draw without a second ad would be due for a forced app-open. L2
  // rates summing to zero must switch that off.
  AdsReplaceConfig& config = Load(Rules({Rule("Next", kInter, kNoAd, 1)}));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(config.CheckAdReplaceShow("Next").secondResult, 0);
  // The ten empty draws are not counted at all, so they cannot bring a later forced ad closer.
  EXPECT_EQ(config.firstShowOnlyCount, 0);
}

TEST_F(ReplaceDraw, TheSureRateForcesAnAppOpenAfterThatManyDrawsWithoutASecondAd) {
  engine::Random::SetFixedSeed(9);
  // L2 gives an interstitial 10% of the time; every third draw in a row without one gets an app-open ad.
  AdsReplaceConfig& config =
      Load(Rules({Rule("Next", kInter, {10, 0, 0, 0}, 3), Rule("Back", kInter, {10, 0, 0, 0}, 3)}));
  // This is the test's own model of firstShowOnlyCount. With a sure rate of 3, two draws without a
  // second ad take it to 1 and 2; the third reaches 3, must return the app-open result 3, and sets
  // it back to 0.
  int expectedCount = 0;
  int forced = 0;
  for (int i = 0; i < 300; ++i) {
    sdk::AdShowResult result = config.CheckAdReplaceShow(i % 2 ? "Next" : "Back");  // one counter for both
    // A drawn interstitial restarts the run at any point, even on the draw that would otherwise
    // have been forced.
    if (result.secondResult == 1) {
      expectedCount = 0;
    } else if (++expectedCount == 3) {
      ASSERT_EQ(result.secondResult, 3) << i;
      expectedCount = 0;
      ++forced;
    } else {
      ASSERT_EQ(result.secondResult, 0) << i;
    }
    ASSERT_EQ(config.firstShowOnlyCount, expectedCount) << i;
  }
  // Guards against the forcing branch hardly being reached. A run ends after 0.1 * 1 + 0.09 * 2 +
  // 0.81 * 3 = 2.71 draws on average and in a forced ad with chance 0.9^3 = 0.729, so 300 draws
  // give about 80 forced ads.
  EXPECT_GT(forced, 50);
}

TEST_F(ReplaceDraw, AnEmptyOrBrokenValueGivesTheBuiltInRulesWhichNameNoPosition) {
  // The texts are an empty value, a string where a number belongs, a cut-off object and an array
  // at the top level. The second one does name "Next", but one bad field discards the whole text,
  // so that position must not survive.
  for (const char* text : {"", "{\"data\":[{\"position\":\"Next\",\"sureRate\":\"x\"}]}", "{\"data\":", "[1,2]"}) {
    SCOPED_TRACE(text);
    Restart();
    engine::LogCapture log;
    AdsReplaceConfig& config = Load(text);
    EXPECT_EQ(config.GetInterSecond(), 25);
    // The built-in list has three entries although the map used for look-ups is empty, which is
    // why both positions below give -1.
    EXPECT_EQ(config.adShowInfos.size(), 3u);
    EXPECT_TRUE(config.adShowMap.empty());
    EXPECT_EQ(config.CheckAdReplaceShow("Next").firstResult, -1);
    EXPECT_EQ(config.CheckAdReplaceShow("test").firstResult, -1);
    // An empty value is left out of this check: falling back to the built-in rules is enough
    // there, whereas unreadable text must also leave an error in the log.
    if (*text) EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ads: the replace rules do not read"));
  }
}

class ReplaceFlows : public AdsPolicyTest {
 protected:
  void SetUp() override {
    AdsPolicyTest::SetUp();
    Frames(1);  // the sequences start only after "ad_replace_time" (0) seconds since start-up
  }
  // Open capping and ready ads remove the other reasons for an ad not to show, so the outcome
  // depends on the rules. The readiness flags are set after StartMax, and a test may change them
  // again before its request.
  AdsController& StartWithRules(const std::string& rules) {
    remote["ad_replace_config_v132"] = rules;
    remote["quorbel_template_time"] = "2";
    ApplyCappingConfig(kOpenCapping);
    AdsController& ads = StartMax();
    Max().interReady = true;
    Max().rewardReady = true;
    return ads;
  }
  // Records the callbacks in order as text such as "close True", so comparing the whole list also
  // catches a callback that is missing or comes twice.
  CallbackLog callbacks;
};

TEST_F(ReplaceFlows, DrawsNamingNoAdOrTheOtherFormatShowNothingAndCallNothing) {
  struct Case {
    bool rewardedRequest;
    std::vector<int> l1;
    const char* logged;
  };
  // The drawn list is given to both positions, so each case meets the same draw whichever request
  // it makes. A draw for the other format is refused, not shown through the wrong method.
  for (const Case& c :
       {Case{false, kNoAd, "remote config noads "}, Case{false, kReward, "remote config reward: wrong method "},
        Case{true, kNoAd, "remote config noads here"}, Case{true, kInter, "remote config inter: wrong method "}}) {
    SCOPED_TRACE(c.logged);
    Restart();
    engine::LogCapture log;
    // The log of callbacks belongs to the fixture and is not replaced by Restart, so it is emptied
    // for each case.
    callbacks.calls.clear();
    AdsController& ads = StartWithRules(Rules({Rule("Next", c.l1, kNoAd), Rule("UpgrapeSize", c.l1, kNoAd)}));
    if (c.rewardedRequest) {
      ads.ShowReward2(callbacks.Fail(), callbacks.Success(), "UpgrapeSize");
    } else {
      ads.ShowInters2(callbacks.Close(), "Next");
    }
    // Leaves time for a delayed ad or callback to turn up before the test claims that there was
    // none.
    Seconds(2);
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_TRUE(callbacks.calls.empty());
    // Comparing the full list proves that the network saw nothing after its start, not even a
    // failed attempt to show.
    EXPECT_TRUE(Max().calls == std::vector<std::string>({"Init"}));
  }
}

TEST_F(ReplaceFlows, AFirstAdWithoutASecondShowsThePlainWay) {
  AdsController& ads = StartWithRules(Rules({Rule("UpgrapeSize", kReward, kNoAd)}));
  ads.ShowReward2(callbacks.Fail(), callbacks.Success(), "UpgrapeSize");
  EXPECT_EQ(Max().Count("ShowRewardedVideo"), 1);
  // L2 draws 0, so no sequence begins and the reward reaches the caller through the ordinary
  // route.
  EXPECT_FALSE(AdsController::hasSequenceAd);
  Max().CloseRewarded(true);
  Seconds(0.1);
  EXPECT_EQ(callbacks.calls, std::vector<std::string>({"success True"}));
}

TEST_F(ReplaceFlows, BeforeTheReplaceTimeASequenceRuleShowsOnlyTheFirstAd) {
  remote["ad_replace_time"] = "120";
  // L2 is certain to draw an interstitial, so a second ad would appear if the 120 seconds were
  // ignored; the test is far below that uptime.
  AdsController& ads = StartWithRules(Rules({Rule("Next", kInter, kInter)}));
  ads.ShowInters2(callbacks.Close(), "Next");
  Max().CloseInterstitial();
  // Longer than the 0.6 s within which a second interstitial follows in the sequence test below.
  Seconds(2);
  EXPECT_EQ(Max().Count("ShowInterstitial"), 1);
  EXPECT_FALSE(AdsController::hasSequenceAd);
  EXPECT_EQ(callbacks.calls, std::vector<std::string>({"close True"}));
}

TEST_F(ReplaceFlows, AnInGamePositionWithAnAdReadyWaitsOutTheAdBreakUnderTheCover) {
  remote["quorbel_adbreak_ingame"] = "2";
  sdk::QuorbelAdCover* cover = AddCover();
  AdsController& ads = StartWithRules(Rules({Rule("ReachStar", kInter, kNoAd), Rule("Next", kInter, kNoAd)}));
  ads.ShowInters2(nullptr, "Next");  // not in game: at once
  EXPECT_EQ(Max().Count("ShowInterstitial"), 1);
  EXPECT_FALSE(cover->adBreak->ActiveSelf());
  ads.ShowInters2(nullptr, "ReachStar");
  EXPECT_TRUE(cover->adBreak->ActiveSelf());
  // Stops just short of the two-second break, and the next step ends at 2.1 s, so the pair pins
  // the length of the wait.
  Seconds(1.9);
  EXPECT_EQ(Max().Count("ShowInterstitial"), 1);
  Seconds(0.2);
  EXPECT_EQ(Max().Count("ShowInterstitial"), 2);
  // The position must still be the requested one after the delay, not that of the earlier "Next"
  // ad.
  EXPECT_EQ(AdsController::currentInterPosition, sdk::InterstitialPositionType::ReachStar);
}

TEST_F(ReplaceFlows, AnInGameAdTheCappingGateWouldRefuseGetsNoCountDown) {
  // The configuration shows no interstitial at ReachStar and no rewarded video at all.
  const char* closedCapping =
      "{\"data\":{\"AdsSet\":{\"0\":{\"adsIntersConfig\":{\"ReachStar\":-1},\"firstDelay\":0,"
      "\"rewardDelay\":-1,\"rewardInterDelay\":0,\"firstDelayType\":0}}},\"type\":0}";
  struct Case {
    const char* name;
    bool rewarded;
    bool offline;
    const char* refusal;
  };
  for (const Case& c : {Case{"interstitial refused", false, false, "Not met dashbroad config requirement ReachStar"},
                        Case{"video refused", true, false, "AdsController_Cant show reward!"},
                        Case{"video without a network", true, true, "AdsController_Check internet connection!"}}) {
    SCOPED_TRACE(c.name);
    Restart();
    // Repeats the frame from SetUp after the restart, so that time since start-up is past the
    // replace time of 0 again.
    Frames(1);
    callbacks.calls.clear();
    engine::LogCapture log;
    remote["quorbel_adbreak_ingame"] = "2";
    sdk::QuorbelAdCover* cover = AddCover();
    AdsController& ads =
        StartWithRules(Rules({Rule("ReachStar", kInter, kNoAd), Rule("GetBooster", kReward, kNoAd)}));
    // Has to follow StartWithRules, which applies the open capping itself and would overwrite this
    // one. The offline case keeps the open capping, so the lost network is its one reason for
    // refusal.
    if (!c.offline) ApplyCappingConfig(closedCapping);
    if (c.offline) engine::Network::SetReachable(false);

    if (c.rewarded) {
      ads.ShowReward2(callbacks.Fail(), callbacks.Success(), "GetBooster");
    } else {
      ads.ShowInters2(callbacks.Close(), "ReachStar");
    }
    // Checked before any time passes: the gate is asked before the cover goes up, so the player
    // does not sit through a count-down that leads to no ad.
    EXPECT_FALSE(cover->adBreak->ActiveSelf());
    EXPECT_TRUE(log.Contains(c.refusal));
    Seconds(0.1);
    // A refused request still answers its caller, and exactly once.
    EXPECT_EQ(callbacks.calls.size(), 1u);
    EXPECT_EQ(Max().Count("ShowInterstitial") + Max().Count("ShowRewardedVideo"), 0);
  }
}

TEST_F(ReplaceFlows, HandlerAShowsASecondInterstitialWithinTheInterSecond) {
  engine::LogCapture log;
  AdsController& ads = StartWithRules(Rules({Rule("Next", kInter, kInter)}));
  ads.ShowInters2(callbacks.Close(), "Next");
  EXPECT_EQ(Max().Count("ShowInterstitial"), 1);
  // The ad is open for one second, well inside the default window of 25, so phase 2 reports no
  // overtime and may show another interstitial.
  Seconds(1);
  Max().CloseInterstitial();
  Seconds(0.1);
  EXPECT_TRUE(AdsController::hasSequenceAd);
  EXPECT_TRUE(log.Contains("ShowAdsReplace phase 2 check overTime: False"));
  Seconds(0.5);
  EXPECT_EQ(Max().Count("ShowInterstitial"), 2);
  Max().CloseInterstitial();
  Seconds(0.1);
  // Two ads were closed, but the caller hears of it once, after the second.
  EXPECT_EQ(callbacks.calls, std::vector<std::string>({"close True"}));
}

TEST_F(ReplaceFlows, HandlerAAfterTheInterSecondShowsTheAppOpenAdOrReportsTheFailure) {
  for (bool openReady : {true, false}) {
    SCOPED_TRACE(openReady);
    Restart();
    Frames(1);
    callbacks.calls.clear();
    // With a window of 0, the one second the first ad stays open already counts as overtime, which
    // turns the second interstitial into an app-open ad.
    AdsController& ads = StartWithRules(Rules({Rule("Next", kInter, kInter)}, /*interSecond=*/0));
    Max().openReady = openReady;
    ads.ShowInters2(callbacks.Close(), "Next");
    Seconds(1);
    Max().CloseInterstitial();
    Seconds(0.7);
    EXPECT_EQ(Max().Count("ShowInterstitial"), 1);
    EXPECT_EQ(Max().Count("ShowOpenAd"), 1);
    // A successful app-open ad has not been closed yet, so nothing is reported at this point. When
    // it cannot show, the caller gets "close True" straight from the failure and is not left
    // waiting.
    EXPECT_EQ(callbacks.calls, openReady ? std::vector<std::string>{} : std::vector<std::string>{"close True"});
  }
}

TEST_F(ReplaceFlows, HandlersBCAndDFollowAnInterstitialWithTheirSecondAd) {
  AdsController& ads = StartWithRules(
      Rules({Rule("Next", kInter, kReward), Rule("Back", kInter, kAppOpen), Rule("Play", kInter, kTemplate)}));
  // B: a rewarded video 0.2 s after the first ad's callback.
  ads.ShowInters2(callbacks.Close(), "Next");
  Max().CloseInterstitial();
  // At 0.2 s the video has not been shown yet and at 0.3 s it has, which brackets the delay.
  Seconds(0.2);
  EXPECT_EQ(Max().Count("ShowRewardedVideo"), 0);
  Seconds(0.1);
  EXPECT_EQ(Max().Count("ShowRewardedVideo"), 1);
  Max().CloseRewarded(true);
  Seconds(1);
  EXPECT_EQ(callbacks.calls, std::vector<std::string>({"close True"}));

  // C: the app-open ad at once.
  ads.ShowInters2(callbacks.Close(), "Back");
  Max().CloseInterstitial();
  Seconds(0.1);
  EXPECT_EQ(Max().Count("ShowOpenAd"), 1);
  Seconds(1);

  // D: the template ad, up for the template time.
  ads.ShowInters2(callbacks.Close(), "Play");
  Max().CloseInterstitial();
  Seconds(0.1);
  EXPECT_TRUE(AdsController::isAdTemplateShowing);
  EXPECT_EQ(Max().Count("ExtraMrec show"), 1);
  // Together with the 0.1 s above this makes 2.1 s since the close, just past the template time of
  // 2.
  Seconds(2);
  EXPECT_FALSE(AdsController::isAdTemplateShowing);
  EXPECT_EQ(Max().Count("ExtraMrec hide"), 1);
}

TEST_F(ReplaceFlows, HandlerEGivesTheCallerTheInterstitialsOutcome) {
  AdsController& ads = StartWithRules(Rules({Rule("UpgrapeSize", kReward, kInter)}));
  ads.ShowReward2(callbacks.Fail(), callbacks.Success(), "UpgrapeSize");
  Max().CloseRewarded(true);
  Seconds(0.2);
  EXPECT_EQ(Max().Count("ShowInterstitial"), 0);
  Seconds(0.1);
  EXPECT_EQ(Max().Count("ShowInterstitial"), 1);
  // The reward is already earned here, yet success is held back until the interstitial has closed.
  // A change that reports it earlier would let the caller continue underneath the second ad.
  EXPECT_TRUE(callbacks.calls.empty());
  Max().CloseInterstitial();
  Seconds(0.1);
  EXPECT_EQ(callbacks.calls, std::vector<std::string>({"success True"}));
}

TEST_F(ReplaceFlows, HandlerFShowsASecondRewardedVideo) {
  AdsController& ads = StartWithRules(Rules({Rule("UpgrapeSize", kReward, kReward)}));
  ads.ShowReward2(callbacks.Fail(), callbacks.Success(), "UpgrapeSize");
  Max().CloseRewarded(true);
  Seconds(0.3);
  // The count includes the first video, so 2 means one more was shown.
  EXPECT_EQ(Max().Count("ShowRewardedVideo"), 2);
  Max().CloseRewarded(true);
  Seconds(0.1);
  EXPECT_EQ(callbacks.calls, std::vector<std::string>({"success True"}));
}

TEST_F(ReplaceFlows, HandlersGAndHBookTheRewardAndShowTheirSecondAd) {
  AdsController& ads =
      StartWithRules(Rules({Rule("UpgrapeSize", kReward, kAppOpen), Rule("RewardBox", kReward, kTemplate)}));
  ads.ShowReward2(callbacks.Fail(), callbacks.Success(), "UpgrapeSize");
  Max().CloseRewarded(true);
  Seconds(0.1);
  EXPECT_EQ(Max().Count("ShowOpenAd"), 1);
  // Unlike the sequences with an interstitial or a video second, this one reports success at once,
  // without waiting for the app-open ad to end.
  EXPECT_EQ(callbacks.calls, std::vector<std::string>({"success True"}));
  Seconds(1);

  ads.ShowReward2(callbacks.Fail(), callbacks.Success(), "RewardBox");
  Max().CloseRewarded(true);
  Seconds(0.1);
  EXPECT_TRUE(AdsController::isAdTemplateShowing);
  EXPECT_EQ(Max().Count("ExtraMrec show"), 1);
  EXPECT_EQ(callbacks.calls, std::vector<std::string>({"success True", "success True"}));
}

TEST_F(ReplaceFlows, AFirstAdThatFailsOrGrantsNoRewardEndsTheSequenceWithFailTrue) {
  AdsController& ads =
      StartWithRules(Rules({Rule("UpgrapeSize", kReward, kInter), Rule("GetBooster", kReward, kReward)}));
  ads.ShowReward2(callbacks.Fail(), callbacks.Success(), "UpgrapeSize");
  // Closes the video without a reward. The wait of one second is well beyond the 0.3 s a second ad
  // needs, so the zero count means the sequence was dropped.
  Max().CloseRewarded(false);
  Seconds(1);
  EXPECT_EQ(Max().Count("ShowInterstitial"), 0);
  EXPECT_EQ(callbacks.calls, std::vector<std::string>({"fail True"}));

  // The second half covers a first ad that cannot show at all; it must end in the same "fail True"
  // as a video closed early.
  Max().rewardReady = false;
  ads.ShowReward2(callbacks.Fail(), callbacks.Success(), "GetBooster");
  Seconds(1);
  EXPECT_EQ(callbacks.calls, std::vector<std::string>({"fail True", "fail True"}));
}

}  // namespace
}  // namespace adpolicy
