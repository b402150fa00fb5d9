#pragma once
// What the booster UI and the booster controller know about each kind: its
// icon and how long a timed booster lasts. Read from
// assets/data/BoosterInfo.json; the built-in values are the shipped ones.

#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/boosters/booster_type.h"
#include "sdk/services/utilities/singleton.h"

namespace game {

class BoosterInfo : public sdk::SingletonScriptableObject<BoosterInfo> {
 public:
  static const char* FileName() { return "BoosterInfo"; }

  // Icon of each kind: a PNG under the assets folder.
  std::map<BoosterType, std::string> boosterIcon;
  // Seconds each timed booster lasts (the camera's focus comes on top).
  float tempSizeTime = 20.0f;
  float tempPowerTime = 15.0f;
  float tempSpeedTime = 45.0f;
  float tempMultiphierTime = 45.0f;

  BoosterInfo();

  // The kind's icon path; empty for a kind without one.
  std::string IconOf(BoosterType type) const;

  // Absent keys keep the built-in values; an unknown kind, a value of the
  // wrong kind or a negative duration throws (the data-asset loader then
  // keeps the built-in values).
  void FromJson(const nlohmann::json& json);
  nlohmann::json ToJson() const;
};

}  // namespace game
