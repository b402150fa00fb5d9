#include "game/economy/upgrape_info.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/json_numbers.h"
#include "game/state/playerprefs_manager.h"

namespace game {
namespace {

// Up to this roller level the roller booster doubles the belt's speed.
constexpr int kBoosterDoublingLevel = 20;

// Sum of the steps 0..level, each step counted once; levels past the table
// count every step, a negative level none.
float SumThrough(const std::vector<float>& steps, int level) {
  float sum = 0.0f;
  int last = std::min(level, static_cast<int>(steps.size()) - 1);
  for (int i = 0; i <= last; ++i) sum += steps[static_cast<size_t>(i)];
  return sum;
}

std::vector<float> Steps(std::initializer_list<std::pair<int, float>> runs) {
  std::vector<float> steps;
  for (auto [count, value] : runs) steps.insert(steps.end(), static_cast<size_t>(count), value);
  return steps;
}

}  // namespace

UpgrapeInfo::UpgrapeInfo()
    // Big steps first so the first purchases are plainly felt; the blade
    // ends at a little over twice its size.
    : additionalSize(Steps({{1, 0.0f}, {5, 10.0f}, {5, 7.0f}, {10, 4.0f}, {10, 3.0f}, {9, 2.0f}})),
      // 1 unit/s at level 0, 2 at level 20 (where the booster's doubling
      // stops), 3.9 at the top, which the booster gives from level 21 on.
      additionalSpeed(Steps({{1, 0.0f}, {20, 0.5f}, {19, 1.0f}})) {}

float UpgrapeInfo::GetCurrentSize(int level) const { return 1.0f + 0.01f * SumThrough(additionalSize, level); }

float UpgrapeInfo::GetCurrentSpeed(int level) const { return 1.0f + 0.1f * SumThrough(additionalSpeed, level); }

float UpgrapeInfo::GetBoosterSpeed(int level) const {
  if (level <= kBoosterDoublingLevel) return 2.0f * GetCurrentSpeed(level);
  return GetCurrentSpeed(static_cast<int>(additionalSpeed.size()) - 1);
}

float UpgrapeInfo::GetCurrentMultiplier() const {
  return baseMultiplier + multiplierStep * static_cast<float>(PlayerprefsManager::MultiplierLevel());
}

float UpgrapeInfo::GetPowerParam() const { return GetPowerParam(PlayerprefsManager::PowerLevel()); }

float UpgrapeInfo::GetHardnessParam() const { return GetHardnessParam(PlayerprefsManager::Level()); }

float UpgrapeInfo::GetPowerParam(int powerLevel) const {
  return basePower + powerStep * static_cast<float>(powerLevel);
}

float UpgrapeInfo::GetHardnessParam(int level) const {
  // Levels count from 0 and the period from 1: with a period of 5 the
  // period step first applies at level 4.
  int periods = hardnessPeriod > 0 ? (level + 1) / hardnessPeriod : 0;
  return baseHardness + hardnessStepEachPeriod * static_cast<float>(periods) +
         hardnessStep * static_cast<float>(level - periods);
}

void UpgrapeInfo::FromJson(const nlohmann::json& json) {
  additionalSize = engine::JsonValue(json, "additionalSize", additionalSize);
  additionalSpeed = engine::JsonValue(json, "additionalSpeed", additionalSpeed);
  basePower = engine::JsonValue(json, "basePower", basePower);
  powerStep = engine::JsonValue(json, "powerStep", powerStep);
  baseHardness = engine::JsonValue(json, "baseHardness", baseHardness);
  hardnessStep = engine::JsonValue(json, "hardnessStep", hardnessStep);
  hardnessStepEachPeriod = engine::JsonValue(json, "hardnessStepEachPeriod", hardnessStepEachPeriod);
  hardnessPeriod = engine::JsonValue(json, "hardnessPeriod", hardnessPeriod);
  baseMultiplier = engine::JsonValue(json, "baseMultiplier", baseMultiplier);
  multiplierStep = engine::JsonValue(json, "multiplierStep", multiplierStep);
  greyUIMat = engine::JsonValue(json, "greyUIMat", greyUIMat);
  lastArmThreshold = engine::JsonValue(json, "lastArmThreshold", lastArmThreshold);
  if (hardnessPeriod <= 0) throw std::invalid_argument("hardnessPeriod must be above 0");
}

nlohmann::json UpgrapeInfo::ToJson() const {
  return {{"additionalSize", additionalSize},
          {"additionalSpeed", additionalSpeed},
          {"basePower", basePower},
          {"powerStep", powerStep},
          {"baseHardness", baseHardness},
          {"hardnessStep", hardnessStep},
          {"hardnessStepEachPeriod", hardnessStepEachPeriod},
          {"hardnessPeriod", hardnessPeriod},
          {"baseMultiplier", baseMultiplier},
          {"multiplierStep", multiplierStep},
          {"greyUIMat", greyUIMat},
          {"lastArmThreshold", lastArmThreshold}};
}

}  // namespace game
