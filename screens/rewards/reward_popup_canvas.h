#pragma once
// The box-opening popup: everything the full box holds, and the claim that
// gives it all (skins are put on and shown in the shop) and moves on to
// the next box.

#include "engine/core/routine.h"
#include "game/skins/skin_type.h"
#include "screens/rewards/reward_list_popup.h"

namespace screens {

class RewardPopupCanvas : public RewardListPopup {
 public:
  static constexpr float kShopSeconds = 1.0f;
  static constexpr float kCloseSeconds = 0.75f;

  // The claim button.
  void Claim();
  // Puts the menu's box back and its rows in again.
  void ClosePopUp();
  // Opens the shop on a skin of the box after `time` seconds.
  engine::Task<> OpenShop(game::SkinType type, int id, float time);
  // Closes the popup after `time` seconds.
  engine::Task<> Restart(float time);

 protected:
  void OnEnable() override;

 private:
  engine::RoutineHandle shopRoutine_;
  engine::RoutineHandle closeRoutine_;
  bool claimed_ = false;
};

}  // namespace screens
