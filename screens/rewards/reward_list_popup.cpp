/*
 * Prepares the reward tiles for the box at the stored checkpoint. A popup first calls TakeBoxes to
 * copy the boxes, then SetReward to pair entries with tiles by index. OffReward hides the tiles
 * again, which also makes them ready for the next SetReward.
 */
#include "screens/rewards/reward_list_popup.h"

#include "engine/core/game_object.h"
#include "game/state/playerprefs_manager.h"
#include "screens/rewards/reward.h"
#include "screens/skins/unlock_controller.h"

namespace screens {

using game::PlayerprefsManager;
using game::SkinType;

bool RewardListPopup::isFullReward() const {
  return PlayerprefsManager::CheckPointRewardBox() >= RewardBoxData::Instance().Count();
}

// A fresh copy also discards money raised by an earlier SetReward.
void RewardListPopup::TakeBoxes() { rewardBoxData = RewardBoxData::Instance().rewardBoxData; }

RewardData* RewardListPopup::CurrentBox() {
  int index = PlayerprefsManager::CheckPointRewardBox();
  if (index < 0 || index >= static_cast<int>(rewardBoxData.size())) return nullptr;
  // Points into the copy, so the pointer is invalid once TakeBoxes replaces the vector.
  return &rewardBoxData[static_cast<size_t>(index)];
}

void RewardListPopup::SetReward() {
  RewardData* box = CurrentBox();
  if (!box || !rewardPanelController) return;
  auto& tiles = rewardPanelController->lstReward;
  for (size_t i = 0; i < box->lstRewardData.size() && i < tiles.size(); ++i) {
    Reward* tile = tiles[i];
    // A tile already showing is done; handling it again would add the skin money to its entry
    // twice.
    if (!tile || tile->gameObject().ActiveSelf()) continue;
    ListBoosterReward& entry = box->lstRewardData[i];
    idBucket = entry.IdSkinBucket;
    idCrusher = entry.IdSkinCrusher;
    bool ownedSkin = (idBucket > 0 && UnlockController::IsOwned(SkinType::Bucket, idBucket)) ||
                     (idCrusher > 0 && UnlockController::IsOwned(SkinType::Crusher, idCrusher));
    // Order matters: an owned skin sets 500, and money entries reached after it are raised. A skin
    // followed by 1000 money becomes 1500, written into the copy so that the claim pays what the
    // tile shows.
    if (ownedSkin) moneySkin = kOwnedSkinMoney;
    else if (moneySkin > 0 && entry.MoneyRewardBox > 0) entry.MoneyRewardBox += moneySkin;
    tile->gameObject().SetActive(true);
    tile->Initialize(entry.type, entry.amountBooster, entry.MoneyRewardBox, entry.IdSkinBucket, entry.IdSkinCrusher);
  }
}

void RewardListPopup::OffReward() {
  if (!rewardPanelController) return;
  for (Reward* tile : rewardPanelController->lstReward)
    if (tile && tile->gameObject().ActiveSelf()) tile->gameObject().SetActive(false);
}

}  // namespace screens
