/*
 * Converts banner and MREC slots to and from their names through two tables, using the enum's
 * number as the table index. Parsing gives no value for an unknown name.
 */
#include "sdk/ads/quorbel_positions.h"

#include <array>

namespace sdk {
namespace {

// The order must follow the enum's numbers; swapping entries changes both directions of the
// conversion.
constexpr std::array<const char*, 6> kBannerNames = {"Top", "Bot", "TopLeft", "TopRight", "BotLeft", "BotRight"};
constexpr std::array<const char*, 5> kMrecNames = {"Top", "Bot", "Center", "Left", "Right"};

template <size_t N>
std::string NameOf(const std::array<const char*, N>& names, int value) {
  // A number outside the table becomes its digits, so 7 gives "7", which the parsers do not accept
  // back.
  if (value >= 0 && value < static_cast<int>(N)) return names[static_cast<size_t>(value)];
  return std::to_string(value);
}

template <size_t N>
std::optional<int> IndexOf(const std::array<const char*, N>& names, std::string_view name) {
  // The match is exact and case-sensitive: "Center" gives 2, "center" gives nothing.
  for (size_t i = 0; i < N; ++i)
    if (name == names[i]) return static_cast<int>(i);
  return std::nullopt;
}

}  // namespace

std::string ToString(QuorbelBannerPosition position) { return NameOf(kBannerNames, static_cast<int>(position)); }
std::string ToString(QuorbelMRECPosition position) { return NameOf(kMrecNames, static_cast<int>(position)); }

std::optional<QuorbelBannerPosition> ParseQuorbelBannerPosition(std::string_view name) {
  if (auto index = IndexOf(kBannerNames, name)) return static_cast<QuorbelBannerPosition>(*index);
  return std::nullopt;
}

std::optional<QuorbelMRECPosition> ParseQuorbelMRECPosition(std::string_view name) {
  if (auto index = IndexOf(kMrecNames, name)) return static_cast<QuorbelMRECPosition>(*index);
  return std::nullopt;
}

}  // namespace sdk
