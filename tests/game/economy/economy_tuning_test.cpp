// A player run through the shipped catalogue with the shipped tuning: the
// player buys the cheapest upgrade whenever the money covers it, buys the
// arm segments the level needs as the money comes in, collects 95 % of the
// bricks and takes three stars without videos. The tuning must keep the
// first purchase one level away, a purchase at least every other level and
// the ladder rising.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include <gtest/gtest.h>

#include "economy_fixture.h"
#include "game/economy/cash_data.h"
#include "game/economy/upgrape_info.h"
#include "game/economy/upgrape_purchase.h"
#include "game/levels/game_data_manager.h"
#include "game/state/playerprefs_manager.h"

namespace game {
namespace {

using P = PlayerprefsManager;
using EconomyTuning = testing_support::EconomyTest;

constexpr BoosterType kTracks[] = {BoosterType::Size, BoosterType::Power, BoosterType::Multiplier,
                                   BoosterType::Treadmill};

// Buys the cheapest track until nothing is affordable; returns how many.
int BuyWhatTheMoneyCovers() {
  int bought = 0;
  for (;;) {
    BoosterType best = BoosterType::None;
    int bestPrice = 0;
    for (BoosterType t : kTracks) {
      if (UpgrapePurchase::IsAtCap(t)) continue;
      int price = UpgrapePurchase::Price(t);
      if (best == BoosterType::None || price < bestPrice) best = t, bestPrice = price;
    }
    if (best == BoosterType::None || !UpgrapePurchase::BuyWithMoney(best)) return bought;
    ++bought;
  }
}

TEST_F(EconomyTuning, ShippedValuesKeepUpgradesAffordableLevelAfterLevel) {
  testing_support::LevelRaiser::AddToScene();
  GameDataManager& catalogue = GameDataManager::Instance();
  CashData& cash = CashData::Instance();
  const UpgrapeInfo& info = UpgrapeInfo::Instance();
  const int levels = std::min(30, catalogue.TotalLevel());
  ASSERT_GT(levels, 10);

  std::ostringstream table;
  table << "level bricks money-at-start bought next-price arm-paid income stars money-at-end\n";
  int levelsWithoutPurchase = 0;
  for (int level = 0; level < levels; ++level) {
    P::SetLevel(level);
    P::SetArmLevel(0);
    cash.CalculateEssentialParam();
    cash.continuousUpgrape = 0;
    cash.CalculateUpgrapeCost();
    float atStart = P::Dollar();
    int bought = BuyWhatTheMoneyCovers();
    levelsWithoutPurchase = bought > 0 || level == 0 ? 0 : levelsWithoutPurchase + 1;
    EXPECT_LT(levelsWithoutPurchase, 2) << "two levels in a row without an affordable upgrade at level " << level;

    cash.CalculateArmPrice();
    const PictureInfo& picture = *catalogue.GetPictureInfo(level);
    float income = 0.95f * static_cast<float>(picture.totalBlock) * picture.blockValue * info.GetCurrentMultiplier();
    int armPaid = 0;
    for (int k = 0; k < picture.maxArmLength; ++k) {
      // Segments are bought during the level, paid from what came in so far.
      int price = cash.GetArmPrice(P::ArmLevel());
      EXPECT_LE(static_cast<float>(armPaid + price), P::Dollar() + income)
          << "arm segment " << k << " of level " << level << " is out of reach";
      armPaid += price;
      P::SetArmLevel(P::ArmLevel() + 1);
    }
    int stars = static_cast<int>(std::ceil(cash.GetStarValue(3)));
    P::SetDollar(P::Dollar() + income - static_cast<float>(armPaid) + static_cast<float>(stars));
    P::SetPreArmBaseCost(cash.armBaseCost);

    int next = UpgrapePurchase::Price(BoosterType::Size);
    for (BoosterType t : kTracks) next = std::min(next, UpgrapePurchase::Price(t));
    table << level << ' ' << picture.totalBlock << ' ' << atStart << ' ' << bought << ' ' << next << ' ' << armPaid
          << ' ' << income << ' ' << stars << ' ' << P::Dollar() << '\n';
    if (level == 0) EXPECT_GE(P::Dollar(), 520.0f) << "the first level should buy the first upgrade";
  }
  for (int n = 2; n <= P::GetMaxUpgrapeLevel(); ++n) {
    EXPECT_GE(P::GetUpgrapeCost(n), P::GetUpgrapeCost(n - 1)) << "the ladder drops at level " << n;
  }
  EXPECT_GE(P::GetMaxUpgrapeLevel(), levels / 4) << "upgrades come too slowly";
  // ECONOMY_TABLE=1 prints the run for tuning.
  if (HasFailure()) ADD_FAILURE() << table.str();
  else if (std::getenv("ECONOMY_TABLE")) std::cout << table.str();
}

}  // namespace
}  // namespace game
