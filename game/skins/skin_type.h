#pragma once
// The skin vocabulary shared by rewards, the shop and the try-out offers:
// which machine a skin dresses and how a skin is unlocked.

#include <optional>
#include <string_view>

namespace game {

enum class SkinType { Crusher = 0, Bucket = 1, None = 2 };

// None: free; Video: one rewarded video in the shop; Level: unlocked once the
// stored level reaches the skin's amount; Daily: handed out by the daily calendar.
enum class MethodUnlock { None = 0, Video = 1, Level = 2, Daily = 3 };

// The member's name; throws std::out_of_range for a value outside the enumeration.
std::string_view ToString(SkinType type);
std::string_view ToString(MethodUnlock method);
// The member named `name`; nothing for any other text.
std::optional<SkinType> SkinTypeFromString(std::string_view name);
std::optional<MethodUnlock> MethodUnlockFromString(std::string_view name);

}  // namespace game
