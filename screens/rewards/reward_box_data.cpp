/*
 * Rebuilds the list of reward boxes from JSON, filling in defaults for missing fields and keeping
 * the boxes in file order.
 */
#include "screens/rewards/reward_box_data.h"

#include <algorithm>

#include "engine/core/json_numbers.h"
#include "engine/core/log.h"

namespace screens {

void RewardBoxData::FromJson(const nlohmann::json& json) {
  // Cleared before the checks, so unusable data leaves an empty list, not the old boxes.
  rewardBoxData.clear();
  // Accepts an object wrapping the list or the bare list itself.
  const nlohmann::json& boxes = json.contains("rewardBoxData") ? json["rewardBoxData"] : json;
  if (!boxes.is_array()) {
    engine::Log::Error("rewards: RewardBoxData holds no list of boxes");
    return;
  }
  for (const auto& box : boxes) {
    if (!box.is_object()) {
      engine::Log::Warning("rewards: a reward box that is not an object is skipped");
      continue;
    }
    RewardData data;
    // A box needs at least one video: 0 or -3 in the data becomes 1.
    data.numberAds = std::max(1, engine::JsonValue(box, "numberAds", 1));
    for (const auto& entry : box.value("lstRewardData", nlohmann::json::array())) {
      if (!entry.is_object()) continue;
      ListBoosterReward reward;
      reward.IdSkinBucket = engine::JsonValue(entry, "IdSkinBucket", 0);
      reward.IdSkinCrusher = engine::JsonValue(entry, "IdSkinCrusher", 0);
      // A missing or unknown type name becomes None, and the entry is still kept for its skins or
      // money.
      reward.type = game::BoosterTypeFromString(entry.value("type", std::string("None"))).value_or(game::BoosterType::None);
      reward.amountBooster = engine::JsonValue(entry, "amountBooster", 0);
      reward.MoneyRewardBox = engine::JsonValue(entry, "MoneyRewardBox", 0);
      data.lstRewardData.push_back(reward);
    }
    rewardBoxData.push_back(std::move(data));
  }
}

}  // namespace screens
