#pragma once
// Reading the BoosterUpdateType an upgrade event carries.

#include <optional>

#include "game/boosters/booster_type.h"
#include "game/events/event_callback.h"

namespace game {

// The update type in `param` (a BoosterUpdateType, or its int value);
// nothing for an empty parameter or one of another kind.
std::optional<BoosterUpdateType> UpdateTypeOf(const EventParam& param);

}  // namespace game
