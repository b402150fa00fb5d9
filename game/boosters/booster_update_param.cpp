/*
 * Reads an event's update type, trying the enum first and then an int: 3 gives DeactiveTemp, while
 * 4 or -1 gives nothing.
 */
#include "game/boosters/booster_update_param.h"

namespace game {

std::optional<BoosterUpdateType> UpdateTypeOf(const EventParam& param) {
  if (const auto* type = std::any_cast<BoosterUpdateType>(&param)) return *type;
  if (const auto* value = std::any_cast<int>(&param)) {
    if (*value >= 0 && *value <= static_cast<int>(BoosterUpdateType::DeactiveTemp)) {
      return static_cast<BoosterUpdateType>(*value);
    }
  }
  return std::nullopt;
}

}  // namespace game
