/*
 * Runs one claim of a full reward box from start to finish. Enabling the popup copies the boxes
 * and sets up the tiles; the claim grants the entries, moves the stored checkpoint on and starts
 * the timed routines. Closing comes first, at 0.75 s, and puts the menu back; the shop follows at
 * 1 s if the box gave a new skin. The menu is looked up again after the waits and may be null.
 */
#include "screens/rewards/reward_popup_canvas.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "game/events/event_dispatcher.h"
#include "game/skins/skin_data.h"
#include "game/state/playerprefs_manager.h"
#include "screens/menu/main_canvas_controller.h"
#include "screens/registry/static_canvas_controller.h"
#include "screens/rewards/reward_grants.h"
#include "screens/skins/unlock_controller.h"
#include "screens/widgets/slide_button.h"

namespace screens {

using game::EventID;
using game::PlayerprefsManager;
using game::SkinType;

namespace {

MainCanvasController* Menu() {
  StaticCanvasController* registry = StaticCanvasController::Instance();
  return registry ? registry->mainCanvasController : nullptr;
}

}  // namespace

// The reset lets the same popup object be claimed again for the next box. TakeBoxes comes first
// because the tiles are set up from that copy.
void RewardPopupCanvas::OnEnable() {
  claimed_ = false;
  TakeBoxes();
  SetReward();
}

void RewardPopupCanvas::Claim() {
  // A second tap while the popup closes would grant the box again and put
  // the close off for as long as the taps go on.
  if (claimed_) return;
  claimed_ = true;
  MainCanvasController* menu = Menu();
  if (menu && menu->UpperSlide) menu->UpperSlide->Show();
  RewardData* box = CurrentBox();
  UnlockController* unlock = UnlockController::instance();
  // A newer request replaces the pending one, so a box with two new skins opens the shop on the
  // one listed last.
  auto openShopLater = [this](SkinType type, int id) {
    StopCoroutine(shopRoutine_);
    shopRoutine_ = StartCoroutine(OpenShop(type, id, kShopSeconds));
  };
  if (box) {
    for (const ListBoosterReward& entry : box->lstRewardData) {
      // An entry pays out one kind, tested in this order. A skin already owned yields nothing
      // here, while id 0 means no skin and lets the entry go on to boosters and money.
      if (entry.IdSkinBucket >= 1) {
        if (!UnlockController::IsOwned(SkinType::Bucket, entry.IdSkinBucket)) {
          if (unlock) {
            unlock->UpdatePlayerSkinBucket(entry.IdSkinBucket);
            unlock->UsingSkinBucket(entry.IdSkinBucket);
          } else {
            // Without the controller the skin is unlocked in the data but not put on.
            game::SkinData::Instance().UnlockSkin(SkinType::Bucket, entry.IdSkinBucket);
          }
          openShopLater(SkinType::Bucket, entry.IdSkinBucket);
        }
      } else if (entry.IdSkinCrusher >= 1) {
        if (!UnlockController::IsOwned(SkinType::Crusher, entry.IdSkinCrusher)) {
          if (unlock) {
            unlock->UpdatePlayerSkinCrusher(entry.IdSkinCrusher);
            unlock->UsingSkinCrusher(entry.IdSkinCrusher);
          } else {
            game::SkinData::Instance().UnlockSkin(SkinType::Crusher, entry.IdSkinCrusher);
          }
          openShopLater(SkinType::Crusher, entry.IdSkinCrusher);
        }
      } else if (entry.amountBooster >= 1) {
        RewardGrants::AddBooster(entry.type, entry.amountBooster);
        game::EventDispatcher::Instance()->PostEvent(EventID::ChangeAmount);
      } else if (entry.MoneyRewardBox >= 1) {
        RewardGrants::AddMoney(static_cast<float>(entry.MoneyRewardBox), RewardGrants::MoneyEffect::Reward);
      }
    }
  }
  StopCoroutine(closeRoutine_);
  closeRoutine_ = StartCoroutine(Restart(kCloseSeconds));
  // The checkpoint moves before the count is zeroed: storing the count posts ChangeAmountVideo, so
  // its listeners already find the new checkpoint.
  PlayerprefsManager::SetCheckPointRewardBox(PlayerprefsManager::CheckPointRewardBox() + 1);
  PlayerprefsManager::SetAmountRewardVideo(0);
  isShow = false;
}

engine::Task<> RewardPopupCanvas::OpenShop(SkinType type, int id, float time) {
  co_await engine::WaitForSeconds(time);
  if (MainCanvasController* menu = Menu()) menu->OpenShop(static_cast<int>(type), id);
}

engine::Task<> RewardPopupCanvas::Restart(float time) {
  co_await engine::WaitForSeconds(time);
  OffReward();
  ClosePopUp();
  EffectClose();
  if (MainCanvasController* menu = Menu()) menu->CheckRewardBox();
}

void RewardPopupCanvas::ClosePopUp() {
  game::EventDispatcher::Instance()->PostEvent(EventID::UpdatePrice);
  MainCanvasController* menu = Menu();
  if (!menu) return;
  menu->CheckRewardBox();
  if (menu->Box && menu->StartPointBox) {
    menu->Box->transform().SetPosition(menu->StartPointBox->transform().Position());
    menu->Box->transform().SetLocalScale(glm::vec3(1.0f));
  }
  if (menu->PanelRectangle) menu->PanelRectangle->gameObject().SetActive(true);
  if (menu->PanelRewardBox) menu->PanelRewardBox->gameObject().SetActive(false);
  UnlockController* unlock = UnlockController::instance();
  // With the shop showing, its Hide is called and the lower row is left alone; otherwise the row
  // comes back now.
  if (unlock && unlock->isShowShop) {
    if (menu->Shop) menu->Shop->Hide();
  } else if (menu->LowerSlide) {
    menu->LowerSlide->Show();
  }
}

}  // namespace screens
