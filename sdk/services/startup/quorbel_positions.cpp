/*
 * Converts the two position enums to text and back through name tables indexed by enum value, so
 * each table must keep the order and length of its enum.
 */
#include "sdk/services/startup/quorbel_positions.h"

#include <array>
#include <stdexcept>

namespace sdk {
namespace {

constexpr std::array<const char*, 6> kBannerNames = {"Top", "Bot", "TopLeft", "TopRight", "BotLeft", "BotRight"};
constexpr std::array<const char*, 5> kMrecNames = {"Top", "Bot", "Center", "Left", "Right"};

}  // namespace

const char* ToString(QuorbelBannerPosition position) {
  // A negative value becomes a huge size_t here, so the single upper-bound check rejects it too.
  auto index = static_cast<size_t>(position);
  if (index >= kBannerNames.size()) throw std::out_of_range("QuorbelBannerPosition");
  return kBannerNames[index];
}

const char* ToString(QuorbelMRECPosition position) {
  auto index = static_cast<size_t>(position);
  if (index >= kMrecNames.size()) throw std::out_of_range("QuorbelMRECPosition");
  return kMrecNames[index];
}

std::optional<QuorbelBannerPosition> ParseQuorbelBannerPosition(std::string_view name) {
  // Matching is exact and case-sensitive: "BotLeft" stops at index 4, while "bot" runs through the
  // table and yields nullopt.
  for (size_t i = 0; i < kBannerNames.size(); ++i)
    if (name == kBannerNames[i]) return static_cast<QuorbelBannerPosition>(i);
  return std::nullopt;
}

std::optional<QuorbelMRECPosition> ParseQuorbelMRECPosition(std::string_view name) {
  for (size_t i = 0; i < kMrecNames.size(); ++i)
    if (name == kMrecNames[i]) return static_cast<QuorbelMRECPosition>(i);
  return std::nullopt;
}

}  // namespace sdk
