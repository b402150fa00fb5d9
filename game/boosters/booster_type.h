#pragma once
// The vocabulary of upgrades: which upgrade a booster or an upgrade event is
// about, and what the event asks for.

#include <optional>
#include <string_view>

namespace game {

enum class BoosterType { Treadmill = 0, Multiplier = 1, Power = 2, Size = 3, Length = 4, None = 5, All = 6 };

enum class BoosterUpdateType { CheckLevel = 0, IncreaseLevel = 1, ActiveTemp = 2, DeactiveTemp = 3 };

// The member's name ("Treadmill", …); throws std::out_of_range for a value
// outside the enumeration.
std::string_view ToString(BoosterType type);
std::string_view ToString(BoosterUpdateType type);

// The member named `name`; nothing for a name that is not one.
std::optional<BoosterType> BoosterTypeFromString(std::string_view name);

}  // namespace game
