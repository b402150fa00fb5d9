#pragma once
// The reward behind one star milestone of a level, as the star popup hands it
// out: a skin, a booster stock or the money of one star.

#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "game/boosters/booster_type.h"

namespace game {

enum class StarBonus { OneStar = 0, TwoStar = 1 };

// "OneStar" or "TwoStar"; throws std::out_of_range for another value.
std::string_view ToString(StarBonus bonus);

struct StarPopupInfo {
  bool isContainReward = false;
  // Skin ids of 1 or more offer that skin while it is not owned; 0 offers none.
  int IdSkinBucket = 0;
  int IdSkinCrusher = 0;
  BoosterType Booster = BoosterType::Treadmill;
  // Boosters granted; 0 or less means the money of one star instead.
  int amount = 0;
  StarBonus starBonus = StarBonus::OneStar;

  // Absent keys keep the defaults above; a value of the wrong kind throws.
  static StarPopupInfo FromJson(const nlohmann::json& json);
  nlohmann::json ToJson() const;

  friend bool operator==(const StarPopupInfo&, const StarPopupInfo&) = default;
};

}  // namespace game
