#include "screens/complete/star_popup_canvas.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/text_format.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/boosters/booster_icons.h"
#include "game/boosters/booster_panel_controller.h"
#include "game/economy/cash_data.h"
#include "game/economy/wallet.h"
#include "game/events/event_dispatcher.h"
#include "game/hud/gameplay_canvas_controller.h"
#include "game/hud/screen_links.h"
#include "game/levels/game_data_manager.h"
#include "game/levels/played_level.h"
#include "game/state/playerprefs_manager.h"
#include "screens/complete/complete_canvas_controller.h"
#include "screens/effects/collecting_effect_manager.h"
#include "game/skins/skin_data.h"
#include "screens/registry/static_canvas_controller.h"
#include "screens/skins/unlock_controller.h"
#include "sdk/ads/ads_controller.h"
#include "sdk/ads/remote_int.h"
#include "sdk/services/remote_config/remote_config_manager.h"
#include "sdk/services/remote_config/remote_config_manager_i.h"

namespace screens {
namespace {

using P = game::PlayerprefsManager;

// Ids outside the list count as not owned, so a short or empty stored list needs no special
// handling.
bool Owns(const std::vector<int>& owned, int id) {
  return id >= 0 && id < static_cast<int>(owned.size()) && owned[static_cast<size_t>(id)] == 1;
}

void StoreOwned(bool crusher, int id) {
  // The skin controller stores it and puts it on; without one it is only stored.
  if (UnlockController* skins = UnlockController::instance()) {
    if (crusher) {
      skins->UpdatePlayerSkinCrusher(id);
      skins->UsingSkinCrusher(id);
    } else {
      skins->UpdatePlayerSkinBucket(id);
      skins->UsingSkinBucket(id);
    }
    return;
  }
  std::vector<int> owned = crusher ? P::SkinCrusher() : P::SkinBucket();
  // Makes room for ids beyond the stored list, filling the gap with 0 (not owned).
  if (static_cast<int>(owned.size()) <= id) owned.resize(static_cast<size_t>(id) + 1, 0);
  owned[static_cast<size_t>(id)] = 1;
  if (crusher) P::SetSkinCrusher(owned);
  else P::SetSkinBucket(owned);
}

// The skin's own picture, or `fallback` for a skin the data does not know.
std::shared_ptr<engine::Sprite> SkinSprite(game::SkinType type, int id, std::shared_ptr<engine::Sprite> fallback) {
  if (const game::ListSkinData* skin = game::SkinData::Instance().Find(type, id)) return skin->infoSkin.imageUnlocked(type);
  return fallback;
}

bool LevelCompleteShown() {
  StaticCanvasController* registry = StaticCanvasController::Instance();
  return registry && registry->completeCanvasController && registry->completeCanvasController->isShow;
}

void Show(engine::Component* component, bool show) {
  if (component) component->gameObject().SetActive(show);
}

}  // namespace

void StarPopupCanvas::ReadMilestones() {
  milestonesRead_ = true;
  const game::PictureInfo* info = game::PlayedLevel::Info();
  starPopupInfo = info ? info->starPopupInfos : std::vector<game::StarPopupInfo>{};
}

int StarPopupCanvas::totalStarPopup() {
  // The popup is built inactive, so SetStarPopup can arrive before Start has read the list.
  if (!milestonesRead_) ReadMilestones();
  return static_cast<int>(starPopupInfo.size());
}

void StarPopupCanvas::Start() {
  ReadMilestones();
  if (claimX2Button) x2Listener_ = claimX2Button->onClick.AddListener([this] { ClaimX2(); });
  if (continueBtn) x1Listener_ = continueBtn->onClick.AddListener([this] { ClaimX1(); });
}

// Clearing the shared flag tells a video callback still pending that the popup is gone. Listeners
// are removed by their ids, which leaves others on the buttons alone.
void StarPopupCanvas::OnDestroy() {
  *alive_ = false;
  if (claimX2Button) claimX2Button->onClick.RemoveListener(x2Listener_);
  if (continueBtn) continueBtn->onClick.RemoveListener(x1Listener_);
}

void StarPopupCanvas::SetStarPopup(float percent, int star) {
  int total = totalStarPopup();
  // With 2 milestones, a third star is ignored. Even in a longer list only stars 1 and 2 open a
  // popup.
  if (total == 0 || total < star) return;
  order = star - 1;
  _percent = static_cast<int>(percent * 100.0f);
  if (star == 1) {
    ShowMilestone(0);
    showinterStar1 = true;
  } else if (star == 2 && !LevelCompleteShown()) {
    ShowMilestone(1);
    showinterStar2 = true;
  }
}

void StarPopupCanvas::ShowMilestone(int index) {
  const game::StarPopupInfo entry = starPopupInfo[static_cast<size_t>(index)];
  if (!entry.isContainReward) return;
  Initialize(entry.Booster, entry.amount, entry.starBonus, entry.IdSkinBucket, entry.IdSkinCrusher);
  // The last Claim left both buttons disabled, so each opening has to enable them again.
  SetButtonsInteractable(true);
  OpenPopup();
  game::EventDispatcher::Instance()->PostEvent(game::EventID::ShowPopup, this);
  idBucket = entry.IdSkinBucket;
  idCrusher = entry.IdSkinCrusher;
  sdk::AdsController::Instance().ShowAdScreen(sdk::AdScreenType::Popup);
}

// Picks what to show in order of priority: a bucket skin not yet owned, a crusher skin not yet
// owned, money, then a booster. A skin already owned falls through to the next kind.
StarPopupCanvas* StarPopupCanvas::Initialize(game::BoosterType type, int amount, game::StarBonus star,
                                             int idSkinBucket, int idSkinCrusher) {
  if (idSkinBucket >= 1 && !Owns(P::SkinBucket(), idSkinBucket)) {
    Show(imageAmount, false);
    if (imageBooster) imageBooster->SetSprite(SkinSprite(game::SkinType::Bucket, idSkinBucket, spriteBucket));
  } else if (idSkinCrusher >= 1 && !Owns(P::SkinCrusher(), idSkinCrusher)) {
    Show(imageAmount, false);
    if (imageBooster) imageBooster->SetSprite(SkinSprite(game::SkinType::Crusher, idSkinCrusher, spriteCrusher));
  } else if (amount <= 0) {
    // The amount shows for money too (a skin before it may have hidden it).
    Show(imageAmount, true);
    // Stored because Claim pays this figure, so the payout equals the amount shown.
    bonusMoney = game::CashData::Instance().GetStarValue(1);
    if (textAmount) textAmount->SetText(engine::Format("+{0}", bonusMoney));
    if (imageBooster) imageBooster->SetSprite(spriteMoney);
  } else {
    Show(imageAmount, true);
    if (imageBooster) imageBooster->SetSprite(game::BoosterIcon(type));
    if (textAmount) textAmount->SetText(engine::Format("+{0}", amount));
  }
  if (star == game::StarBonus::OneStar) {
    Show(text30, true);
    Show(text60, false);
  } else if (star == game::StarBonus::TwoStar) {
    Show(text30, false);
    Show(text60, true);
  }
  return this;
}

void StarPopupCanvas::ClaimX1() { Claim(1, true); }

void StarPopupCanvas::ClaimX2() {
  auto onFail = [](bool) { game::ScreenLinks::Notify("Ads not available"); };
  // The bonus as offered: the answer may come after the popup went with its
  // scene (a popup that never woke gets no OnDestroy, hence the weak token).
  auto onSuccess = [this, alive = std::weak_ptr<bool>(alive_), bonus = OfferedBonus()](bool rewarded) {
    if (!rewarded) return;
    std::shared_ptr<bool> here = alive.lock();
    if (here && *here) Claim(2, false);
    else if (auto money = StoreBonus(bonus, 2)) game::Wallet::Announce(*money);
  };
  sdk::AdsController::Instance().ShowReward2(onFail, onSuccess, "X2StarPopup");
}

StarPopupCanvas::Bonus StarPopupCanvas::OfferedBonus() const {
  Bonus bonus;
  if (order >= 0 && order < static_cast<int>(starPopupInfo.size())) bonus.entry = starPopupInfo[static_cast<size_t>(order)];
  bonus.idBucket = idBucket;
  bonus.idCrusher = idCrusher;
  bonus.money = bonusMoney;
  return bonus;
}

std::optional<game::DollarChange> StarPopupCanvas::StoreBonus(const Bonus& bonus, int multiplier) {
  if (bonus.idBucket > 0 && !Owns(P::SkinBucket(), bonus.idBucket)) {
    StoreOwned(false, bonus.idBucket);
  } else if (bonus.idCrusher > 0 && !Owns(P::SkinCrusher(), bonus.idCrusher)) {
    StoreOwned(true, bonus.idCrusher);
  } else if (bonus.entry.amount == 0) {
    return game::Wallet::Grant(bonus.money * static_cast<float>(multiplier), game::DollarReason::StarBonus,
                               game::Wallet::Notice::Later);
  } else {
    game::BoosterPanelController::SetOwnedAmount(
        bonus.entry.Booster,
        game::BoosterPanelController::OwnedAmount(bonus.entry.Booster) + multiplier * bonus.entry.amount);
    game::EventDispatcher::Instance()->PostEvent(game::EventID::ChangeAmount);
  }
  return std::nullopt;
}

void StarPopupCanvas::Claim(int multiplier, bool hasinter) {
  // One bonus per opening: a second tap while the popup closes grants nothing.
  SetButtonsInteractable(false);
  float delay = 0.2f;
  if (auto money = StoreBonus(OfferedBonus(), multiplier)) {
    auto arrived = [granted = *money] { game::Wallet::Announce(granted); };
    if (CollectingEffectManager* coins = CollectingEffectManager::Ins()) coins->EmitMoney(arrived);
    else arrived();
    delay = 1.0f;
  }
  StopCoroutine(closeRoutine_);
  closeRoutine_ = StartCoroutine(Restart(delay, hasinter));
  StaticCanvasController* registry = StaticCanvasController::Instance();
  game::GameplayCanvasController* hud =
      registry && registry->gameplayCanvasController ? registry->gameplayCanvasController
                                                     : game::GameplayCanvasController::Instance();
  if (hud) hud->CheckAmountBooster();
  sdk::AdsController::Instance().ShowAdScreen(sdk::AdScreenType::Gameplay);
}

engine::Task<> StarPopupCanvas::Restart(float time, bool hasInter) {
  co_await engine::WaitForSeconds(time);
  int firstLevel =
      sdk::RemoteInt(sdk::RemoteConfigManagerI::RC_INTER_STAR_POPUP_FIRST_SHOW_LEVEL, kDefaultInterFirstLevel);
  if (P::Level() >= firstLevel && showinterStar1) {
    if (hasInter) sdk::AdsController::Instance().ShowInters2(nullptr, "ReachStar");
    ClosePopup();
    showinterStar1 = false;
  } else if (showinterStar2) {
    if (hasInter) sdk::AdsController::Instance().ShowInters2(nullptr, "StarPopup");
    ClosePopup();
    showinterStar2 = false;
  } else {
    ClosePopup();
  }
}

void StarPopupCanvas::SetButtonsInteractable(bool value) {
  if (claimX2Button) claimX2Button->SetInteractable(value);
  if (continueBtn) continueBtn->SetInteractable(value);
}

}  // namespace screens
