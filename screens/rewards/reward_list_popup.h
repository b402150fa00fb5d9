#pragma once
// What the two reward-box popups share: the tiles of the current box's
// rewards and how they are set up. A box whose skin the player already owns
// pays 500 more through the money entries that follow the skin.

#include <memory>
#include <vector>

#include "screens/popups/effect_popup.h"
#include "screens/rewards/reward_box_data.h"

namespace screens {

class RewardPanelController;

class RewardListPopup : public EffectPopup {
 public:
  static constexpr int kOwnedSkinMoney = 500;

  // Scene data.
  RewardPanelController* rewardPanelController = nullptr;

  // Run-time state.
  // The boxes, copied from the data asset when the popup is enabled (the
  // raised money stays with this copy).
  std::vector<RewardData> rewardBoxData;
  int idBucket = 0;
  int idCrusher = 0;
  int moneySkin = 0;
  bool isShow = false;

  // Every box has been claimed.
  bool isFullReward() const;
  // Sets up a tile for each reward of the current box whose tile is not showing yet.
  void SetReward();
  // Hides every tile.
  void OffReward();

 protected:
  // The current box of the copy, or null when every box is claimed.
  RewardData* CurrentBox();
  void TakeBoxes();

  // Expires with the popup, so a late ad callback can tell it is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace screens
