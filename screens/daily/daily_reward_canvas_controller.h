#pragma once
// The daily-reward calendar popup. One entry can be claimed per calendar
// day; each claim unlocks the next entry for the next day (as the
// tamper-resistant clock tells days). The first week runs once, then the
// regular week repeats. A rewarded video doubles money and boosters.
//
// The main menu drives it at every scene start: UnlockRewarDay(), then the
// notification dot, then the automatic opening at one level.

#include <vector>

#include "engine/core/routine.h"
#include "game/boosters/booster_type.h"
#include "screens/daily/daily_reward_data.h"
#include "screens/popups/effect_popup.h"
#include "screens/skins/skin_info_ui.h"

namespace engine {
class GameObject;
}

namespace screens {

class DayReward;

class DailyRewardCanvasController : public EffectPopup {
 public:
  static constexpr float kClaimCloseSeconds = 1.0f;
  static constexpr float kBackCloseSeconds = 0.1f;

  // Scene data.
  std::vector<DayReward*> lstDayReward;
  PanelLook PanelNormalOff, PanelNormalOn, PanelLastDayOff, PanelLastDayOn;
  engine::GameObject* BtnClaim = nullptr;
  engine::GameObject* BtnClaimX2 = nullptr;
  // Shown instead of the claim buttons while nothing can be claimed.
  engine::GameObject* textComeBack = nullptr;

  // Run-time state.
  DailyData* Day = nullptr;  // the entry being claimed; none until the popup opens
  std::vector<bool> getedFirstWeek;
  std::vector<bool> getedDaily;

  DailyRewardData& DayData() const;

  // The day change, at every scene start.
  void UnlockRewarDay();
  void OpenDailyReward();
  void SetDataReward();
  void ShowDailyReward();
  void SetPanelUi(std::vector<DailyData>& list);
  void CheckUnlockFirstWeek();
  void CheckUnlockWeek();
  void ResetDailyData();
  void SetGetedPlayer(int i);
  // Claims the current entry with money and boosters multiplied by `x`.
  void Claim(int x);
  // A rewarded video, then Claim(2).
  void ClaimX2();
  void ClaimBooster(game::BoosterType type, int amount);
  void BackToMain();

  // Today as the short date "MM/dd/yyyy" of the tamper-resistant clock.
  static std::string Today();
  // Shows or hides both claim buttons (the come-back line takes their place).
  void ShowClaimButtons(bool visible);

 private:
  engine::Task<> CloseAfter(float seconds);
  void RestartClose(float seconds);

  engine::RoutineHandle closeRoutine_;
};

}  // namespace screens
