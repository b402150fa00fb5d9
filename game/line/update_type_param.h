#pragma once
// Reads the BoosterUpdateType an upgrade event carries.

#include <any>
#include <optional>

#include "game/boosters/booster_type.h"

namespace game {

// The event's BoosterUpdateType (also from a plain int); nothing when the
// parameter is empty or of another kind.
inline std::optional<BoosterUpdateType> UpdateTypeParam(const std::any& param) {
  if (const auto* type = std::any_cast<BoosterUpdateType>(&param)) return *type;
  if (const auto* value = std::any_cast<int>(&param)) {
    if (*value >= 0 && *value <= 3) return static_cast<BoosterUpdateType>(*value);
  }
  return std::nullopt;
}

}  // namespace game
