#pragma once
// The two seven-day calendars of daily rewards (assets/data/DailyRewardData.json):
// the first week, played once, and the week that repeats for ever. Each
// entry gives a skin, money and/or boosters. The Unlock and Get flags live
// here in memory; the Get flags are also stored ("fisrt_week_get_reward",
// "week_get_reward") and read back when the asset loads.

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/boosters/booster_type.h"
#include "game/skins/skin_type.h"
#include "sdk/services/utilities/singleton.h"

namespace screens {

enum class DailyType { NormalDay = 0, LastDay = 1 };

struct DailyReward {
  game::SkinType Skin = game::SkinType::None;
  int IdSkin = 0;  // 0: no skin
  game::BoosterType Booster1 = game::BoosterType::None;
  game::BoosterType Booster2 = game::BoosterType::None;
  game::BoosterType AllBooster = game::BoosterType::None;  // All: one of each
  int amountBooster = 0;
  int Money = 0;
};

struct DailyData {
  DailyType DayType = DailyType::NormalDay;
  int DayNumber = 1;  // printed on the tile
  bool Unlock = false;
  bool Get = false;  // claimed
  screens::DailyReward DailyReward;
};

class DailyRewardData : public sdk::SingletonScriptableObject<DailyRewardData> {
 public:
  static const char* FileName() { return "DailyRewardData"; }
  static constexpr int kDays = 7;

  // True once the first week is finished (follows the stored CheckFirstWeekClaimed).
  bool isFirst = false;
  std::vector<DailyData> dataRewardFirstWeek;
  std::vector<DailyData> dataRewardWeek;

  // Built-in calendars (money and boosters) for a missing asset.
  DailyRewardData();
  // Reads both calendars; anything but seven entries each keeps the built-in ones.
  void FromJson(const nlohmann::json& json);

  // The calendar now running: the regular week once the first is finished.
  std::vector<DailyData>& CurrentWeek(bool firstWeekFinished);

  // Editor tools: a calendar back to its start (entry 0 unlocked), or every
  // entry claimed but the last one.
  void ResetWeekFirst();
  void ResetWeek();
  void ClaimAllWeekFirst();
  void ClaimAllWeek();

 protected:
  // Takes the stored claimed flags (once they were written) and writes them back.
  void OnCreate() override;
};

}  // namespace screens
