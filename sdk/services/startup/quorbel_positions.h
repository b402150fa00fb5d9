#pragma once
// Screen positions of banners and MRECs, as the build's settings name them.

#include <optional>
#include <string_view>

namespace sdk {

enum class QuorbelBannerPosition { Top = 0, Bot = 1, TopLeft = 2, TopRight = 3, BotLeft = 4, BotRight = 5 };
enum class QuorbelMRECPosition { Top = 0, Bot = 1, Center = 2, Left = 3, Right = 4 };

const char* ToString(QuorbelBannerPosition position);
const char* ToString(QuorbelMRECPosition position);
// The member of that name ("Bot"); nothing for any other text.
std::optional<QuorbelBannerPosition> ParseQuorbelBannerPosition(std::string_view name);
std::optional<QuorbelMRECPosition> ParseQuorbelMRECPosition(std::string_view name);

}  // namespace sdk
