/*
 * Prices are derived in two steps: the level-wide bases are worked out first, then single prices
 * are read off them. CalculateEssentialParam must come before CalculateArmPrice, whose formula
 * reads blockValue and blockQuantity, and CalculateUpgrapeCost before GetUpgrapeCost, which scales
 * upgrapeCost. Early levels take their prices from tables; past them, formulas weigh the player's
 * money against what the previous prices were. Results that later levels build on go to
 * PlayerprefsManager, so some of the price queries also write.
 */
#include "game/economy/cash_data.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/json_numbers.h"
#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "game/levels/game_data_manager.h"
#include "game/levels/played_level.h"
#include "game/state/playerprefs_manager.h"
#include "sdk/services/utilities/extension.h"

namespace game {
namespace {

using P = PlayerprefsManager;

int CeilToInt(float value) { return static_cast<int>(std::ceil(value)); }

// Price as the player sees it: three leading digits, rounded up.
int PriceOf(float value) { return CeilToInt(sdk::Extension::RoundNumber(value)); }

// The sum of n prices growing by r each, over the first: (r^n - 1) / (r - 1).
// Without growth (r = 1) it is n; the formula would divide by zero there.
float GeometricSeriesFactor(float r, int n) {
  // Keeps the result usable as a divisor: the formula gives 0 for n = 0.
  if (n <= 0) return 1.0f;
  if (std::fabs(r - 1.0f) < 1e-6f) return static_cast<float>(n);
  // With r = 1.25 and n = 3: (1.953 - 1) / 0.25 = 3.8125, the same as 1 + 1.25 + 1.5625.
  return (std::pow(r, static_cast<float>(n)) - 1.0f) / (r - 1.0f);
}

}  // namespace

CashData::CashData()
    : defaultArmPrices{80.0f, 100.0f, 120.0f, 140.0f, 160.0f, 180.0f, 200.0f, 230.0f, 260.0f, 290.0f},
      // Three stars of the first level buy the first upgrade.
      staticStarValue{130.0f, 130.0f, 140.0f, 130.0f, 130.0f},
      upgradePriceDefault{520.0f, 640.0f, 780.0f, 940.0f, 1120.0f} {}

void CashData::CalculateEssentialParam() {
  // Without picture info the earlier blockQuantity stays, while the brick value below falls back
  // to 1.
  if (const PictureInfo* info = PlayedLevel::Info()) {
    blockQuantity = info->totalBlock;
  }
  CalculateBlockValue();
}

void CashData::CalculateBlockValue() {
  minBlockValue = 1.0f;
  const PictureInfo* info = PlayedLevel::Info();
  blockValue = info ? info->blockValue : 1.0f;
}

int CashData::necessaryArmNumber() const { return GameDataManager::Instance().MinLengthRequire(); }

float CashData::currentCurrency() const { return P::Dollar(); }

// Listed levels return early but still store their price, so the first level past the table has a
// previous cost to grow from: 290 * 1.25 = 362.5 with the built-in list.
void CashData::CalculateArmPrice() {
  int level = P::Level();
  if (level >= 0 && level < static_cast<int>(defaultArmPrices.size())) {
    armBaseCost = defaultArmPrices[static_cast<size_t>(level)];
    engine::Log::Debug("DEFAULT ARM PRICES:" + engine::detail::ToText(armBaseCost));
    P::SetPreArmBaseCost(armBaseCost);
    return;
  }
  float r = upgradationRatio;
  // At least 1, because n divides both maxBaseArmCost and calBaseArmCost.
  int n = std::max(1, necessaryArmNumber());
  float levelValue = blockValue * static_cast<float>(blockQuantity);
  float dollar = currentCurrency();
  // Money brought into the first two levels is not spread over their arm.
  float broughtIn = level < 2 ? 0.0f : dollar;
  // With bricks worth 2000, 1000 in money, r = 1.25 and n = 3: 3000 * 0.25 / 3.8125, about 197.
  minArmCostBaseIncome = (levelValue + broughtIn) * rateIncome / GeometricSeriesFactor(r, n);
  minArmCostBasePrevCost = r * P::PreArmBaseCost();
  maxBaseArmCost = (dollar + levelValue) / (r * static_cast<float>(n));
  calBaseArmCost = (dollar + levelValue) / (r * r * static_cast<float>(n));
  // The cap is applied last, so it wins over the floors and a poor player's price may drop below
  // the previous level's. With the numbers above, a cap of 800 and candidates of 640, 197 and
  // 362.5 give 640.
  armBaseCost = std::min(maxBaseArmCost, std::max({calBaseArmCost, minArmCostBaseIncome, minArmCostBasePrevCost}));
  // Level 0 gets this far only when defaultArmPrices is empty.
  if (level == 0) armBaseCost = P::baseArmPrice;
  P::SetPreArmBaseCost(armBaseCost);
}

// Each price is computed from the unrounded base, so rounding does not pile up from segment to
// segment: 80, 100, 125 for a base of 80 and a ratio of 1.25.
int CashData::GetArmPrice(int armLevel) const {
  return PriceOf(armBaseCost * std::pow(upgradationRatio, static_cast<float>(armLevel)));
}

// Overwrites the shared upgrapeRatio, so both pricing methods call this before they read it. A
// price of exactly 1000 already takes the lower ratio.
void CashData::ChooseUpgrapeRatio(float referencePrice) {
  // Cheap prices grow faster.
  upgrapeRatio = referencePrice < 1000.0f ? maxUpgrapeRatio : minUpgrapeRatio;
}

void CashData::CalculateUpgrapeCost() {
  maxUpgrape = 3;
  ChooseUpgrapeRatio(P::PreUpgrapeCost());
  int top = P::GetMaxUpgrapeLevel();
  if (top < static_cast<int>(upgradePriceDefault.size())) {
    // The table is indexed by level - 1, so index top is the price of level top + 1: 640 when the
    // top level is 1.
    upgrapeCost = upgradePriceDefault[static_cast<size_t>(top)];
  } else {
    upgrapeMinCost = P::GetUpgrapeCost(top) + P::PreBaseUpgrapeCost() * upgrapeRatio;
    upgrapeMaxCost = upgrapeMaxMinRatio * upgrapeMinCost;
    // Integer division: 1 for a maxUpgrape of 3.
    float spread = static_cast<float>((maxUpgrape - 1) / 2);
    // With 10000 in money and a ratio of 0.1: 5000 / (1.1 * 3), about 1515. A floor of 1312 has
    // its cap at 1968, so 1515 stands.
    upgrapeCalCost = P::Dollar() * upgrapeCurrencyRemainRatio / ((upgrapeRatio * spread + 1.0f) * 3.0f);
    upgrapeCost = std::min(upgrapeMaxCost, std::max(upgrapeMinCost, upgrapeCalCost));
  }
  engine::Log::Debug(engine::Format("economy: upgrade cost min {0} max {1} from money {2} -> {3}", upgrapeMinCost,
                                    upgrapeMaxCost, upgrapeCalCost, upgrapeCost));
}

// Not a plain read: level 1 and levels above the top write their price to the store. Levels
// already reached return the stored price, so it no longer follows money or ratio.
int CashData::GetUpgrapeCost(int level) {
  int top = P::GetMaxUpgrapeLevel();
  ChooseUpgrapeRatio(P::GetUpgrapeCost(top));
  if (level == 1) {
    P::SetUpgrapeCost(1, UPGRADE_COST_BASE);
    return static_cast<int>(UPGRADE_COST_BASE);
  }
  if (top >= level) return PriceOf(P::GetUpgrapeCost(level));
  int cost;
  int index = level - 1;
  if (index >= 0 && index < static_cast<int>(upgradePriceDefault.size())) {
    // Table prices are taken as they are, without the continuousUpgrape surcharge or rounding.
    cost = static_cast<int>(upgradePriceDefault[static_cast<size_t>(index)]);
  } else {
    // Each upgrade bought at the top adds one more ratio share of the base, linearly: 1500 at
    // ratio 0.1 after two such purchases costs 1500 * 1.2 = 1800.
    cost = PriceOf(upgrapeCost * (upgrapeRatio * static_cast<float>(continuousUpgrape) + 1.0f));
  }
  // Nobody is at top + 1 yet, so this leaves PreUpgrapeCost alone.
  P::SetUpgrapeCost(top + 1, static_cast<float>(cost));
  return cost;
}

// Three stars at level 0 give 130 * 3 = 390; two stars past the list give 1 * 400 * 2 = 800.
float CashData::GetStarValue(int count) const {
  int level = P::Level();
  if (level >= 0 && level < static_cast<int>(staticStarValue.size())) {
    return sdk::Extension::RoundNumber(staticStarValue[static_cast<size_t>(level)] * static_cast<float>(count));
  }
  return sdk::Extension::RoundNumber(minBlockValue * baseStarValue * static_cast<float>(count));
}

// Fields are overwritten as they are read and checked only at the end, so after a throw this
// object holds the rejected values.
void CashData::FromJson(const nlohmann::json& json) {
  defaultArmPrices = engine::JsonValue(json, "defaultArmPrices", defaultArmPrices);
  rateIncome = engine::JsonValue(json, "rateIncome", rateIncome);
  upgradationRatio = engine::JsonValue(json, "upgradationRatio", upgradationRatio);
  staticStarValue = engine::JsonValue(json, "staticStarValue", staticStarValue);
  baseStarValue = engine::JsonValue(json, "baseStarValue", baseStarValue);
  upgradePriceDefault = engine::JsonValue(json, "upgradePriceDefault", upgradePriceDefault);
  minUpgrapeRatio = engine::JsonValue(json, "minUpgrapeRatio", minUpgrapeRatio);
  maxUpgrapeRatio = engine::JsonValue(json, "maxUpgrapeRatio", maxUpgrapeRatio);
  upgrapeMaxMinRatio = engine::JsonValue(json, "upgrapeMaxMinRatio", upgrapeMaxMinRatio);
  upgrapeCurrencyRemainRatio = engine::JsonValue(json, "upgrapeCurrencyRemainRatio", upgrapeCurrencyRemainRatio);
  blockQuantity = engine::JsonValue(json, "blockQuantity", blockQuantity);
  // Written as a negated comparison so that NaN is refused too; CalculateArmPrice divides by this
  // ratio.
  if (!(upgradationRatio > 0.0f)) throw std::invalid_argument("upgradationRatio must be above 0");
  // A cap ratio of at least 1 keeps upgrapeMaxCost from falling below upgrapeMinCost.
  if (minUpgrapeRatio < 0.0f || maxUpgrapeRatio < 0.0f || upgrapeMaxMinRatio < 1.0f) {
    throw std::invalid_argument("upgrade ratios must not be below 0, upgrapeMaxMinRatio not below 1");
  }
}

// Writes the same keys FromJson reads; the working values are left out because they are
// recomputed.
nlohmann::json CashData::ToJson() const {
  return {{"defaultArmPrices", defaultArmPrices},
          {"rateIncome", rateIncome},
          {"upgradationRatio", upgradationRatio},
          {"staticStarValue", staticStarValue},
          {"baseStarValue", baseStarValue},
          {"upgradePriceDefault", upgradePriceDefault},
          {"minUpgrapeRatio", minUpgrapeRatio},
          {"maxUpgrapeRatio", maxUpgrapeRatio},
          {"upgrapeMaxMinRatio", upgrapeMaxMinRatio},
          {"upgrapeCurrencyRemainRatio", upgrapeCurrencyRemainRatio},
          {"blockQuantity", blockQuantity}};
}

}  // namespace game
