/*
 * Holds each booster kind's icon path and the durations of the timed boosters, and converts them
 * to and from JSON. The constructor fills the icon map, so an object is usable before FromJson
 * overrides part of it.
 */
#include "game/boosters/booster_info.h"
#include "engine/core/json_numbers.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace game {

BoosterInfo::BoosterInfo()
    : boosterIcon{{BoosterType::Treadmill, "ui/icons/rocket.png"},
                  {BoosterType::Multiplier, "ui/icons/money_bag.png"},
                  {BoosterType::Power, "ui/icons/muscle.png"},
                  {BoosterType::Size, "ui/icons/saw.png"},
                  {BoosterType::Length, "ui/icons/ruler.png"}} {}

std::string BoosterInfo::IconOf(BoosterType type) const {
  auto it = boosterIcon.find(type);
  return it == boosterIcon.end() ? std::string() : it->second;
}

// A boosterIcon object replaces the whole map, not single entries: if it lists just one kind,
// IconOf then returns an empty string for the others.
void BoosterInfo::FromJson(const nlohmann::json& json) {
  if (json.contains("boosterIcon")) {
    // Collected aside, so an unknown name or a non-string path throws before the current icons are
    // touched.
    std::map<BoosterType, std::string> icons;
    for (const auto& [name, path] : json.at("boosterIcon").items()) {
      std::optional<BoosterType> type = BoosterTypeFromString(name);
      if (!type) throw std::invalid_argument("unknown booster kind \"" + name + "\"");
      icons[*type] = path.get<std::string>();
    }
    boosterIcon = std::move(icons);
  }
  tempSizeTime = engine::JsonValue(json, "tempSizeTime", tempSizeTime);
  tempPowerTime = engine::JsonValue(json, "tempPowerTime", tempPowerTime);
  tempSpeedTime = engine::JsonValue(json, "tempSpeedTime", tempSpeedTime);
  tempMultiphierTime = engine::JsonValue(json, "tempMultiphierTime", tempMultiphierTime);
  // Zero passes; only values below it are refused.
  if (tempSizeTime < 0 || tempPowerTime < 0 || tempSpeedTime < 0 || tempMultiphierTime < 0) {
    throw std::invalid_argument("booster durations must not be negative");
  }
}

nlohmann::json BoosterInfo::ToJson() const {
  // Starts as an object, so an empty icon map is written as {} rather than null.
  nlohmann::json icons = nlohmann::json::object();
  for (const auto& [type, path] : boosterIcon) icons[std::string(ToString(type))] = path;
  return {{"boosterIcon", icons},
          {"tempSizeTime", tempSizeTime},
          {"tempPowerTime", tempPowerTime},
          {"tempSpeedTime", tempSpeedTime},
          {"tempMultiphierTime", tempMultiphierTime}};
}

}  // namespace game
