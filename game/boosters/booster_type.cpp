/*
 * Converts upgrade enums to their names and a name back to its BoosterType. The reverse lookup
 * calls ToString on each value, so the names are kept in one place.
 */
#include "game/boosters/booster_type.h"

#include <stdexcept>

namespace game {

std::string_view ToString(BoosterType type) {
  switch (type) {
    case BoosterType::Treadmill: return "Treadmill";
    case BoosterType::Multiplier: return "Multiplier";
    case BoosterType::Power: return "Power";
    case BoosterType::Size: return "Size";
    case BoosterType::Length: return "Length";
    case BoosterType::None: return "None";
    case BoosterType::All: return "All";
  }
  throw std::out_of_range("type");
}

std::string_view ToString(BoosterUpdateType type) {
  switch (type) {
    case BoosterUpdateType::CheckLevel: return "CheckLevel";
    case BoosterUpdateType::IncreaseLevel: return "IncreaseLevel";
    case BoosterUpdateType::ActiveTemp: return "ActiveTemp";
    case BoosterUpdateType::DeactiveTemp: return "DeactiveTemp";
  }
  throw std::out_of_range("type");
}

std::optional<BoosterType> BoosterTypeFromString(std::string_view name) {
  // Needs the values to run without gaps from 0 to All: "Size" is found at 3, and an unlisted
  // value in between would make ToString throw.
  for (int value = 0; value <= static_cast<int>(BoosterType::All); ++value) {
    if (ToString(static_cast<BoosterType>(value)) == name) return static_cast<BoosterType>(value);
  }
  return std::nullopt;
}

}  // namespace game
