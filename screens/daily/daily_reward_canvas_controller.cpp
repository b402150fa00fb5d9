#include "screens/daily/daily_reward_canvas_controller.h"

#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/clock.h"
#include "engine/ui/ui_image.h"
#include "game/skins/skin_data.h"
#include "game/state/playerprefs_manager.h"
#include "screens/daily/day_reward.h"
#include "screens/menu/main_canvas_controller.h"
#include "screens/registry/static_canvas_controller.h"
#include "screens/rewards/reward_grants.h"
#include "screens/skins/unlock_controller.h"
#include "sdk/ads/ads_controller.h"

namespace screens {

using game::BoosterType;
using game::PlayerprefsManager;
using game::SkinType;

namespace {

constexpr int kLast = DailyRewardData::kDays - 1;

MainCanvasController* Menu() {
  StaticCanvasController* registry = StaticCanvasController::Instance();
  return registry ? registry->mainCanvasController : nullptr;
}

// A stored short date read back and written again; nothing when it is not a date.
std::optional<std::string> Normalised(const std::string& day) {
  // Both sides of the day comparison pass through here, so it depends on the date and not on how
  // the stored text was spelled.
  auto parsed = engine::DateTime::ParseInvariant(day);
  if (!parsed) return std::nullopt;
  return parsed->ToShortDateString();
}

// Grows a short list with false and leaves longer ones alone. SetGetedPlayer indexes up to kLast
// without a further check, so it needs at least kDays flags.
std::vector<bool> Sized(std::vector<bool> flags) {
  if (flags.size() < static_cast<size_t>(DailyRewardData::kDays)) flags.resize(DailyRewardData::kDays, false);
  return flags;
}

// A list too short to hold entry i counts as not claimed, which covers a store that has no flags
// yet.
bool StoredClaimed(const std::vector<bool>& flags, int i) {
  return i >= 0 && i < static_cast<int>(flags.size()) && flags[static_cast<size_t>(i)];
}

}  // namespace

DailyRewardData& DailyRewardCanvasController::DayData() const { return DailyRewardData::Instance(); }

std::string DailyRewardCanvasController::Today() { return engine::Clock::Now().ToShortDateString(); }

void DailyRewardCanvasController::ShowClaimButtons(bool visible) {
  if (BtnClaim) BtnClaim->SetActive(visible);
  if (BtnClaimX2) BtnClaimX2->SetActive(visible);
  if (textComeBack) textComeBack->SetActive(!visible);
}

// ---- the day change -----------------------------------------------------------------------------------------------

void DailyRewardCanvasController::UnlockRewarDay() {
  DailyRewardData& data = DayData();
  // The result is dereferenced unchecked: Today() is written by ToShortDateString, and the parser
  // has to accept that format.
  const std::string today = *Normalised(Today());
  // With no day stored, yesterday is written, so the comparison below sees a day change instead of
  // an unreadable date.
  if (PlayerprefsManager::CurrentDay().empty()) {
    engine::Log::Debug("Bach null");
    auto now = engine::DateTime::ParseInvariant(today);
    PlayerprefsManager::SetCurrentDay(now->AddDays(-1).ToShortDateString());
  }
  std::optional<std::string> stored = Normalised(PlayerprefsManager::CurrentDay());
  if (!stored) engine::Log::Warning("daily: the stored day \"" + PlayerprefsManager::CurrentDay() + "\" is not a date; a new day begins");
  // The test is for equality, not order: a differing day in either direction, or an unreadable
  // one, goes on to the unlocking.
  if (stored && *stored == today) return;

  data.isFirst = PlayerprefsManager::CheckFirstWeekClaimed();
  // Changeover from the first week to the regular one, on the day after the seventh claim. The
  // count goes back to 0 because from here on it indexes the other calendar, and isFirst, read
  // just above, has to be corrected to match.
  if (StoredClaimed(PlayerprefsManager::FirstWeekGetedReward(), kLast) && !PlayerprefsManager::CheckFirstWeekClaimed()) {
    PlayerprefsManager::SetAmountDayClaim(0);
    PlayerprefsManager::SetCheckFirstWeekClaimed(true);
    data.isFirst = true;
  }
  if (!PlayerprefsManager::CheckFirstWeekClaimed()) {
    CheckUnlockFirstWeek();
  } else {
    // The reset comes first: a finished week has a count of 7, which CheckUnlockWeek would reject
    // as past the end, while after the reset the count is 0 and entry 0 is open.
    ResetDailyData();
    CheckUnlockWeek();
  }
}

void DailyRewardCanvasController::CheckUnlockFirstWeek() {
  auto& week = DayData().dataRewardFirstWeek;
  int n = PlayerprefsManager::AmountDayClaim();
  // Entry 0 has no predecessor and is unlocked by the calendar itself. For a count of 3, week[2]
  // must be claimed, and then week[3], the fourth day, opens.
  if (n <= 0 || n >= static_cast<int>(week.size())) return;
  const DailyData& before = week[static_cast<size_t>(n - 1)];
  if (!(before.Unlock && before.Get)) return;
  week[static_cast<size_t>(n)].Unlock = true;
  ShowClaimButtons(true);
}

void DailyRewardCanvasController::CheckUnlockWeek() {
  auto& week = DayData().dataRewardWeek;
  int n = PlayerprefsManager::AmountDayClaim();
  if (n <= 0 || n >= static_cast<int>(week.size())) return;
  if (!week[static_cast<size_t>(n - 1)].Get) return;
  week[static_cast<size_t>(n)].Unlock = true;
  ShowClaimButtons(true);
}

void DailyRewardCanvasController::ResetDailyData() {
  if (!PlayerprefsManager::CheckFirstWeekClaimed()) return;
  // Count, flags in memory and stored flags are reset together. If the stored ones stayed, the
  // last of them would restart the week at each later day change.
  if (!StoredClaimed(PlayerprefsManager::WeekGetedReward(), kLast)) return;
  PlayerprefsManager::SetAmountDayClaim(0);
  DayData().ResetWeek();
  PlayerprefsManager::SetWeekGetedReward(std::vector<bool>(DailyRewardData::kDays, false));
}

// ---- the popup ----------------------------------------------------------------------------------------------------

void DailyRewardCanvasController::OpenDailyReward() {
  SetDataReward();
  getedFirstWeek = PlayerprefsManager::FirstWeekGetedReward();
  getedDaily = PlayerprefsManager::WeekGetedReward();
  EffectOpen();
  ShowDailyReward();
  RewardGrants::ShowAdScreen(sdk::AdScreenType::DailyReward);
}

void DailyRewardCanvasController::SetDataReward() {
  int n = PlayerprefsManager::AmountDayClaim();
  // After the seventh claim the count is 7, one past the last index. It is pulled back to 6 and
  // Day keeps its earlier value, which may be null; Claim checks for that.
  if (n > kLast) {
    PlayerprefsManager::SetAmountDayClaim(kLast);
    return;
  }
  if (n < 0) return;
  auto& week = DayData().CurrentWeek(PlayerprefsManager::CheckFirstWeekClaimed());
  // Day points into the shared vector, so it must not outlive a replacement of that vector.
  // ResetWeek rewrites the entries in place and keeps it valid.
  Day = &week[static_cast<size_t>(n)];
}

void DailyRewardCanvasController::ShowDailyReward() {
  auto& week = DayData().CurrentWeek(PlayerprefsManager::CheckFirstWeekClaimed());
  SetPanelUi(week);
  for (size_t i = 0; i < week.size() && i < lstDayReward.size(); ++i) {
    const DailyData& d = week[i];
    const auto& r = d.DailyReward;
    if (lstDayReward[i])
      lstDayReward[i]->Initialize(d.DayNumber, r.Money, r.Skin, r.IdSkin, r.Booster1, r.Booster2, r.amountBooster,
                                  r.AllBooster);
  }
}

void DailyRewardCanvasController::SetPanelUi(std::vector<DailyData>& list) {
  auto show = [](engine::Component* c, bool visible) {
    if (c) c->gameObject().SetActive(visible);
  };
  // Tiles and entries are paired by index, and the shorter list ends the loop. Tiles are first put
  // in the locked look and then raised, so repainting after a claim leaves nothing of the previous
  // state.
  for (size_t i = 0; i < list.size() && i < lstDayReward.size(); ++i) {
    DayReward* tile = lstDayReward[i];
    if (!tile) continue;
    const DailyData& d = list[i];
    if (d.DayType == DailyType::LastDay) {
      show(tile->Geted, false);
      PanelLastDayOff.ApplyTo(tile->Panel);
      show(tile->LightEffect, false);
      if (!d.Unlock && !d.Get) continue;
      if (d.Get) {
        show(tile->Geted, true);
      } else if (d.Unlock) {
        PanelLastDayOn.ApplyTo(tile->Panel);
        show(tile->LightEffect, true);
      }
    } else if (d.DayType == DailyType::NormalDay) {
      PanelNormalOff.ApplyTo(tile->Panel);
      if (tile->Star) tile->Star->SetActive(false);
      show(tile->LightEffect, false);
      show(tile->Geted, false);
      // A normal day is tested for Unlock before Get, so a claimed entry must also be unlocked to
      // show its mark; TakeClaimed sees to that on loading.
      if (!d.Unlock) continue;
      if (d.Get) {
        show(tile->Geted, true);
        if (tile->Star) tile->Star->SetActive(false);
        show(tile->LightEffect, false);
      } else {
        PanelNormalOn.ApplyTo(tile->Panel);
        if (tile->Star) tile->Star->SetActive(true);
        show(tile->LightEffect, true);
      }
    }
  }
}

// ---- claiming -----------------------------------------------------------------------------------------------------

void DailyRewardCanvasController::Claim(int x) {
  // A second press finds Get already set and grants nothing, though the closing steps below still
  // run.
  if (Day && !Day->Get && Day->Unlock) {
    const DailyReward& r = Day->DailyReward;
    UnlockController* unlock = UnlockController::instance();
    // A skin counts as new when it has an id and is not owned yet. A new skin replaces the money;
    // for an owned one the chain falls through to the money.
    const bool newBucket = r.Skin == SkinType::Bucket && r.IdSkin != 0 && !UnlockController::IsOwned(SkinType::Bucket, r.IdSkin);
    const bool newCrusher =
        r.Skin == SkinType::Crusher && r.IdSkin != 0 && !UnlockController::IsOwned(SkinType::Crusher, r.IdSkin);
    if (newBucket && unlock) {
      unlock->UpdatePlayerSkinBucket(r.IdSkin);
      unlock->UsingSkinBucket(r.IdSkin);
    } else if (newCrusher && unlock) {
      unlock->UpdatePlayerSkinCrusher(r.IdSkin);
      unlock->UsingSkinCrusher(r.IdSkin);
    } else if (newBucket || newCrusher) {
      // Without an UnlockController the skin is still unlocked in the data, but it is not put on.
      game::SkinData::Instance().UnlockSkin(r.Skin, r.IdSkin);
    } else if (r.Money > 0) {
      RewardGrants::AddMoney(static_cast<float>(x * r.Money), RewardGrants::MoneyEffect::Daily);
    }
    // Boosters come on top of the skin or money. An entry with amountBooster 1 claimed with x = 2
    // gives 2; when AllBooster is All, it replaces the two single boosters.
    const int a = x * r.amountBooster;
    if (r.Booster1 != BoosterType::None && r.Booster2 == BoosterType::None) {
      if (r.AllBooster == BoosterType::None) ClaimBooster(r.Booster1, a);
      else if (r.AllBooster == BoosterType::All) ClaimBooster(BoosterType::All, a);
    } else if (r.Booster2 == BoosterType::None) {
      if (r.AllBooster == BoosterType::All) ClaimBooster(BoosterType::All, a);
    } else if (r.AllBooster == BoosterType::None) {
      ClaimBooster(r.Booster1, a);
      ClaimBooster(r.Booster2, a);
    } else if (r.AllBooster == BoosterType::All) {
      ClaimBooster(BoosterType::All, a);
    }
    Day->Get = true;
    SetPanelUi(DayData().CurrentWeek(PlayerprefsManager::CheckFirstWeekClaimed()));
    // The flag is stored before the count goes up, because the old count is this entry's index. On
    // the third day the count is 2: flag 2 is set, then the count becomes 3.
    SetGetedPlayer(PlayerprefsManager::AmountDayClaim());
    if (PlayerprefsManager::AmountDayClaim() <= kLast)
      PlayerprefsManager::SetAmountDayClaim(PlayerprefsManager::AmountDayClaim() + 1);
  }
  RestartClose(kClaimCloseSeconds);
  ShowClaimButtons(false);
  // Stamping today makes UnlockRewarDay return early for the rest of the day, so the next entry
  // stays locked until the date changes.
  PlayerprefsManager::SetCurrentDay(Today());
  if (MainCanvasController* menu = Menu())
    if (menu->imageNotify) menu->imageNotify->gameObject().SetActive(false);
}

void DailyRewardCanvasController::ClaimBooster(BoosterType type, int amount) { RewardGrants::AddBooster(type, amount); }

void DailyRewardCanvasController::SetGetedPlayer(int i) {
  if (i < 0 || i >= DailyRewardData::kDays) return;
  getedFirstWeek = Sized(PlayerprefsManager::FirstWeekGetedReward());
  getedDaily = Sized(PlayerprefsManager::WeekGetedReward());
  if (PlayerprefsManager::CheckFirstWeekClaimed()) {
    getedDaily[static_cast<size_t>(i)] = true;
    PlayerprefsManager::SetWeekGetedReward(getedDaily);
  } else {
    getedFirstWeek[static_cast<size_t>(i)] = true;
    PlayerprefsManager::SetFirstWeekGetedReward(getedFirstWeek);
  }
}

void DailyRewardCanvasController::ClaimX2() {
  auto fail = [](bool) { RewardGrants::ShowAdsNotAvailable(); };
  auto success = [](bool rewarded) {
    if (!rewarded) return;
    // The answer may come after a scene load took the calendar that asked:
    // the one up now claims the stored day, which is the same entry.
    StaticCanvasController* registry = StaticCanvasController::Instance();
    if (DailyRewardCanvasController* daily = registry ? registry->DailyRewardController : nullptr) {
      daily->SetDataReward();
      daily->Claim(2);
    } else {
      engine::Log::Warning("daily: no calendar in this scene; the doubled day stays to be claimed");
    }
    RewardGrants::CountRewardVideo();
  };
  sdk::AdsController::Instance().ShowReward2(fail, success, "X2DailyReward");
}

void DailyRewardCanvasController::BackToMain() {
  sdk::AdsController::Instance().ShowInters2(nullptr, "Back");
  // The stored day is left untouched, so an entry that was not claimed remains available.
  RestartClose(kBackCloseSeconds);
}

void DailyRewardCanvasController::RestartClose(float seconds) {
  RewardGrants::ShowAdScreen(sdk::AdScreenType::Main);
  // The latest request wins: going back within the second after a claim replaces the 1.0 s wait
  // with 0.1 s, and the popup closes once.
  StopCoroutine(closeRoutine_);
  if (gameObject().ActiveInHierarchy()) closeRoutine_ = StartCoroutine(CloseAfter(seconds));
}

engine::Task<> DailyRewardCanvasController::CloseAfter(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  EffectClose();
  if (MainCanvasController* menu = Menu()) menu->CheckRewardBox();
}

}  // namespace screens
