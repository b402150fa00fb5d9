/*
 * Ends levels through LevelCompleteFlow::SetStars and checks what follows: the payout, the stored
 * level and losses, and the reload. With money to pay, the popup opens and either a countdown or
 * the player starts the video for fifteen times the amount, while No Thanks takes the plain sum.
 * With nothing to pay the popup is skipped. A skin gift or a keep-it offer changes that path, and
 * the tests steer both through static members, which outlive a test and so are put back by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/economy/cash_data.h"
#include "game/levels/level_complete_flow.h"
#include "screens/complete/skin_gift_script.h"
#include "screens/menu/main_canvas_controller.h"
#include "screens/tryout/try_out_pop_up_controller.h"
#include "screens/play/play_loop_fixture.h"

namespace playloop {
namespace {

using P = game::PlayerprefsManager;

class LevelComplete : public PlayLoopTest {
 protected:
  screens::CompleteCanvasController& Popup() { return *play.complete; }
  static int RequestsOf(const engine::LogCapture& log, const std::string& line) {
    int n = 0;
    for (const auto& l : log.Lines()) n += l.text.find(line) != std::string::npos;
    return n;
  }
  // Ends the level with two stars at 90%.
  int EndWithTwoStars() {
    // The amount is rounded up to whole money, and callers compare payouts with it: a for No
    // Thanks, 15 * a for the video. It is read before SetStars, which can raise the stored level.
    int a = static_cast<int>(std::ceil(game::CashData::Instance().GetStarValue(2)));
    game::LevelCompleteFlow::SetStars(2, 0.9f);
    return a;
  }
};

TEST_F(LevelComplete, IgnoredForSixSecondsTheCountdownStartsTheVideoAndAFailureGivesTheButtonsBack) {
  StartAds(0);
  engine::LogCapture log;
  LoadPlayLevel();
  CountLoads();
  int a = EndWithTwoStars();
  ASSERT_TRUE(Popup().isShow);
  EXPECT_EQ(P::Level(), 1);
  EXPECT_EQ(TextOf("LevelComplete/RewardPill/Amount"), std::to_string(a));
  EXPECT_EQ(TextOf("LevelComplete/ClaimButton/Amount"), std::to_string(15 * a));
  EXPECT_EQ(TextOf("LevelComplete/LevelText"), "1");
  Step(60 * 2);
  EXPECT_FALSE(Shown("LevelComplete/NoThanksButton"));
  Step(60 * 2);
  EXPECT_TRUE(Tappable("LevelComplete/NoThanksButton"));
  EXPECT_EQ(TextOf("LevelComplete/ClaimButton/Countdown/Time"), "2s");

  // The countdown starts 1 s after the popup and runs 6 s.
  Step(60 * 2 + 20);
  // The video is due 1 + 6 = 7 s after the popup. So far 2 + 2 + 2.33 = 6.33 s have passed; the
  // next second brings it to 7.33 s.
  EXPECT_EQ(RequestsOf(log, "Show reward at GetMultiplyDollar"), 0);
  Step(60);
  EXPECT_EQ(RequestsOf(log, "Show reward at GetMultiplyDollar"), 1);
  Step(30);
  EXPECT_EQ(notices, std::vector<std::string>({"Ads not available"}));
  EXPECT_TRUE(Tappable("LevelComplete/ClaimButton"));
  EXPECT_TRUE(Tappable("LevelComplete/NoThanksButton"));
  // No second countdown: the player chooses by hand.
  Step(60 * 8);
  // Eight seconds would hold another full delay and countdown, so a restarted one would raise this
  // count to 2.
  EXPECT_EQ(RequestsOf(log, "Show reward at GetMultiplyDollar"), 1);
  EXPECT_EQ(loads, 0);
  EXPECT_FLOAT_EQ(P::Dollar(), 0.0f);
}

TEST_F(LevelComplete, AWatchedCountdownVideoPaysFifteenTimesAndMovesOn) {
  StartAds(1);
  LoadPlayLevel();
  CountLoads();
  int a = EndWithTwoStars();
  // The limit has to cover the 7 s until the video starts, the video itself and the fade before
  // the load.
  ASSERT_TRUE(StepUntil([&] { return loads == 1; }, 14));
  EXPECT_FLOAT_EQ(P::Dollar(), static_cast<float>(15 * a));
  EXPECT_EQ(P::AmountRewardVideo(), 1);
}

TEST_F(LevelComplete, NoThanksTakesThePlainAmountThenAnInterstitialAndReloads) {
  StartAds(1);
  engine::LogCapture log;
  LoadPlayLevel();
  CountLoads();
  int a = EndWithTwoStars();
  Step(60 * 3 + 10);
  ASSERT_TRUE(Tap("LevelComplete/NoThanksButton"));
  EXPECT_TRUE(log.Contains("Show Inter at Claim"));
  EXPECT_FLOAT_EQ(P::Dollar(), static_cast<float>(a));
  // Once the plain amount is paid the video button must be dead, or the same level could pay
  // twice.
  EXPECT_FALSE(Tappable("LevelComplete/ClaimButton"));
  Step(60);
  // The reload waits for the interstitial, so one second after the tap the old level is still
  // there.
  EXPECT_EQ(loads, 0);
  ASSERT_TRUE(StepUntil([&] { return loads == 1; }, 2));
  EXPECT_EQ(RequestsOf(log, "Show reward at GetMultiplyDollar"), 0);
  EXPECT_FLOAT_EQ(P::Dollar(), static_cast<float>(a));
}

TEST_F(LevelComplete, NothingToPayOrNoNewStarReloadsAtOnce) {
  struct Case {
    const char* name;
    int count;
    int progress;
    bool starValues;
    int loseCountAdded;
  };
  // Each row closes off the popup in its own way: no star at all, stars the stored progress
  // already holds, and new stars worth nothing.
  const Case cases[] = {{"no stars", 0, 0, true, 1},
                        {"stars already counted", 2, 2, true, 1},
                        {"stars without money", 2, 0, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    StartAds(0);
    LoadPlayLevel();
    P::SetProgress(c.progress);
    P::SetLoseCount(3);
    if (!c.starValues) game::CashData::Instance().staticStarValue.assign(60, 0.0f);
    CountLoads();
    game::LevelCompleteFlow::SetStars(c.count, 0.9f);
    EXPECT_FALSE(Popup().gameObject().ActiveSelf());
    // At once: the fade panel's second of darkening is all that comes first.
    ASSERT_TRUE(StepUntil([&] { return loads == 1; }, 1.2));
    // A new star at 90% is a win, which clears the losses.
    EXPECT_EQ(P::LoseCount(), c.progress < c.count ? 0 : 3 + c.loseCountAdded);
  }
}

TEST_F(LevelComplete, AtTheThresholdFewerStarsThanTheHudHasStillWin) {
  struct Case {
    float percent;
    int level;
  };
  // The same single star gives two outcomes. At 85% the level is won, so the level rises to 1 and
  // progress starts over at 0; at 50% the level stays and progress keeps the star.
  for (Case c : {Case{0.85f, 1}, Case{0.5f, 0}}) {
    SCOPED_TRACE(c.percent);
    TearDown();
    SetUp();
    StartAds(0);
    LoadPlayLevel();
    game::LevelCompleteFlow::SetStars(1, c.percent);
    EXPECT_EQ(P::Level(), c.level);
    EXPECT_EQ(P::Progress(), c.level == 1 ? 0 : 1);
  }
}


}  // namespace
}  // namespace playloop

namespace playloop {
namespace {

TEST_F(LevelComplete, TheSkinGiftShowsTheNextLevelSkinsProgressAndCollectsIt) {
  StartAds(0);
  P::SetLevel(2);
  P::SetFirstOpenGame(1);
  LoadPlayLevel(false);
  // Supplies a gift without any real skin data: bucket 3, which asks for eight levels.
  screens::CompleteCanvasController::skinGiftSource = [] {
    screens::CompleteCanvasController::SkinGiftOffer offer;
    offer.hasAvailableSkin = true;
    offer.candidate = screens::SkinGiftScript::Data{3, screens::SkinGiftScript::kBucket, 8, nullptr};
    return offer;
  };
  CountLoads();
  game::LevelCompleteFlow::SetStars(2, 0.9f);
  // The source is static, so it is removed as soon as the popup has read it; otherwise it would go
  // on feeding this gift to other level ends.
  screens::CompleteCanvasController::skinGiftSource = nullptr;
  EXPECT_FALSE(Shown("LevelComplete/GiftRow/GiftImage"));
  EXPECT_TRUE(Shown("LevelComplete/GiftRow/SkinGift"));
  // The third level played of the eight the skin asks for.
  EXPECT_EQ(TextOf("LevelComplete/GiftRow/Percent"), "37%");
  Step(70);
  EXPECT_NEAR(Popup().skinGiftScript->skinImage->FillAmount(), 3.0f / 8.0f, 1e-4);

  Popup().skinGiftScript->EnableCollectButton(true);
  Step(40);
  ASSERT_TRUE(Tap("LevelComplete/CollectButton"));
  // Collecting bucket 3 marks index 3 as owned, and the stored list is filled with zeros up to it.
  EXPECT_EQ(P::SkinBucket(), (std::vector<int>{0, 0, 0, 1}));
  EXPECT_TRUE(screens::MainCanvasController::isShowPopup);
  screens::MainCanvasController::isShowPopup = false;
  EXPECT_TRUE(StepUntil([&] { return loads == 1; }, 1.5));
}


}  // namespace
}  // namespace playloop

namespace playloop {
namespace {

TEST_F(LevelComplete, AShownKeepItOfferHoldsTheCountdownBackUntilItIsDeclined) {
  StartAds(0);
  engine::LogCapture log;
  P::SetLevel(4);
  P::SetFirstOpenGame(1);
  LoadPlayLevel(false);
  // A skin was tried this level and the offers are not blocked.
  screens::TryOutPopUpController::isBlockShowPopUp = false;
  screens::TryOutPopUpController::isShowPopupKeepIt = true;
  game::LevelCompleteFlow::SetStars(2, 0.9f);
  Step(60 * 9);
  screens::TryOutPopUpController::isShowPopupKeepIt = false;
  EXPECT_TRUE(Popup().isShowKeepIt);
  // Nine seconds are well past the 7 s at which an undisturbed countdown asks for its video, so
  // the offer really is holding it back.
  EXPECT_FALSE(log.Contains("Show reward at GetMultiplyDollar"));
  // Declined: the try-out popup starts the countdown's delay itself.
  Popup().isShowKeepIt = false;
  // The flag is cleared before the delay starts. One second of delay and six of countdown make 7
  // s, inside the 7.5 s stepped below.
  Popup().StartDelayShowX15(1.0f);
  Step(60 * 7 + 30);
  EXPECT_TRUE(log.Contains("Show reward at GetMultiplyDollar"));
}


TEST_F(LevelComplete, AClaimBeforeTheKeepItOfferSettlesTheLevelEndOnceAndReloads) {
  StartAds(1);
  engine::LogCapture log;
  P::SetLevel(4);
  P::SetFirstOpenGame(1);
  LoadPlayLevel(false);
  CountLoads();
  screens::TryOutPopUpController::isBlockShowPopUp = false;
  screens::TryOutPopUpController::isShowPopupKeepIt = true;
  int a = EndWithTwoStars();
  // The player claims the x15 video before the keep-it offer comes up; the
  // game stands still under the video, so the offer's delay has not run out.
  Step(10);
  // Ten frames are about 0.17 s, so the claim comes well before the keep-it offer is due.
  ASSERT_TRUE(Tap("LevelComplete/ClaimButton"));
  ASSERT_TRUE(StepUntil([&] { return loads == 1; }, 30));
  screens::TryOutPopUpController::isShowPopupKeepIt = false;
  EXPECT_FALSE(log.Contains("ShowKeepIt"));
  // One request and one payment show that the claim settled the level end: neither the countdown
  // nor the late offer may start anything after it.
  EXPECT_EQ(RequestsOf(log, "Show reward at GetMultiplyDollar"), 1);
  EXPECT_FLOAT_EQ(P::Dollar(), static_cast<float>(15 * a));
}

}  // namespace
}  // namespace playloop
