#pragma once
// How the level and the player's money turn into prices: the value of one
// brick, the price of the arm segments inside a level, the price ladder the
// four permanent upgrades share, and the money of star milestones. Read from
// assets/data/CashData.json; the built-in values are the shipped tuning.
//
// Prices are recomputed at fixed moments (level start, play start,
// purchases); what carries over between levels lives in the store
// (PreArmBaseCost, PreUpgrapeCost, PreBaseUpgrapeCost, "upgrape_cost_<n>").

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "sdk/services/utilities/singleton.h"

namespace game {

class CashData : public sdk::SingletonScriptableObject<CashData> {
 public:
  static const char* FileName() { return "CashData"; }
  static constexpr float UPGRADE_COST_BASE = 520.0f;

  // Money per brick in the current level, before the multiplier.
  float blockValue = 1.0f;
  float minBlockValue = 1.0f;
  // Bricks of the current level's picture.
  int blockQuantity = 2212;

  // Arm base price of the first levels, by level index.
  std::vector<float> defaultArmPrices;
  // Share of a level's income meant to go into arm segments.
  float rateIncome = 0.25f;
  // Growth of the arm price per segment bought in a level.
  float upgradationRatio = 1.25f;
  // Price of the first arm segment in the current level.
  float armBaseCost = 80.0f;
  // Candidates of the arm base price (working values of CalculateArmPrice).
  float minArmCostBaseIncome = 0.0f;
  float minArmCostBasePrevCost = 0.0f;
  float maxBaseArmCost = 0.0f;
  float calBaseArmCost = 0.0f;

  // Money of one star by level index; baseStarValue past the list.
  std::vector<float> staticStarValue;
  float baseStarValue = 400.0f;

  // Prices of the first upgrade levels, by level - 1 (level 1 is always 520).
  std::vector<float> upgradePriceDefault;
  // Growth ratio of the ladder for prices from 1000 on / below 1000.
  float minUpgrapeRatio = 0.1f;
  float maxUpgrapeRatio = 0.2f;
  // The ratio of the current computation.
  float upgrapeRatio = 0.0f;
  // Cap of a computed price relative to its floor.
  float upgrapeMaxMinRatio = 1.5f;
  // Share of the money the next price is aimed at.
  float upgrapeCurrencyRemainRatio = 0.5f;
  // Candidates of the next upgrade price (working values).
  float upgrapeMinCost = 0.0f;
  float upgrapeMaxCost = 0.0f;
  float upgrapeCalCost = 0.0f;
  // Base price of the next level nobody has reached; fixed for the level.
  float upgrapeCost = UPGRADE_COST_BASE;
  int maxUpgrape = 3;
  // Upgrades bought at the top of the ladder since the level started.
  int continuousUpgrape = 0;

  CashData();

  // Level start: the brick count and brick value of the stored level.
  void CalculateEssentialParam();
  void CalculateBlockValue();
  // Arm segments the current level's price formula counts on.
  int necessaryArmNumber() const;
  // The stored money.
  float currentCurrency() const;
  // Play start: the price of the level's first arm segment (stored as
  // PreArmBaseCost for the next level).
  void CalculateArmPrice();
  // Price of arm segment `armLevel` (0 for the first) in this level.
  int GetArmPrice(int armLevel) const;
  // Level start: the base price of the next level nobody has reached.
  void CalculateUpgrapeCost();
  // Price of upgrade level `level` on the shared ladder; a level above every
  // track's is priced now and recorded as the ladder's next price.
  int GetUpgrapeCost(int level);
  // Money of `count` stars in the stored level.
  float GetStarValue(int count) const;

  // Absent keys keep the built-in values; a value of the wrong kind or out
  // of range throws (the data-asset loader then keeps the built-in values).
  void FromJson(const nlohmann::json& json);
  nlohmann::json ToJson() const;

 private:
  void ChooseUpgrapeRatio(float referencePrice);
};

}  // namespace game
