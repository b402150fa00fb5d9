/*
 * Checks the daily reward calendar over simulated days: what a claim grants, when the next entry
 * unlocks, and how the first week passes into the regular one. StartScene evaluates the calendar
 * for the current day, the popup claims an entry, and PassDays moves time on. A new day therefore
 * shows only after another StartScene. Progress is read from the stored counts and flags, which
 * also have to survive a restart of the application.
 */
#include <gtest/gtest.h>

#include "game/skins/skin_data.h"
#include "screens/daily/daily_reward_data.h"
#include "screens/meta/meta_fixture.h"

namespace meta_testing {
namespace {

using game::BoosterType;
using P = game::PlayerprefsManager;

class DailyRewards : public MetaTest {
 protected:
  // The popup open with the claim buttons showing.
  bool Claimable() {
    // Waits out the popup's opening before looking at the buttons. On a day already claimed they
    // stay hidden and this returns false.
    screens.daily->OpenDailyReward();
    Seconds(0.6);
    return Showing("DailyReward/ClaimButton") && Showing("DailyReward/ClaimX2Button");
  }
  // Opens the popup, takes the plain claim and lets the popup close.
  void ClaimToday() {
    ASSERT_TRUE(Claimable()) << "nothing to claim on day " << P::AmountDayClaim();
    Press("DailyReward/ClaimButton");
    // Leaves time for the popup to close by itself, so that the next step does not meet it half
    // open.
    Seconds(1.6);
  }
  // One claim per day for `days` days, each on a new scene start.
  void ClaimDays(int days) {
    for (int i = 0; i < days; ++i) {
      StartScene();
      ClaimToday();
      // Time passes after the claim, so the helper ends on a new day whose scene has not started
      // yet. The caller's next StartScene is the one that notices it.
      PassDays(1);
    }
  }
};

TEST_F(DailyRewards, TheFirstStartOffersTheFirstDayAndAClaimUnlocksTheNextOnlyTomorrow) {
  engine::LogCapture log;
  StartScene();
  EXPECT_TRUE(log.Contains("Bach null"));
  EXPECT_TRUE(dot->gameObject().ActiveSelf());
  ClaimToday();
  EXPECT_EQ(P::Dollar(), 500);
  EXPECT_EQ(P::AmountDayClaim(), 1);
  EXPECT_EQ(P::FirstWeekGetedReward(), (std::vector<bool>{true, false, false, false, false, false, false}));

  StartScene();  // the same day, a later level
  EXPECT_FALSE(dot->gameObject().ActiveSelf());
  EXPECT_FALSE(Claimable());
  // Calls the claim directly, past the hidden buttons. The entry is still locked, so neither the
  // booster count nor the number of claimed days may move.
  screens.daily->Claim(1);  // a claim of the locked entry grants nothing
  Seconds(1.6);
  EXPECT_EQ(P::AmountBoosterSize(), 0);
  EXPECT_EQ(P::AmountDayClaim(), 1);

  PassDays(1);
  StartScene();
  EXPECT_TRUE(dot->gameObject().ActiveSelf());
  ClaimToday();
  EXPECT_EQ(P::AmountBoosterSize(), 2);
  EXPECT_EQ(P::AmountDayClaim(), 2);
}

// Three days pass after the first claim, yet only entry 1 opens. The calendar advances by claims
// and not by elapsed days, so an absence skips no reward.
TEST_F(DailyRewards, SkippedDaysWaitForTheNextEntryAndLoseNothing) {
  ClaimDays(1);
  PassDays(3);
  StartScene();
  auto& week = screens::DailyRewardData::Instance().dataRewardFirstWeek;
  EXPECT_TRUE(week[1].Unlock);
  EXPECT_FALSE(week[2].Unlock);
  ClaimToday();
  EXPECT_EQ(P::AmountBoosterSize(), 2);
  StartScene();
  EXPECT_FALSE(Claimable());
}

TEST_F(DailyRewards, MovingTheDeviceClockHandsOutNoExtraDay) {
  StartScene();
  ClaimToday();
  struct Move {
    double seconds;
    bool restart, reboot;
  };
  // Tries the device clock forwards and backwards, then forwards with an application restart and
  // with a reboot. None of these may unlock an entry, unlike PassDays in the other tests.
  for (Move move : {Move{86400, false, false}, Move{-3 * 86400, false, false}, Move{5 * 86400, true, false},
                    Move{2 * 86400, true, true}}) {
    clock_->MoveDeviceClock(move.seconds);
    if (move.restart) RestartApplication(move.reboot);
    StartScene();
    EXPECT_FALSE(Claimable()) << "device clock moved by " << move.seconds << " s";
    EXPECT_FALSE(dot->gameObject().ActiveSelf());
  }
  EXPECT_EQ(P::AmountDayClaim(), 1);
}

TEST_F(DailyRewards, ADateEarlierThanTheStoredDayCountsAsANewDay) {
  ClaimDays(1);
  // Stores a day three days ahead of now. The check is for a different date and not a later one,
  // so a player with such a value is not locked out until that date.
  P::SetCurrentDay(engine::Clock::Now().AddDays(3).ToShortDateString());
  StartScene();
  EXPECT_TRUE(Claimable());
}

TEST_F(DailyRewards, TheFirstWeekRunsOnceThenTheRegularWeekRepeats) {
  ClaimDays(7);
  EXPECT_EQ(P::AmountDayClaim(), 7);
  // The seventh claim alone does not end the first week. The flag changes when a scene starts on
  // the following day, as seen after the next ClaimDays.
  EXPECT_FALSE(P::CheckFirstWeekClaimed());
  // The calendar's skins and the last day's boosters came in.
  EXPECT_TRUE(screens::UnlockController::IsOwned(game::SkinType::Bucket, 3));
  EXPECT_TRUE(screens::UnlockController::IsOwned(game::SkinType::Crusher, 3));
  EXPECT_TRUE(screens::UnlockController::IsOwned(game::SkinType::Bucket, 6));
  EXPECT_EQ(P::AmountBoosterMoney(), 1 + 2);
  // Claiming a skin also puts it on, so the last bucket skin received is the one in use.
  EXPECT_EQ(P::CheckSkinBucketUsing(), 6);
  float firstWeekMoney = P::Dollar();
  EXPECT_EQ(firstWeekMoney, 500 + 1500 + 3000);

  ClaimDays(1);  // the regular week begins at its entry 0
  EXPECT_TRUE(P::CheckFirstWeekClaimed());
  EXPECT_EQ(P::Dollar(), firstWeekMoney + 1000);
  ClaimDays(6);
  EXPECT_TRUE(screens::UnlockController::IsOwned(game::SkinType::Crusher, 6));
  // The flags stay set after the seventh claim, and the scene start on the next day clears them
  // along with the day count.
  EXPECT_EQ(P::WeekGetedReward(), std::vector<bool>(7, true));

  StartScene();  // the next day clears the regular week and starts it again
  EXPECT_EQ(P::WeekGetedReward(), std::vector<bool>(7, false));
  EXPECT_EQ(P::AmountDayClaim(), 0);
  float before = P::Dollar();
  ClaimToday();
  EXPECT_EQ(P::Dollar(), before + 1000);
}

TEST_F(DailyRewards, TheClaimedFlagsSurviveARestartOfTheApplication) {
  ClaimDays(2);
  RestartApplication();
  StartScene();
  auto& week = screens::DailyRewardData::Instance().dataRewardFirstWeek;
  EXPECT_TRUE(week[0].Get && week[1].Get);
  // Day three is open because ClaimDays ended by passing a day. The first two entries must keep
  // their claimed state, or their rewards could be taken again.
  EXPECT_TRUE(week[2].Unlock && !week[2].Get);
  ClaimToday();
  EXPECT_TRUE(screens::UnlockController::IsOwned(game::SkinType::Bucket, 3));
}

TEST_F(DailyRewards, TheDoubledClaimDoublesMoneyAndBoostersButNotSkinsAndCountsTowardTheBox) {
  StartScene();
  ASSERT_TRUE(Claimable());
  Press("DailyReward/ClaimX2Button");
  WatchVideo();
  EXPECT_EQ(P::Dollar(), 1000);
  EXPECT_EQ(P::AmountRewardVideo(), 1);
  Seconds(1.6);
  PassDays(1);
  StartScene();
  ASSERT_TRUE(Claimable());
  Press("DailyReward/ClaimX2Button");
  WatchVideo();
  EXPECT_EQ(P::AmountBoosterSize(), 4);
  Seconds(1.6);
  PassDays(1);
  StartScene();
  ASSERT_TRUE(Claimable());
  Press("DailyReward/ClaimX2Button");
  WatchVideo();
  EXPECT_TRUE(screens::UnlockController::IsOwned(game::SkinType::Bucket, 3));
  // The third entry holds a skin and one booster. Doubling gives two boosters while the skin is
  // granted once, and each of the three videos adds one to the box count.
  EXPECT_EQ(P::AmountBoosterPower(), 2);
  EXPECT_EQ(P::AmountRewardVideo(), 3);
}

TEST_F(DailyRewards, ASkinAlreadyOwnedGivesTheEntrysMoneyAndBoostersInstead) {
  ClaimDays(2);
  game::SkinData::Instance().UnlockSkin(game::SkinType::Bucket, 3);
  StartScene();
  ClaimToday();
  EXPECT_EQ(P::AmountBoosterPower(), 1);
  // The 500 is still the first day's money, so this entry brought only its booster. The skin in
  // use stays 0, because a skin already owned is not put on by the claim.
  EXPECT_EQ(P::Dollar(), 500);
  EXPECT_EQ(P::CheckSkinBucketUsing(), 0);
}

TEST_F(DailyRewards, ThePopupOpensByItselfOnlyAtStoredLevelThree) {
  // Nothing is claimed between the rounds, so the reward dot shows at all four levels. Only the
  // popup's opening by itself depends on the level.
  for (int level : {1, 2, 3, 4}) {
    P::SetLevel(level);
    StartScene();
    Seconds(0.6);
    EXPECT_EQ(screens.daily->IsOpen(), level == 3) << "level " << level;
    EXPECT_TRUE(dot->gameObject().ActiveSelf());
  }
}

using DailyRewardsWithoutVideos = MetaNoVideoTest;

// Without a video the doubled claim must change nothing: no money, no claimed day, and the plain
// claim button still there to use. The notice is polled for up to 3 s because the failure is not
// reported at once.
TEST_F(DailyRewardsWithoutVideos, AFailedDoubledClaimShowsTheNoticeAndLeavesTheEntryClaimable) {
  StartScene();
  screens.daily->OpenDailyReward();
  Seconds(0.6);
  Press("DailyReward/ClaimX2Button");
  ASSERT_TRUE(Until([&] { return notice->isShow; }, 3));
  EXPECT_EQ(notice->text->GetText(), "Ads not available");
  EXPECT_EQ(P::Dollar(), 0);
  EXPECT_EQ(P::AmountDayClaim(), 0);
  EXPECT_TRUE(Showing("DailyReward/ClaimButton"));
}

}  // namespace
}  // namespace meta_testing
