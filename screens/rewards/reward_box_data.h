#pragma once
// The sequence of reward boxes (assets/data/RewardBoxData.json): each box
// opens after a number of rewarded videos and gives everything in it.

#include <nlohmann/json.hpp>
#include <vector>

#include "game/boosters/booster_type.h"
#include "sdk/services/utilities/singleton.h"

namespace screens {

// One reward in a box; it gives the first that applies of: bucket skin,
// crusher skin, boosters, money.
struct ListBoosterReward {
  int IdSkinBucket = 0;
  int IdSkinCrusher = 0;
  game::BoosterType type = game::BoosterType::None;
  int amountBooster = 0;
  int MoneyRewardBox = 0;
};

// One box.
struct RewardData {
  // Rewarded videos it takes to fill the box.
  int numberAds = 1;
  std::vector<ListBoosterReward> lstRewardData;
};

class RewardBoxData : public sdk::SingletonScriptableObject<RewardBoxData> {
 public:
  static const char* FileName() { return "RewardBoxData"; }

  std::vector<RewardData> rewardBoxData;

  int Count() const { return int(rewardBoxData.size()); }
  // Reads the boxes; entries that are not objects are skipped with a log line.
  void FromJson(const nlohmann::json& json);
};

}  // namespace screens
