/*
 * Runs upgrade purchases through UpgrapePurchase and checks the money, the track levels, the
 * shared price ladder and the events posted. A purchase takes its price from CashData, and the
 * level is raised by whoever listens for the upgrade event, here LevelRaiser. The fixture records
 * three economy events in posted_, so a test can tell what was announced as well as what was
 * stored. Buying at the highest track level also raises continuousUpgrape, which makes the next
 * new price steeper.
 */
#include "game/economy/upgrape_purchase.h"

#include <any>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "economy_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/economy/cash_data.h"
#include "game/economy/upgrape_info.h"
#include "game/events/event_dispatcher.h"
#include "game/state/playerprefs_manager.h"

namespace game {
namespace {

using P = PlayerprefsManager;

class UpgrapePurchaseTest : public testing_support::EconomyTest {
 protected:
  // LevelRaiser comes after the base SetUp, which starts from a clean world. The recording
  // callbacks have no method to be identified by, so each gets its event id plus one as a distinct
  // key.
  void SetUp() override {
    EconomyTest::SetUp();
    CashData& cash = CashData::Instance();
    cash.upgradePriceDefault = {520, 600, 700, 800};
    cash.continuousUpgrape = 0;
    testing_support::LevelRaiser::AddToScene();
    for (EventID id : {EventID::SpendMoney, EventID::ChangeDollar, EventID::UpdatePrice}) {
      EventDispatcher::Instance()->RegisterListener(
          id, EventCallback::Make(this, reinterpret_cast<const void*>(static_cast<intptr_t>(id) + 1),
                                  [this, id](const EventParam& p) { posted_.push_back({id, p}); }));
    }
  }
  int PostedCount(EventID id) const {
    int n = 0;
    for (auto& [posted, param] : posted_) n += posted == id;
    return n;
  }
  // Returns the amount of the first SpendMoney since posted_ was last cleared, or -1 if there was
  // none. A test with two purchases must clear the list between them.
  int SpentShown() const {
    for (auto& [posted, param] : posted_)
      if (posted == EventID::SpendMoney) return std::any_cast<int>(param);
    return -1;
  }
  std::vector<std::pair<EventID, EventParam>> posted_;
};

TEST_F(UpgrapePurchaseTest, APurchaseWithExactlyThePriceSucceedsAndLeavesNothing) {
  P::SetSawSizeLevel(1);
  P::SetPowerLevel(1);
  P::SetDollar(600);  // level 2 costs 600
  ASSERT_EQ(UpgrapePurchase::Price(BoosterType::Size), 600);
  EXPECT_TRUE(UpgrapePurchase::BuyWithMoney(BoosterType::Size));
  EXPECT_FLOAT_EQ(P::Dollar(), 0);
  EXPECT_EQ(P::SawSizeLevel(), 2);
  EXPECT_FLOAT_EQ(P::GetUpgrapeCost(2), 600);
  EXPECT_EQ(SpentShown(), 600);
  EXPECT_EQ(PostedCount(EventID::ChangeDollar), 1);
  EXPECT_EQ(PostedCount(EventID::UpdatePrice), 1);
}

TEST_F(UpgrapePurchaseTest, OneDollarShortChangesNothing) {
  // The tracks start at 0, so level 1 costs 520 and half a dollar is missing. A refusal must leave
  // money and level alone and post none of the recorded events.
  P::SetDollar(519.5f);
  EXPECT_FALSE(UpgrapePurchase::BuyWithMoney(BoosterType::Power));
  EXPECT_FLOAT_EQ(P::Dollar(), 519.5f);
  EXPECT_EQ(P::PowerLevel(), 0);
  EXPECT_TRUE(posted_.empty());
}

TEST_F(UpgrapePurchaseTest, TwoTracksShareOneLadderPrice) {
  P::SetPowerLevel(3);
  P::SetSawSizeLevel(3);
  P::SetSpeedRollerLevel(3);
  P::SetMultiplierLevel(3);
  CashData::Instance().upgradePriceDefault = {520, 600, 700};  // level 4 is computed
  CashData::Instance().upgrapeCost = 900;
  P::SetDollar(5000);
  ASSERT_TRUE(UpgrapePurchase::BuyWithMoney(BoosterType::Size));
  // The ladder is read back instead of assuming 900: this purchase was made at the top, and the
  // steepening can leave a higher price recorded than the one paid.
  float ladder = P::GetUpgrapeCost(4);
  EXPECT_EQ(P::SawSizeLevel(), 4);
  // The power track now pays exactly what the ladder holds for level 4.
  EXPECT_EQ(UpgrapePurchase::Price(BoosterType::Power), static_cast<int>(ladder));
  float before = P::Dollar();
  ASSERT_TRUE(UpgrapePurchase::BuyWithMoney(BoosterType::Power));
  EXPECT_FLOAT_EQ(before - P::Dollar(), ladder);
  EXPECT_FLOAT_EQ(P::GetUpgrapeCost(4), ladder);
}

TEST_F(UpgrapePurchaseTest, BuyingAtTheTopSteepensTheLadderAndALowerTrackDoesNot) {
  CashData& cash = CashData::Instance();
  cash.upgradePriceDefault = {520};
  cash.upgrapeCost = 1000;
  cash.maxUpgrapeRatio = 0.5f;
  P::SetSawSizeLevel(2);
  P::SetUpgrapeCost(2, 600);
  P::SetPowerLevel(1);
  P::SetDollar(10000);

  // Power moves to level 2, which Size has already reached, so it pays the recorded 600 and the
  // run of top purchases stays at 0.
  ASSERT_TRUE(UpgrapePurchase::BuyWithMoney(BoosterType::Power));  // 1 -> 2, below the top
  EXPECT_EQ(cash.continuousUpgrape, 0);
  EXPECT_FLOAT_EQ(P::Dollar(), 9400);

  // Clearing drops the 600 spent above, which SpentShown would otherwise find first.
  posted_.clear();
  ASSERT_TRUE(UpgrapePurchase::BuyWithMoney(BoosterType::Size));  // 2 -> 3 at the top: pays 1000
  EXPECT_EQ(cash.continuousUpgrape, 1);
  EXPECT_FLOAT_EQ(P::Dollar(), 8400);
  // The ladder, and the spend effect, keep the price asked again after the
  // steepening: 1000 * 1.5.
  EXPECT_FLOAT_EQ(P::GetUpgrapeCost(3), 1500);
  EXPECT_EQ(SpentShown(), 1500);
}

// A video purchase at the top lengthens the run just as a paid one does, so later new prices get
// steeper although no money moved and SpendMoney was not posted.
TEST_F(UpgrapePurchaseTest, AVideoGrantsTheLevelWithoutMoneyAndCountsTowardTheRewardBox) {
  P::SetDollar(10);
  EXPECT_TRUE(UpgrapePurchase::GrantForVideo(BoosterType::Multiplier));
  EXPECT_EQ(P::MultiplierLevel(), 1);
  EXPECT_FLOAT_EQ(P::Dollar(), 10);
  EXPECT_EQ(P::AmountRewardVideo(), 1);
  EXPECT_EQ(CashData::Instance().continuousUpgrape, 1);
  EXPECT_EQ(PostedCount(EventID::SpendMoney), 0);
  EXPECT_EQ(PostedCount(EventID::UpdatePrice), 1);
}

// The cap is the index of the last entry: 2 for three sizes, 1 for two speeds. The large balance
// rules out lack of money as the reason for refusal, and the cap blocks video grants too. Power
// has no such table and is not capped at 50.
TEST_F(UpgrapePurchaseTest, CappedTracksStopAtTheirTablesLastEntry) {
  UpgrapeInfo::Instance().additionalSize = {0, 10, 10};
  UpgrapeInfo::Instance().additionalSpeed = {0, 5};
  P::SetDollar(1e6f);
  P::SetSawSizeLevel(2);
  P::SetSpeedRollerLevel(1);
  EXPECT_TRUE(UpgrapePurchase::IsAtCap(BoosterType::Size));
  EXPECT_FALSE(UpgrapePurchase::BuyWithMoney(BoosterType::Size));
  EXPECT_FALSE(UpgrapePurchase::GrantForVideo(BoosterType::Treadmill));
  P::SetPowerLevel(50);
  EXPECT_FALSE(UpgrapePurchase::IsAtCap(BoosterType::Power));
  EXPECT_FLOAT_EQ(P::Dollar(), 1e6f);
}

TEST_F(UpgrapePurchaseTest, APurchaseNobodyAppliesIsStillStored) {
  // Destroying the world takes LevelRaiser with it, so nobody answers the upgrade event. The
  // purchase must then store the level itself and log a warning, or the player would pay 520 for
  // nothing.
  engine::World::DestroyAll();  // no scene handlers
  engine::LogCapture log;
  P::SetDollar(520);
  EXPECT_TRUE(UpgrapePurchase::BuyWithMoney(BoosterType::Treadmill));
  EXPECT_EQ(P::SpeedRollerLevel(), 1);
  EXPECT_FLOAT_EQ(P::Dollar(), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "economy: nothing applied the Treadmill upgrade"));
}

}  // namespace
}  // namespace game
