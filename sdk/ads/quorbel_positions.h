#pragma once
// Screen slots of banners and MRECs. A slot's number is its index in a
// screen's banner or MREC list, and settings name slots by member name.

#include <optional>
#include <string>
#include <string_view>

namespace sdk {

enum class QuorbelBannerPosition { Top = 0, Bot = 1, TopLeft = 2, TopRight = 3, BotLeft = 4, BotRight = 5 };
enum class QuorbelMRECPosition { Top = 0, Bot = 1, Center = 2, Left = 3, Right = 4 };

// The member's name ("Bot"); the number's text for a value outside the enumeration.
std::string ToString(QuorbelBannerPosition position);
std::string ToString(QuorbelMRECPosition position);
// The member of that name; nothing for any other text.
std::optional<QuorbelBannerPosition> ParseQuorbelBannerPosition(std::string_view name);
std::optional<QuorbelMRECPosition> ParseQuorbelMRECPosition(std::string_view name);

}  // namespace sdk
