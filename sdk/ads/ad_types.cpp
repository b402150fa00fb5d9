/*
 * Keeps one table of number and name pairs per advertising enumeration and answers name, parse and
 * membership questions by walking it. A macro builds each table as a specialization of Members,
 * which the shared templates pick by enumeration type. A second macro instantiates the public
 * templates for other source files. The two position lookups add a logged fallback to None.
 */
#include "sdk/ads/ad_types.h"

#include <span>
#include <utility>

#include "engine/core/log.h"

namespace sdk {
namespace {

using Member = std::pair<int, const char*>;

// Declared without a body, so using an enumeration that has no table fails to compile instead of
// giving an empty result.
template <class E>
struct Members;

// The variadic parameter is needed because the commas inside the braced pairs would otherwise
// split them into separate macro arguments. kMembers is static, so the returned span stays valid
// after All() ends.
#define BRICKMILL_MEMBERS(Enum, ...)                          \
  template <>                                                 \
  struct Members<Enum> {                                      \
    static std::span<const Member> All() {                    \
      static constexpr Member kMembers[] = {__VA_ARGS__};     \
      return kMembers;                                        \
    }                                                         \
  };

// Numbers and names are typed by hand and have to match the enumerators in the header; the
// compiler does not compare them. The names are matched letter for letter by ParseEnum, so
// respelling one changes which stored texts are accepted. AdType's names also appear in AdTypeName
// and need to stay equal there.
BRICKMILL_MEMBERS(AdType, {0, "rewarded_video"}, {1, "interstitial"}, {2, "banner"}, {3, "native"},
                  {4, "app_open"}, {5, "mrec"})
BRICKMILL_MEMBERS(InterstitialPositionType, {0, "None"}, {1, "Setting"}, {2, "Back"}, {3, "Claim"}, {4, "Play"},
                  {5, "Go_Shop"}, {6, "ReachStar"}, {7, "Shop"}, {8, "Next"}, {9, "OK"}, {10, "Rate"},
                  {11, "StarPopup"})
BRICKMILL_MEMBERS(RewardedPositionType, {0, "None"}, {1, "Upgrape"}, {2, "GetBooster"}, {3, "GetMultiplyDollar"},
                  {4, "UpgrapeTreadmill"}, {5, "UpgrapeMultiplier"}, {6, "UpgrapePower"}, {7, "UpgrapeSize"},
                  {8, "GetBoosterSpeed"}, {9, "GetBoosterX2"}, {10, "GetBoosterSize"}, {11, "GetBoosterPower"},
                  {12, "UpgrapeLength"}, {13, "UnlockSkin"}, {14, "RewardBox"}, {15, "X2DailyReward"},
                  {16, "TryItSkin"}, {17, "KeepitSkin"}, {18, "X2StarPopup"})
BRICKMILL_MEMBERS(AdScreenType, {0, "Default"}, {1, "Main"}, {2, "Shop"}, {3, "Popup"}, {4, "DailyReward"},
                  {5, "Gameplay"})
BRICKMILL_MEMBERS(BannerPositionType, {0, "Default"}, {101, "Menu"}, {102, "Gameplay"})
BRICKMILL_MEMBERS(MediationType, {0, "MaxApplovin"}, {1, "IronSource"}, {2, "Admob"})
BRICKMILL_MEMBERS(BannerShowMode, {0, "NONE"}, {1, "BOT_ONLY"}, {2, "TOP_ONLY"}, {3, "DUAL"})
BRICKMILL_MEMBERS(GettingConfigMethod, {0, "SERVER_QUORBEL"}, {1, "REMOTE_CONFIG"}, {2, "NONE"})
BRICKMILL_MEMBERS(AdsNetworkIndexType, {0, "WATER_FALL"}, {1, "RANDOM"})
BRICKMILL_MEMBERS(FirstDelayType, {0, "None"}, {1, "Stage"}, {2, "Sec"})
BRICKMILL_MEMBERS(QuorbelBannerPosition, {0, "Top"}, {1, "Bot"}, {2, "TopLeft"}, {3, "TopRight"}, {4, "BotLeft"},
                  {5, "BotRight"})
BRICKMILL_MEMBERS(QuorbelMRECPosition, {0, "Top"}, {1, "Bot"}, {2, "Center"}, {3, "Left"}, {4, "Right"})

#undef BRICKMILL_MEMBERS

template <class E>
std::string NameOf(E value) {
  // InterstitialPositionType::Next is 8 and gives "Next"; a stored 42 matches no row and gives
  // "42".
  int number = static_cast<int>(value);
  for (const auto& [v, name] : Members<E>::All())
    if (v == number) return name;
  return std::to_string(number);
}

}  // namespace

std::string ToString(AdType value) { return NameOf(value); }
std::string ToString(InterstitialPositionType value) { return NameOf(value); }
std::string ToString(RewardedPositionType value) { return NameOf(value); }
std::string ToString(AdScreenType value) { return NameOf(value); }
std::string ToString(BannerPositionType value) { return NameOf(value); }
std::string ToString(MediationType value) { return NameOf(value); }
std::string ToString(BannerShowMode value) { return NameOf(value); }
std::string ToString(GettingConfigMethod value) { return NameOf(value); }
std::string ToString(AdsNetworkIndexType value) { return NameOf(value); }
std::string ToString(FirstDelayType value) { return NameOf(value); }

// The comparison is case-sensitive and takes names only: "Next" is found, while "next" and "8"
// give nothing.
template <class E>
std::optional<E> ParseEnum(std::string_view name) {
  for (const auto& [v, member] : Members<E>::All())
    if (name == member) return static_cast<E>(v);
  return std::nullopt;
}

// Walks the table instead of testing a range because values can have gaps: BannerPositionType has
// 0, 101 and 102, so 1 is not defined.
template <class E>
bool IsDefined(E value) {
  for (const auto& member : Members<E>::All())
    if (member.first == static_cast<int>(value)) return true;
  return false;
}

// The template bodies live in this source file, so other files can link only against the
// instantiations listed below. A new enumeration needs a line here as well as its table.
#define BRICKMILL_INSTANTIATE(Enum)                                   \
  template std::optional<Enum> ParseEnum<Enum>(std::string_view name); \
  template bool IsDefined<Enum>(Enum value);

BRICKMILL_INSTANTIATE(AdType)
BRICKMILL_INSTANTIATE(InterstitialPositionType)
BRICKMILL_INSTANTIATE(RewardedPositionType)
BRICKMILL_INSTANTIATE(AdScreenType)
BRICKMILL_INSTANTIATE(BannerPositionType)
BRICKMILL_INSTANTIATE(MediationType)
BRICKMILL_INSTANTIATE(BannerShowMode)
BRICKMILL_INSTANTIATE(GettingConfigMethod)
BRICKMILL_INSTANTIATE(AdsNetworkIndexType)
BRICKMILL_INSTANTIATE(FirstDelayType)
BRICKMILL_INSTANTIATE(QuorbelBannerPosition)
BRICKMILL_INSTANTIATE(QuorbelMRECPosition)

#undef BRICKMILL_INSTANTIATE

InterstitialPositionType InterstitialPositionFromName(std::string_view name) {
  // The text "None" is a real member and returns here without a warning, so only unknown names are
  // logged.
  if (auto position = ParseEnum<InterstitialPositionType>(name)) return *position;
  engine::Log::Warning("ads: unknown interstitial position \"" + std::string(name) + "\", taken as None");
  return InterstitialPositionType::None;
}

RewardedPositionType RewardedPositionFromName(std::string_view name) {
  if (auto position = ParseEnum<RewardedPositionType>(name)) return *position;
  engine::Log::Warning("ads: unknown rewarded position \"" + std::string(name) + "\", taken as None");
  return RewardedPositionType::None;
}

}  // namespace sdk
