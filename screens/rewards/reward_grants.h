#pragma once
// What every reward screen hands out, in one place: booster counts, money,
// the reward-video count of the reward box, and the answers to a video that
// could not be shown. Everything is booked in the store first; effects only
// animate what is already there.

#include <string>

#include "game/boosters/booster_type.h"
#include "sdk/ads/ad_types.h"

namespace screens {

class RewardGrants {
 public:
  static constexpr const char* kAdsNotAvailable = "Ads not available";

  // Adds `amount` to the stored count of booster `type` (Treadmill, Multiplier,
  // Power, Size; All adds to the four); other types add nothing.
  static void AddBooster(game::BoosterType type, int amount);
  // The coin burst that shows money arriving (the daily calendar's, the reward box's).
  enum class MoneyEffect { Daily, Reward };
  // Adds `amount` to the stored money, then the coin burst flies and the
  // money labels catch up when its 25th coin arrives (at once without a burst).
  static void AddMoney(float amount, MoneyEffect effect);
  // One more rewarded video toward the reward box (storing it posts ChangeAmountVideo).
  static void CountRewardVideo();
  // The one-second notice "Ads not available".
  static void ShowAdsNotAvailable();
  // Tells the ad policy which screen is in front.
  static void ShowAdScreen(sdk::AdScreenType type);
};

}  // namespace screens
