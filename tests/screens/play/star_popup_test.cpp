/*
 * Opens the star popup of a loaded level and checks what a claim pays, whether an interstitial
 * follows it, and when the popup must stay shut. Each test starts the simulated ads, loads a level
 * and then calls SetStarPopup itself instead of breaking bricks. By default the level's first star
 * pays money and its second pays two power boosters. Results are read from the log, the stored
 * player values and the dollar events.
 */
#include <gtest/gtest.h>

#include "game/economy/cash_data.h"
#include "game/economy/wallet.h"
#include "game/events/event_dispatcher.h"
#include "game/levels/game_data_manager.h"
#include "game/levels/level_complete_flow.h"
#include "screens/play/play_loop_fixture.h"

namespace playloop {
namespace {

using P = game::PlayerprefsManager;

class StarPopup : public PlayLoopTest {
 protected:
  screens::StarPopupCanvas& Popup() { return *play.starPopup; }
  bool Open() { return Popup().gameObject().ActiveSelf(); }
};

TEST_F(StarPopup, OnlyAPlainClaimIsFollowedByAnInterstitialAndTheFirstStarsOnlyFromTheRemoteLevel) {
  struct Case {
    const char* name;
    int star;
    const char* button;
    const char* firstLevel;
    const char* interstitial;
  };
  const Case cases[] = {
      {"first star, continue", 1, "StarPopup/ContinueButton", "0", "Show Inter at ReachStar"},
      {"first star below the remote level", 1, "StarPopup/ContinueButton", "3", nullptr},
      {"first star, doubled", 1, "StarPopup/ClaimX2Button", "0", nullptr},
      {"second star, continue", 2, "StarPopup/ContinueButton", "0", "Show Inter at StarPopup"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A claimed reward stays in the stored values and would add to the next case's balance, so
    // each case gets a fresh fixture. SetUp also writes the default remote values again, so the
    // override has to come after it.
    TearDown();
    SetUp();
    remote["inter_star_popup_first_show_level"] = c.firstLevel;
    StartAds(1);
    LoadPlayLevel();
    engine::LogCapture log;
    Popup().SetStarPopup(c.star == 1 ? 0.31f : 0.61f, c.star);
    Step(40);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Shown("StarPopup/Text30"), c.star == 1);
    EXPECT_EQ(Shown("StarPopup/Text60"), c.star == 2);
    ASSERT_TRUE(Tap(c.button));
    ASSERT_TRUE(StepUntil([&] { return !Open(); }, 5));
    // The search for the common prefix comes first: a case that expects no interstitial then fails
    // on one from either position, not just on its own.
    EXPECT_EQ(log.Contains("Show Inter at"), c.interstitial != nullptr);
    if (c.interstitial) EXPECT_TRUE(log.Contains(c.interstitial));
    const bool doubled = std::string(c.button).find("X2") != std::string::npos;
    if (c.star == 1) {
      float one = game::CashData::Instance().GetStarValue(1);
      EXPECT_FLOAT_EQ(P::Dollar(), doubled ? 2 * one : one);
    } else {
      // These two come from the level's own reward amount, not from doubling.
      EXPECT_EQ(P::AmountBoosterPower(), 2);
    }
  }
}

TEST_F(StarPopup, TheSecondStarsPopupStaysShutOnceTheLevelCompletePopupIsSetUp) {
  StartAds(0);
  LoadPlayLevel();
  // The stars of the finished level are handed over before the popup is asked for, which is the
  // order that must keep it shut.
  game::LevelCompleteFlow::SetStars(2, 0.9f);
  Popup().SetStarPopup(0.61f, 2);
  EXPECT_FALSE(Open());
  EXPECT_FALSE(Popup().showinterStar2);
}

TEST_F(StarPopup, ASkinAlreadyOwnedFallsThroughToTheMoney) {
  for (bool owned : {true, false}) {
    SCOPED_TRACE(owned);
    TearDown();
    SetUp();
    StartAds(0);
    LoadPlayLevel();
    // Skin 2 is the third element of the lists below: {1, 0, 1} owns it, {1, 0, 0} does not. Both
    // runs end with it owned, but only the first pays the star's money instead.
    for (game::PictureInfo& info : game::GameDataManager::Instance().lstPic) info.starPopupInfos[0].IdSkinBucket = 2;
    P::SetSkinBucket(owned ? std::vector<int>{1, 0, 1} : std::vector<int>{1, 0, 0});
    Popup().SetStarPopup(0.31f, 1);
    Step(40);
    ASSERT_TRUE(Tap("StarPopup/ContinueButton"));
    Step(90);
    // The skin controller keeps one element per skin of the data.
    ASSERT_GE(P::SkinBucket().size(), 3u);
    EXPECT_EQ(P::SkinBucket()[1], 0);
    EXPECT_EQ(P::SkinBucket()[2], 1);
    EXPECT_FLOAT_EQ(P::Dollar(), owned ? game::CashData::Instance().GetStarValue(1) : 0.0f);
  }
}

TEST_F(StarPopup, ADoubledBonusPaidAfterThePopupWentIsAnnouncedSoMoneyLabelsFollow) {
  StartAds(1);
  LoadPlayLevel();
  std::vector<game::DollarChange> heard;
  game::EventDispatcher::Instance()->RegisterListener(
      game::EventID::ChangeDollar, game::EventCallback::Make(&heard, &heard, [&](const game::EventParam& p) {
        if (const game::DollarChange* change = game::Wallet::ChangeOf(p)) heard.push_back(*change);
      }));
  Popup().SetStarPopup(0.31f, 1);
  Step(40);
  ASSERT_TRUE(Tap("StarPopup/ClaimX2Button"));
  // The rewarded video lasts 1 s and Tap steps only 3 frames, so the popup is destroyed while its
  // video is still to finish. The payment must therefore not depend on the popup being alive.
  engine::GameObject::Destroy(&Popup().gameObject());
  const float doubled = 2 * game::CashData::Instance().GetStarValue(1);
  ASSERT_TRUE(StepUntil([&] { return P::Dollar() > 0; }, 40));
  EXPECT_FLOAT_EQ(P::Dollar(), doubled);
  // Exactly one announcement is allowed, or labels that add up changes would count the bonus
  // twice. The balance equals the change because the player starts with no money.
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_FLOAT_EQ(heard[0].change, doubled);
  EXPECT_FLOAT_EQ(heard[0].balance, doubled);
  EXPECT_EQ(heard[0].reason, game::DollarReason::StarBonus);
}

}  // namespace
}  // namespace playloop
