/*
 * Fills the two reward calendars and keeps their claimed flags in step with the player prefs. The
 * constructor puts in built-in weeks, FromJson swaps in both parsed weeks or neither, and OnCreate
 * lays the stored claimed flags over the calendars and writes the result back. FromJson has to
 * come before OnCreate, since it replaces the entries together with the flags in them. A freshly
 * built or reset week has entry 0 unlocked, so there is a place to start.
 */
#include "screens/daily/daily_reward_data.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_numbers.h"
#include "engine/core/log.h"
#include "game/state/playerprefs_manager.h"

namespace screens {

using game::BoosterType;
using game::PlayerprefsManager;

namespace {

BoosterType Booster(const nlohmann::json& json, const char* key) {
  std::string name = json.value(key, std::string("None"));
  if (auto type = game::BoosterTypeFromString(name)) return *type;
  engine::Log::Warning(std::string("daily: unknown booster \"") + name + "\"; no booster");
  return BoosterType::None;
}

std::vector<DailyData> ReadWeek(const nlohmann::json& json) {
  std::vector<DailyData> week;
  for (const auto& entry : json) {
    DailyData day;
    day.DayType = entry.value("DayType", std::string("NormalDay")) == "LastDay" ? DailyType::LastDay : DailyType::NormalDay;
    // The entry is not in the list yet, so size plus one is its own position: the third entry,
    // with two already read, defaults to day 3.
    day.DayNumber = engine::JsonValue(entry, "DayNumber", static_cast<int>(week.size()) + 1);
    const nlohmann::json reward = entry.value("DailyReward", nlohmann::json::object());
    std::string skin = reward.value("Skin", std::string("None"));
    day.DailyReward.Skin = game::SkinTypeFromString(skin).value_or(game::SkinType::None);
    day.DailyReward.IdSkin = std::max(0, engine::JsonValue(reward, "IdSkin", 0));
    day.DailyReward.Booster1 = Booster(reward, "Booster1");
    day.DailyReward.Booster2 = Booster(reward, "Booster2");
    day.DailyReward.AllBooster = Booster(reward, "AllBooster");
    day.DailyReward.amountBooster = std::max(0, engine::JsonValue(reward, "amountBooster", 0));
    day.DailyReward.Money = std::max(0, engine::JsonValue(reward, "Money", 0));
    week.push_back(day);
  }
  if (!week.empty()) week[0].Unlock = true;
  return week;
}

std::vector<bool> Claimed(const std::vector<DailyData>& week) {
  std::vector<bool> out;
  for (const auto& d : week) out.push_back(d.Get);
  return out;
}

// Skips an index that either list lacks. A claimed entry is also unlocked here, because only the
// claimed flags come from the prefs; an unclaimed one keeps the Unlock it had.
void TakeClaimed(std::vector<DailyData>& week, const std::vector<bool>& stored, size_t i) {
  if (i >= week.size() || i >= stored.size()) return;
  week[i].Get = stored[i];
  if (week[i].Get) week[i].Unlock = true;
}

void ResetList(std::vector<DailyData>& week) {
  for (auto& d : week) d.Unlock = d.Get = false;
  if (!week.empty()) week[0].Unlock = true;
}

// With a step of 500, day 1 gives 500 and day 7 gives 3500. Days 2, 4 and 6 add one booster, cast
// from 0, 1 and 2, so the result depends on the numbering of BoosterType.
std::vector<DailyData> BuiltInWeek(int moneyStep) {
  std::vector<DailyData> week;
  for (int i = 0; i < DailyRewardData::kDays; ++i) {
    DailyData d;
    d.DayNumber = i + 1;
    d.DayType = i == DailyRewardData::kDays - 1 ? DailyType::LastDay : DailyType::NormalDay;
    d.DailyReward.Money = moneyStep * (i + 1);
    if (i % 2 == 1) {
      d.DailyReward.Booster1 = static_cast<BoosterType>((i / 2) % 4);
      d.DailyReward.amountBooster = 1;
    }
    week.push_back(d);
  }
  week[0].Unlock = true;
  return week;
}

}  // namespace

DailyRewardData::DailyRewardData() : dataRewardFirstWeek(BuiltInWeek(500)), dataRewardWeek(BuiltInWeek(1000)) {}

void DailyRewardData::FromJson(const nlohmann::json& json) {
  auto first = ReadWeek(json.value("dataRewardFirstWeek", nlohmann::json::array()));
  auto week = ReadWeek(json.value("dataRewardWeek", nlohmann::json::array()));
  // A calendar absent from the JSON reads as an empty array and fails here. Both are parsed into
  // locals first, so one bad week leaves both members untouched instead of mixing two sources.
  if (static_cast<int>(first.size()) != kDays || static_cast<int>(week.size()) != kDays) {
    engine::Log::Error("daily: DailyRewardData needs seven days in each week; using the built-in calendars");
    return;
  }
  dataRewardFirstWeek = std::move(first);
  dataRewardWeek = std::move(week);
}

void DailyRewardData::OnCreate() {
  // The mark is set at the end of this method, so on a first run the stored lists are not read and
  // the flags of the fresh calendars are stored instead.
  if (PlayerprefsManager::SetDailyReward() == 1) {
    std::vector<bool> first = PlayerprefsManager::FirstWeekGetedReward();
    std::vector<bool> regular = PlayerprefsManager::WeekGetedReward();
    for (size_t i = 0; i < dataRewardFirstWeek.size(); ++i) {
      TakeClaimed(dataRewardFirstWeek, first, i);
      TakeClaimed(dataRewardWeek, regular, i);
    }
    isFirst = PlayerprefsManager::CheckFirstWeekClaimed();
  }
  PlayerprefsManager::SetFirstWeekGetedReward(Claimed(dataRewardFirstWeek));
  PlayerprefsManager::SetWeekGetedReward(Claimed(dataRewardWeek));
  PlayerprefsManager::SetSetDailyReward(1);
}

std::vector<DailyData>& DailyRewardData::CurrentWeek(bool firstWeekFinished) {
  return firstWeekFinished ? dataRewardWeek : dataRewardFirstWeek;
}

void DailyRewardData::ResetWeekFirst() { ResetList(dataRewardFirstWeek); }
void DailyRewardData::ResetWeek() { ResetList(dataRewardWeek); }

namespace {

// Leaves a single day to claim: with seven entries the first six are claimed, the last is unlocked
// but open, and the stored flags and day count of 6 match.
void ClaimAll(std::vector<DailyData>& week, bool first) {
  for (auto& d : week) d.Unlock = d.Get = true;
  std::vector<bool> claimed(week.size(), true);
  if (!claimed.empty()) claimed.back() = false;
  if (!week.empty()) week.back().Get = false;
  if (first) PlayerprefsManager::SetFirstWeekGetedReward(claimed);
  else PlayerprefsManager::SetWeekGetedReward(claimed);
  PlayerprefsManager::SetAmountDayClaim(DailyRewardData::kDays - 1);
}

}  // namespace

void DailyRewardData::ClaimAllWeekFirst() { ClaimAll(dataRewardFirstWeek, true); }

void DailyRewardData::ClaimAllWeek() {
  ClaimAll(dataRewardWeek, false);
  isFirst = true;
}

}  // namespace screens
