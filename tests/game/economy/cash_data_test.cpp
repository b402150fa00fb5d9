/*
 * Checks how CashData prices upgrades, arm segments and stars from three inputs: its own tuning
 * fields, the levels and money held in PlayerprefsManager, and the level catalogue. A test sets
 * the fields and the stored state, runs a Calculate or Get method, then compares the result and
 * often what was written back to the store. Upgrade prices form a ladder indexed by level, and the
 * highest track level decides whether a price is read from it or newly made. State carries over
 * between calls inside a test, so the order of the setters matters.
 */
#include "game/economy/cash_data.h"

#include <gtest/gtest.h>

#include "economy_fixture.h"
#include "engine/core/log.h"
#include "game/levels/game_data_manager.h"
#include "game/state/playerprefs_manager.h"

namespace game {
namespace {

using P = PlayerprefsManager;

class CashDataTest : public testing_support::EconomyTest {
 protected:
  // The base SetUp has to run first because it resets the singletons; tuning written before that
  // would not be on the instance the tests use. Three default prices cover levels 1 to 3, so level
  // 4 is the first one that needs a computed price.
  void SetUp() override {
    EconomyTest::SetUp();
    CashData& cash = CashData::Instance();
    cash.upgradePriceDefault = {520, 600, 700};
    cash.minUpgrapeRatio = 0.1f;
    cash.maxUpgrapeRatio = 0.5f;
    cash.upgrapeMaxMinRatio = 2.0f;
    cash.upgrapeCurrencyRemainRatio = 0.6f;
  }
  // Raising the four tracks together fixes the highest track level, which is what the ladder
  // depends on, without leaving a stray track above it.
  static void SetAllTracks(int level) {
    P::SetPowerLevel(level);
    P::SetSawSizeLevel(level);
    P::SetSpeedRollerLevel(level);
    P::SetMultiplierLevel(level);
  }
};

TEST_F(CashDataTest, LevelOneAlwaysCosts520AndRewritesItsStoredPrice) {
  // The stale 999 shows that level 1 ignores the store: the price is the first default, 520, and
  // the call overwrites the stored value with it.
  P::SetUpgrapeCost(1, 999);
  EXPECT_EQ(CashData::Instance().GetUpgrapeCost(1), 520);
  EXPECT_EQ(P::GetUpgrapeCost(1), 520.0f);
}

TEST_F(CashDataTest, ThePriceLadderTakesDefaultsThenTheComputedPriceAndRecordsEachNewLevel) {
  CashData& cash = CashData::Instance();
  struct Step {
    int top;         // every track at this level
    int level;       // price asked for
    int price;
    int recordedAt;  // where the new price lands (-1: read only)
  };
  cash.upgrapeCost = 1000;
  // With no purchases in a row there is no surcharge, so level 4 costs exactly upgrapeCost. The
  // steps share one store: the last one reads the 600 that the first one recorded for level 2.
  cash.continuousUpgrape = 0;
  for (Step s : {Step{1, 2, 600, 2}, Step{2, 3, 700, 3},
                 // Past the defaults: upgrapeCost (no purchase at the top yet).
                 Step{3, 4, 1000, 4},
                 // A lower track pays what the ladder recorded.
                 Step{3, 2, 600, -1}}) {
    SetAllTracks(s.top);
    EXPECT_EQ(cash.GetUpgrapeCost(s.level), s.price) << s.level;
    if (s.recordedAt >= 0) EXPECT_EQ(P::GetUpgrapeCost(s.recordedAt), static_cast<float>(s.price)) << s.level;
  }
  // A level some track has reached reads the ladder: three leading digits,
  // rounded up to a whole price.
  P::SetUpgrapeCost(2, 61234);
  EXPECT_EQ(cash.GetUpgrapeCost(2), 61200);
  P::SetUpgrapeCost(2, 61.2f);
  // 61.2 has only two digits before the point, so cutting to three digits leaves it alone and only
  // the rounding up shows.
  EXPECT_EQ(cash.GetUpgrapeCost(2), 62);
}

TEST_F(CashDataTest, PurchasesInARowAtTheTopSteepenTheNewPrice) {
  CashData& cash = CashData::Instance();
  SetAllTracks(5);
  P::SetUpgrapeCost(5, 2000);  // the top price sets the ratio: from 1000 on the small one
  P::SetPreUpgrapeCost(2000);
  cash.upgrapeCost = 2000;
  // The price is 2000 * (1 + 0.1 * run): 2200 after one purchase and 2600 after three. The
  // surcharge grows linearly from the base, and asking again for the unreached level 6 replaces
  // its recorded price instead of compounding it.
  for (auto [run, price] : {std::pair{0, 2000}, {1, 2200}, {3, 2600}}) {
    cash.continuousUpgrape = run;
    EXPECT_EQ(cash.GetUpgrapeCost(6), price) << run;
    EXPECT_EQ(P::GetUpgrapeCost(6), static_cast<float>(price));
  }
  EXPECT_EQ(P::PreUpgrapeCost(), 2000.0f) << "no track has reached level 6";
}

TEST_F(CashDataTest, TheNextBasePriceLiesBetweenItsFloorAndCapAimedAtTheMoney) {
  CashData& cash = CashData::Instance();
  SetAllTracks(3);
  P::SetUpgrapeCost(3, 700);
  P::SetPreUpgrapeCost(700);  // below 1000: ratio 0.5
  P::SetPreBaseUpgrapeCost(400);
  // Floor 700 + 400 * 0.5 = 900, cap 1800; from money: D * 0.6 / 4.5.
  struct Case {
    float dollar;
    float cost;
  };
  // No money gives 0, lifted to the floor of 900. 7500 gives 7500 * 0.6 / 4.5 = 1000, which lies
  // between the limits and is kept. 30000 gives 4000, cut to the cap, which is upgrapeMaxMinRatio
  // times the floor.
  for (Case c : {Case{0, 900}, Case{7500, 1000}, Case{30000, 1800}}) {
    P::SetDollar(c.dollar);
    cash.CalculateUpgrapeCost();
    EXPECT_FLOAT_EQ(cash.upgrapeCost, c.cost) << c.dollar;
    EXPECT_EQ(cash.maxUpgrape, 3);
  }
  // With the top at level 1 the next level is 2, still covered by the defaults, so its entry of
  // 600 is taken and the money is ignored.
  SetAllTracks(1);
  cash.CalculateUpgrapeCost();
  EXPECT_FLOAT_EQ(cash.upgrapeCost, 600) << "inside the defaults";
}

TEST_F(CashDataTest, TheFirstLevelsArmPriceIs80UnlessADefaultPriceIsGiven) {
  CashData& cash = CashData::Instance();
  P::SetLevel(0);
  cash.defaultArmPrices = {};
  cash.blockValue = 1;
  cash.blockQuantity = 100000;  // the formula would give far more
  cash.CalculateArmPrice();
  EXPECT_FLOAT_EQ(cash.armBaseCost, 80);
  EXPECT_FLOAT_EQ(P::PreArmBaseCost(), 80);

  engine::LogCapture log;
  cash.defaultArmPrices = {65};
  cash.CalculateArmPrice();
  EXPECT_FLOAT_EQ(cash.armBaseCost, 65);
  EXPECT_TRUE(log.Contains("DEFAULT ARM PRICES:65"));
}

// Three segments that double in price cost 1 + 2 + 4 = 7 base prices, hence the division by 7. The
// result is the largest of the income price 84, the previous-price floor 20 and the calculated 70,
// held under the cap of 140. Segment k then costs 84 * 2^k, so index 2 gives 336.
TEST_F(CashDataTest, TheArmPriceSpreadsTheLevelsValueOverItsSegments) {
  CashData& cash = CashData::Instance();
  cash.defaultArmPrices = {};
  cash.upgradationRatio = 2;
  cash.rateIncome = 0.7f;
  cash.blockValue = 1;
  cash.blockQuantity = 700;
  P::SetLevel(5);
  P::SetDollar(140);
  P::SetPreArmBaseCost(10);
  int n = GameDataManager::Instance().MinLengthRequire();
  ASSERT_EQ(n, 3);
  cash.CalculateArmPrice();
  EXPECT_FLOAT_EQ(cash.minArmCostBaseIncome, (700 + 140) * 0.7f / 7);  // 84
  EXPECT_FLOAT_EQ(cash.minArmCostBasePrevCost, 20);
  EXPECT_FLOAT_EQ(cash.maxBaseArmCost, 840.0f / 6);                   // 140
  EXPECT_FLOAT_EQ(cash.calBaseArmCost, 840.0f / 12);                  // 70
  EXPECT_FLOAT_EQ(cash.armBaseCost, 84);
  EXPECT_FLOAT_EQ(P::PreArmBaseCost(), 84);
  EXPECT_EQ(cash.GetArmPrice(0), 84);
  EXPECT_EQ(cash.GetArmPrice(2), 336);

  // The previous level's price keeps the new one from dropping, up to the cap.
  P::SetPreArmBaseCost(100);
  // The first calculation stored 84 as the previous price, so 100 is set just before this one.
  // Doubled it asks for 200, and the cap of 140 wins.
  cash.CalculateArmPrice();
  EXPECT_FLOAT_EQ(cash.armBaseCost, 140);
}

// At ratio 1 the closed form of a geometric sum would divide zero by zero. The three equal
// segments must instead share 300 * 0.9 = 270 as 90 each, and the finite check guards the final
// price too.
TEST_F(CashDataTest, AnArmPriceThatDoesNotGrowSplitsTheIncomeEvenly) {
  CashData& cash = CashData::Instance();
  cash.defaultArmPrices = {};
  cash.upgradationRatio = 1;
  cash.rateIncome = 0.9f;
  cash.blockValue = 1;
  cash.blockQuantity = 300;
  P::SetLevel(1);  // money brought in does not count before level 2
  P::SetDollar(1000);
  P::SetPreArmBaseCost(1);
  cash.CalculateArmPrice();
  EXPECT_FLOAT_EQ(cash.minArmCostBaseIncome, 300 * 0.9f / 3);
  EXPECT_TRUE(std::isfinite(cash.armBaseCost));
}

TEST_F(CashDataTest, StarMoneyComesFromTheLevelsEntryOrTheBaseValue) {
  CashData& cash = CashData::Instance();
  cash.staticStarValue = {50, 1234};
  cash.baseStarValue = 90;
  P::SetLevel(1);
  EXPECT_FLOAT_EQ(cash.GetStarValue(3), 3700);  // 3702 keeps three digits
  // Level 7 lies past the two entries, so each star pays baseStarValue: 2 * 90 = 180.
  P::SetLevel(7);
  cash.CalculateBlockValue();
  EXPECT_FLOAT_EQ(cash.GetStarValue(2), 180);
}

TEST_F(CashDataTest, TheLevelsBricksAndValueComeFromTheCatalogue) {
  P::SetLevel(2);
  CashData& cash = CashData::Instance();
  cash.CalculateEssentialParam();
  const PictureInfo* info = GameDataManager::Instance().GetPictureInfo(2);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(cash.blockQuantity, info->totalBlock);
  EXPECT_FLOAT_EQ(cash.blockValue, info->blockValue);
  EXPECT_FLOAT_EQ(cash.minBlockValue, 1);
}

}  // namespace
}  // namespace game
