/*
 * Derives both star rewards from the level number alone, so a level gives the same rewards each
 * time.
 */
#include "game/pictures/star_rewards.h"

#include <algorithm>

namespace game {

std::vector<StarPopupInfo> DefaultStarRewards(int level) {
  static constexpr BoosterType kFirstStar[] = {BoosterType::Multiplier, BoosterType::Treadmill, BoosterType::Power,
                                               BoosterType::Size};
  static constexpr BoosterType kSecondStar[] = {BoosterType::Size, BoosterType::Power, BoosterType::Multiplier,
                                                BoosterType::Treadmill};
  StarPopupInfo first;
  first.isContainReward = true;
  first.starBonus = StarBonus::OneStar;
  if (level % 2 == 0) {
    first.amount = 0;
  } else {
    // Only odd levels get here, so levels 1, 3, 5 and 7 take entries 0 to 3.
    first.Booster = kFirstStar[(level / 2) % 4];
    first.amount = 1;
  }

  StarPopupInfo second;
  second.isContainReward = true;
  second.starBonus = StarBonus::TwoStar;
  second.Booster = kSecondStar[level % 4];
  // Capped at 3: level 15 gives 1, level 16 gives 2, level 32 onwards 3.
  second.amount = std::min(3, 1 + level / 16);
  return {first, second};
}

}  // namespace game
