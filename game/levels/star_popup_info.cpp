/*
 * Converts a star milestone's reward to and from JSON, with the booster and the star bonus written
 * as names instead of numbers. Reordering the enumerators therefore leaves stored data readable,
 * while renaming one breaks it.
 */
#include "game/levels/star_popup_info.h"
#include "engine/core/json_numbers.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

std::string_view ToString(StarBonus bonus) {
  switch (bonus) {
    case StarBonus::OneStar: return "OneStar";
    case StarBonus::TwoStar: return "TwoStar";
  }
  // Reached only by a value outside the enumerators, such as 2 cast to StarBonus.
  throw std::out_of_range("bonus");
}

StarPopupInfo StarPopupInfo::FromJson(const nlohmann::json& json) {
  StarPopupInfo info;
  info.isContainReward = engine::JsonValue(json, "isContainReward", info.isContainReward);
  info.IdSkinBucket = engine::JsonValue(json, "IdSkinBucket", info.IdSkinBucket);
  info.IdSkinCrusher = engine::JsonValue(json, "IdSkinCrusher", info.IdSkinCrusher);
  if (json.contains("Booster")) {
    auto name = json.at("Booster").get<std::string>();
    auto type = BoosterTypeFromString(name);
    if (!type) throw std::invalid_argument("unknown booster \"" + name + "\"");
    info.Booster = *type;
  }
  // Not range-checked: 0 and negative amounts are valid input and select the money reward.
  info.amount = engine::JsonValue(json, "amount", info.amount);
  if (json.contains("starBonus")) {
    auto name = json.at("starBonus").get<std::string>();
    // These names must match the ones ToString returns, or a saved reward could not be loaded
    // again; a new bonus needs a case there and a branch here.
    if (name == "OneStar") {
      info.starBonus = StarBonus::OneStar;
    } else if (name == "TwoStar") {
      info.starBonus = StarBonus::TwoStar;
    } else {
      throw std::invalid_argument("unknown star bonus \"" + name + "\"");
    }
  }
  return info;
}

nlohmann::json StarPopupInfo::ToJson() const {
  return {{"isContainReward", isContainReward},
          {"IdSkinBucket", IdSkinBucket},
          {"IdSkinCrusher", IdSkinCrusher},
          {"Booster", ToString(Booster)},
          {"amount", amount},
          {"starBonus", ToString(starBonus)}};
}

}  // namespace game
