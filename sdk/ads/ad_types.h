#pragma once
// The advertising vocabulary shared by the game, the ad policy and the network
// adapters. Positions and formats travel between the layers as member names
// ("Next", "UpgrapeSize", "interstitial"); ToString and ParseEnum convert.
//
//   auto position = InterstitialPositionFromName("Next");   // InterstitialPositionType::Next
//   std::string format = ToString(AdType::rewarded_video);  // "rewarded_video"

#include <optional>
#include <string>
#include <string_view>

#include "sdk/ads/ad_type.h"
#include "sdk/ads/quorbel_positions.h"

namespace sdk {

enum class InterstitialPositionType {
  None = 0, Setting = 1, Back = 2, Claim = 3, Play = 4, Go_Shop = 5, ReachStar = 6,
  Shop = 7, Next = 8, OK = 9, Rate = 10, StarPopup = 11,
};

enum class RewardedPositionType {
  None = 0, Upgrape = 1, GetBooster = 2, GetMultiplyDollar = 3, UpgrapeTreadmill = 4, UpgrapeMultiplier = 5,
  UpgrapePower = 6, UpgrapeSize = 7, GetBoosterSpeed = 8, GetBoosterX2 = 9, GetBoosterSize = 10,
  GetBoosterPower = 11, UpgrapeLength = 12, UnlockSkin = 13, RewardBox = 14, X2DailyReward = 15,
  TryItSkin = 16, KeepitSkin = 17, X2StarPopup = 18,
};

enum class AdScreenType { Default = 0, Main = 1, Shop = 2, Popup = 3, DailyReward = 4, Gameplay = 5 };
enum class BannerPositionType { Default = 0, Menu = 101, Gameplay = 102 };
enum class MediationType { MaxApplovin = 0, IronSource = 1, Admob = 2 };
enum class BannerShowMode { NONE = 0, BOT_ONLY = 1, TOP_ONLY = 2, DUAL = 3 };
enum class GettingConfigMethod { SERVER_QUORBEL = 0, REMOTE_CONFIG = 1, NONE = 2 };
enum class AdsNetworkIndexType { WATER_FALL = 0, RANDOM = 1 };
enum class FirstDelayType { None = 0, Stage = 1, Sec = 2 };

// Member names; a value outside its enumeration gives the number's text, as
// logs of a bad stored value should still read.
std::string ToString(AdType value);
std::string ToString(InterstitialPositionType value);
std::string ToString(RewardedPositionType value);
std::string ToString(AdScreenType value);
std::string ToString(BannerPositionType value);
std::string ToString(MediationType value);
std::string ToString(BannerShowMode value);
std::string ToString(GettingConfigMethod value);
std::string ToString(AdsNetworkIndexType value);
std::string ToString(FirstDelayType value);

// The member whose name is exactly `name`; nothing for any other text.
// Defined for every enumeration above and the two slot enumerations.
template <class E>
std::optional<E> ParseEnum(std::string_view name);

// Whether `value` is one of the enumeration's members.
template <class E>
bool IsDefined(E value);

// Positions by name as the policy receives them: an unknown name logs a
// warning and gives None.
InterstitialPositionType InterstitialPositionFromName(std::string_view name);
RewardedPositionType RewardedPositionFromName(std::string_view name);

}  // namespace sdk
