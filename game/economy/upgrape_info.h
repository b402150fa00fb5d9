#pragma once
// How upgrade levels turn into effects: the saw's size, the saw's power
// against the hardness of the level, the roller's speed and the income
// multiplier. Read from assets/data/UpgrapeInfo.json; the built-in values
// are the shipped tuning.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "sdk/services/utilities/singleton.h"

namespace game {

class UpgrapeInfo : public sdk::SingletonScriptableObject<UpgrapeInfo> {
 public:
  static const char* FileName() { return "UpgrapeInfo"; }

  // Saw-size steps in percent of the blade's size; the count caps the size
  // upgrade (its last level is additionalSize.size() - 1).
  std::vector<float> additionalSize;
  // Roller-speed steps in tenths of a world unit per second; the count caps
  // the speed upgrade.
  std::vector<float> additionalSpeed;
  // Saw power = basePower + powerStep * PowerLevel.
  float basePower = 1.0f;
  float powerStep = 0.12f;
  // Level hardness: every level adds hardnessStep, every hardnessPeriod-th
  // level adds hardnessStepEachPeriod instead.
  float baseHardness = 0.8f;
  float hardnessStep = 0.02f;
  float hardnessStepEachPeriod = 0.08f;
  int hardnessPeriod = 5;
  // Income multiplier = baseMultiplier + multiplierStep * MultiplierLevel.
  float baseMultiplier = 1.0f;
  float multiplierStep = 0.2f;
  // Greyed look of an unaffordable offer (a material asset name).
  std::string greyUIMat = "materials/ui_grey";
  // The last arm segment of a level is offered for a video while the money
  // is below price * lastArmThreshold.
  float lastArmThreshold = 1.0f;

  UpgrapeInfo();

  // 1 plus one hundredth of the size steps 0..level (level 0 already
  // includes the first step); levels past the table count every step.
  float GetCurrentSize(int level) const;
  // 1 plus one tenth of the speed steps 0..level, world units per second.
  float GetCurrentSpeed(int level) const;
  // Belt speed while the roller booster runs at roller level `level`: twice
  // the level's speed up to level 20, the top speed of the table above.
  float GetBoosterSpeed(int level) const;
  // Income multiplier of the stored MultiplierLevel.
  float GetCurrentMultiplier() const;
  // Saw power of the stored PowerLevel.
  float GetPowerParam() const;
  // Hardness of the stored Level.
  float GetHardnessParam() const;
  // The same two for a given level (the stored-level forms call these).
  float GetPowerParam(int powerLevel) const;
  float GetHardnessParam(int level) const;

  // Absent keys keep the built-in values; a value of the wrong kind or out
  // of range throws (the data-asset loader then keeps the built-in values).
  void FromJson(const nlohmann::json& json);
  nlohmann::json ToJson() const;
};

}  // namespace game
