/*
 * Runs one popup that serves three offers: trying a skin, keeping it, and visiting the shop with a
 * kept skin. SetIndexTry picks a position in the bucket or crusher list, SetSkinTry turns it into
 * skinType and idSkin, and ShowTryIt offers that entry, so they belong in that order. Entries
 * leave the cycle through isTryOut and Turns and come back through the reset methods. The offered
 * and the kept skin are held in statics, which lets ad callbacks work without holding a
 * controller.
 */
#include "screens/tryout/try_out_pop_up_controller.h"

#include <any>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/boosters/booster_panel.h"
#include "game/events/event_dispatcher.h"
#include "game/hud/gameplay_canvas_controller.h"
#include "game/levels/game_controller.h"
#include "game/skins/skin_data.h"
#include "game/state/playerprefs_manager.h"
#include "screens/complete/complete_canvas_controller.h"
#include "screens/menu/main_canvas_controller.h"
#include "screens/registry/static_canvas_controller.h"
#include "screens/rewards/reward_grants.h"
#include "screens/skins/unlock_controller.h"
#include "screens/tryout/try_out_popup.h"
#include "screens/tryout/try_out_skin_data.h"
#include "sdk/ads/ads_controller.h"

namespace screens {

using game::EventCallback;
using game::EventDispatcher;
using game::EventID;
using game::PlayerprefsManager;
using game::SkinType;

namespace {

constexpr int kBucketNext = 1;   // SkinTypeTry: offer a bucket skin next
constexpr int kCrusherNext = 2;  // … a crusher skin

void Show(engine::GameObject* object, bool visible) {
  if (object) object->SetActive(visible);
}
void Show(engine::Button* button, bool visible) {
  if (button) button->gameObject().SetActive(visible);
}

bool Owned(const TryOut& entry) { return UnlockController::IsOwned(entry.type, entry.IdSkin); }

// The saved position is shared by the bucket and crusher lists; it is an index, not a skin id.
int Index() { return PlayerprefsManager::CheckSkinTry(); }

// A try comes with a booster for the level: saw power with a bucket, roller speed with a crusher.
void GiveTryBooster(SkinType type) {
  if (game::BoosterPanel* panel = engine::World::FindObjectOfType<game::BoosterPanel>(true))
    panel->TakeReward(type == SkinType::Bucket ? game::BoosterType::Power : game::BoosterType::Treadmill);
}

// A position outside the list counts as out of the cycle instead of being read.
bool InCycle(const std::vector<TryOut>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) && list[static_cast<size_t>(index)].isTryOut;
}

}  // namespace

// The registry's controller wins; the search of the world is the fallback when the registry is
// missing or holds none. The result can be null.
TryOutPopUpController* TryOutPopUpController::Current() {
  if (StaticCanvasController* registry = StaticCanvasController::Instance())
    if (registry->tryOutPopUpController) return registry->tryOutPopUpController;
  return engine::World::FindObjectOfType<TryOutPopUpController>(true);
}

void TryOutPopUpController::InstallFlow() {
  // The hooks capture nothing and ask Current() on each call, so they keep working when the
  // controller is replaced. Without a controller the try offer reports false.
  game::TryOutFlow::Install({
      [] {
        if (auto* c = Current()) c->ResetListTryOut();
      },
      [] {
        auto* c = Current();
        return c && c->ShowTryIt();
      },
      [] {
        if (auto* c = Current()) c->BtnKeepIt();
      },
  });
}

void TryOutPopUpController::ResetStatics() {
  game::TryOutFlow::ResetForTests();
  skinType = SkinType::Bucket;
  idSkin = 0;
  isShowKeepIt = false;
  skinTypeUnlock = SkinType::None;
  idSkinUnlock = 0;
  isShowPopupGoShop = false;
}

TryOutSkinData& TryOutPopUpController::TryOutData() const { return TryOutSkinData::Instance(); }

void TryOutPopUpController::OnEnable() {
  RewardGrants::ShowAdScreen(sdk::AdScreenType::Popup);
  EventDispatcher::Instance()->RegisterListener(EventID::UpdateTimeKeepIt,
                                                EventCallback::Of<&TryOutPopUpController::ShowCountDown>(this));
  // Up to level 3, enabling the popup sets the next offer back to a bucket.
  if (PlayerprefsManager::Level() <= 3) PlayerprefsManager::SetSkinTypeTry(kBucketNext);
}

void TryOutPopUpController::OnDisable() {
  RewardGrants::ShowAdScreen(sdk::AdScreenType::Main);
  // Removes what OnEnable registered, with the same method and object. With no dispatcher there is
  // nothing to remove.
  if (auto* bus = EventDispatcher::Existing())
    bus->RemoveListener(EventID::UpdateTimeKeepIt, EventCallback::Of<&TryOutPopUpController::ShowCountDown>(this));
}

// Returns a pointer into the shared list, so a change made through it changes the cycle itself.
// Null when the saved position lies outside the list.
TryOut* TryOutPopUpController::OfferEntry() {
  auto& list = skinType == SkinType::Bucket ? TryOutData().TrySkinBucket : TryOutData().TrySkinCrusher;
  int c = Index();
  if (c < 0 || c >= static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<size_t>(c)];
}

void TryOutPopUpController::SetTurnTrySkin() { TryOutData().SetTurnTrySkin(); }

// Clears what an earlier offer left visible; the three offers share these buttons, and each then
// turns on only its own.
void TryOutPopUpController::DisableButton() {
  if (!TryOutPopup) return;
  for (engine::Button* b : {TryOutPopup->btnGoShop, TryOutPopup->btnTryIt, TryOutPopup->btnKeepIt,
                            TryOutPopup->btnNoKeepIt, TryOutPopup->btnTryItNoReward, TryOutPopup->btnNoTryIt})
    Show(b, false);
  if (TryOutPopup->countDown) TryOutPopup->countDown->gameObject().SetActive(false);
}

void TryOutPopUpController::DisableText() {
  for (engine::GameObject* t : {textYourskinistooboring, textEnjoyingcolorfulbucket, textEnjoyingcolorfulcrusher,
                                textLikethisskin, textNewskin})
    Show(t, false);
}

// ---- try offer -------------------------------------------------------------------------------------------------

bool TryOutPopUpController::ShowTryIt() {
  TryOut* entry = OfferEntry();
  // Nothing to offer: the popup stays closed rather than showing no button.
  if (!entry || !entry->isTryOut || entry->IdSkin < 1 || Owned(*entry)) {
    engine::Log::Debug("skins: no skin to offer for a try");
    return false;
  }
  EffectOpen();
  if (TryOutPopup) TryOutPopup->Initialize(skinType, idSkin);
  DisableButton();
  DisableText();
  const bool bucket = skinType == SkinType::Bucket;
  // A full count of Turns means a first offer, which costs a video and can be declined. The
  // decrement below brings the count under the limit, so a later offer of the same entry takes the
  // other branch and is free.
  if (entry->Turns >= TryOutSkinData::kTurnsPerCycle) {
    Show(textYourskinistooboring, true);
    if (TryOutPopup) {
      Show(TryOutPopup->btnTryIt, true);
      Show(TryOutPopup->btnNoTryIt, true);
    }
  } else {
    Show(bucket ? textEnjoyingcolorfulbucket : textEnjoyingcolorfulcrusher, true);
    if (TryOutPopup) Show(TryOutPopup->btnTryItNoReward, true);
    // The free offer settles the next kind as soon as it is shown; the video offer leaves that to
    // the success callback in BtnTryIt.
    PlayerprefsManager::SetSkinTypeTry(bucket ? kCrusherNext : kBucketNext);
    if (bucket) entry->isTryOut = false;
  }
  entry->Turns -= 1;
  SetTurnTrySkin();
  return true;
}

void TryOutPopUpController::BtnTryIt() {
  auto fail = [](bool) { RewardGrants::ShowAdsNotAvailable(); };
  // Runs when the video reports back, by which time the controller may have changed, so it
  // captures nothing and asks Current(). Without a reward it gives nothing and leaves the popup
  // open.
  auto success = [](bool rewarded) {
    TryOutPopUpController* self = Current();
    if (!rewarded) {
      RewardGrants::ShowAdsNotAvailable();
      return;
    }
    if (!self) return;
    TryOut* entry = self->OfferEntry();
    UnlockController* unlock = UnlockController::instance();
    if (skinType == SkinType::Bucket) {
      if (unlock) unlock->TrySkinBucket(idSkin);
      PlayerprefsManager::SetCheckSkinBucketUsing(idSkin);
    } else if (unlock) {
      unlock->TrySkinCrusher(idSkin);
    }
    GiveTryBooster(skinType);
    // Zero turns and a cleared flag take the entry out of the cycle; CheckSkinIsTry likewise
    // clears the flag where the saved count is 0.
    if (entry) {
      entry->Turns = 0;
      entry->isTryOut = false;
    }
    self->SetTurnTrySkin();
    PlayerprefsManager::SetSkinTypeTry(skinType == SkinType::Bucket ? kCrusherNext : kBucketNext);
    RewardGrants::CountRewardVideo();
    self->EffectClose();
  };
  sdk::AdsController::Instance().ShowReward2(fail, success, "TryItSkin");
}

// The free counterpart of BtnTryIt: the same skin and booster, but no video. SkinTypeTry is not
// switched here because ShowTryIt did so when it opened the offer; skinType still names the kind
// on offer.
void TryOutPopUpController::BtnTryItNoReward() {
  UnlockController* unlock = UnlockController::instance();
  if (skinType == SkinType::Bucket) {
    if (unlock) unlock->TrySkinBucket(idSkin);
    PlayerprefsManager::SetCheckSkinBucketUsing(idSkin);
  } else if (unlock) {
    unlock->TrySkinCrusher(idSkin);
  }
  GiveTryBooster(skinType);
  if (TryOut* entry = OfferEntry()) entry->Turns = 0;
  SetTurnTrySkin();
  EffectClose();
}

// Declining does not touch the entry, which keeps its place in the cycle, less the turn that
// ShowTryIt took off. The HUD's back button becomes usable again.
void TryOutPopUpController::NoTryit() {
  StaticCanvasController* registry = StaticCanvasController::Instance();
  if (game::GameplayCanvasController* hud = registry ? registry->gameplayCanvasController : nullptr)
    if (hud->backButton)
      if (auto* back = hud->backButton->GetComponent<engine::Button>()) back->SetInteractable(true);
  TurnShowPopup += 1;
  isShowPopupKeepIt = false;
  EffectClose();
  DisableText();
}

// ---- keep-it offer ---------------------------------------------------------------------------------------------

void TryOutPopUpController::ShowKeepIt() {
  engine::Log::Debug("ShowKeepIt");
  isShowKeepIt = true;
  EffectOpen();
  DisableButton();
  DisableText();
  if (TryOutPopup) TryOutPopup->Initialize(skinType, idSkin);
  if (TryOutPopup) {
    Show(TryOutPopup->btnKeepIt, true);
    Show(TryOutPopup->btnNoKeepIt, true);
  }
  Show(textLikethisskin, true);
  // An earlier count-down is stopped first, so that two do not run side by side. The routine
  // belongs to the GameController, which is why starting and stopping both go through it.
  StopKeepItCountDown();
  if (game::GameController* level = game::GameController::Instance())
    keepItRoutine_ = level->StartCoroutine(level->CountDownTimeKeepIt());
  if (TryOutPopup && TryOutPopup->countDown) {
    TryOutPopup->countDown->gameObject().SetActive(true);
    // Draws the first number now instead of waiting for the next UpdateTimeKeepIt event.
    ShowCountDown({});
  }
}

void TryOutPopUpController::ShowCountDown(const game::EventParam&) {
  game::GameController* level = game::GameController::Instance();
  if (!TryOutPopup || !TryOutPopup->countDown || !level) return;
  // The cast drops the fraction: 4.7 seconds left reads "4s".
  TryOutPopup->countDown->SetText(engine::Format("{0}s", static_cast<int>(level->timeKeepIt)));
}

void TryOutPopUpController::StopKeepItCountDown() {
  if (game::GameController* level = game::GameController::Instance()) level->StopCoroutine(keepItRoutine_);
}

void TryOutPopUpController::BtnKeepIt() {
  // An answer ends the count-down, so the video is not asked for a second time.
  StopKeepItCountDown();
  auto fail = [](bool) { RewardGrants::ShowAdsNotAvailable(); };
  auto success = [](bool rewarded) {
    // Without a reward the popup stays open with its count-down stopped, so the player can still
    // ask again or decline.
    if (!rewarded) {
      RewardGrants::ShowAdsNotAvailable();
      return;
    }
    const bool bucket = skinType == SkinType::Bucket;
    UnlockController* unlock = UnlockController::instance();
    // With no UnlockController the skin is unlocked directly in the skin data, so the earned
    // reward is not lost.
    if (unlock) {
      if (bucket) unlock->UpdatePlayerSkinBucket(idSkin);
      else unlock->UpdatePlayerSkinCrusher(idSkin);
    } else {
      game::SkinData::Instance().UnlockSkin(skinType, idSkin);
    }
    PlayerprefsManager::SetSkinTypeTry(bucket ? kCrusherNext : kBucketNext);
    RewardGrants::CountRewardVideo();
    // Kept apart from skinType and idSkin, because SetSkinTry may point those at the next offer
    // before ShowGoShop and BtnGoShop use the kept skin.
    skinTypeUnlock = skinType;
    idSkinUnlock = idSkin;
    isShowPopupGoShop = true;
    isShowKeepIt = false;
    // The state above is updated even when no controller is found; only the hand-over to the
    // level-complete popup and the closing need one.
    if (TryOutPopUpController* self = Current()) {
      self->TellLevelComplete();
      self->EffectClose();
    }
  };
  sdk::AdsController::Instance().ShowReward2(fail, success, "KeepitSkin");
}

void TryOutPopUpController::BtnNoLike() {
  StopKeepItCountDown();
  EffectClose();
  isShowKeepIt = false;
  // Needed after a refusal as well: the level-complete popup goes on once it is told of an answer,
  // whichever it was.
  TellLevelComplete();
}

void TryOutPopUpController::TellLevelComplete() {
  // The level-complete popup goes on with its x15 offer once the keep-it offer is answered.
  StaticCanvasController* registry = StaticCanvasController::Instance();
  if (CompleteCanvasController* complete = registry ? registry->completeCanvasController : nullptr) {
    complete->isShowKeepIt = false;
    complete->StartDelayShowX15(0);
  }
}

// ---- go-to-shop offer ------------------------------------------------------------------------------------------

void TryOutPopUpController::ShowGoShop() {
  EffectOpen();
  DisableButton();
  DisableText();
  if (TryOutPopup) TryOutPopup->Initialize(skinTypeUnlock, idSkinUnlock);
  Show(textNewskin, true);
  if (TryOutPopup) {
    Show(TryOutPopup->btnGoShop, true);
    // BtnGoShop turns the button off after a press, so it has to be made usable again for the next
    // offer.
    if (TryOutPopup->btnGoShop) TryOutPopup->btnGoShop->SetInteractable(true);
  }
  // BtnKeepIt raises this flag for a kept skin; clearing it marks the shop offer as made.
  isShowPopupGoShop = false;
}

void TryOutPopUpController::BtnGoShop() {
  sdk::AdsController::Instance().ShowInters2(nullptr, "Go_Shop");
  EffectClose();
  if (TryOutPopup && TryOutPopup->btnGoShop) TryOutPopup->btnGoShop->SetInteractable(false);
  StaticCanvasController* registry = StaticCanvasController::Instance();
  if (MainCanvasController* menu = registry ? registry->mainCanvasController : nullptr)
    menu->OpenShop(static_cast<int>(skinTypeUnlock), idSkinUnlock);
  if (UnlockController* unlock = UnlockController::instance()) {
    // With skinTypeUnlock still at None, neither branch runs and the skin in use stays as it is.
    if (skinTypeUnlock == SkinType::Bucket) unlock->UseSkinBucket(idSkinUnlock);
    else if (skinTypeUnlock == SkinType::Crusher) unlock->UseSkinCrusher(idSkinUnlock);
  }
}

// ---- the cycle -------------------------------------------------------------------------------------------------

void TryOutPopUpController::ResetListTryOut() {
  TryOutSkinData& data = TryOutData();
  for (int i = 0; i < TryOutSkinData::kEntries; ++i) {
    for (TryOut* entry : {&data.TrySkinBucket[size_t(i)], &data.TrySkinCrusher[size_t(i)]}) {
      if (entry->IdSkin < 1 || Owned(*entry)) continue;
      entry->isTryOut = true;
      entry->Turns = TryOutSkinData::kTurnsPerCycle;
    }
  }
  SetTurnTrySkin();
  PlayerprefsManager::SetCheckSkinTry(0);
  isBlockShowPopUp = false;
}

namespace {

// Refills one list, then moves the shared position to the first entry in the cycle: with entries 0
// and 1 out and 2 in, it becomes 2. If no entry is in the cycle, the position stays as it was.
void ResetList(std::vector<TryOut>& list, TryOutSkinData& data) {
  for (TryOut& entry : list) {
    if (entry.IdSkin < 1 || Owned(entry)) continue;
    entry.isTryOut = true;
    entry.Turns = TryOutSkinData::kTurnsPerCycle;
  }
  data.SetTurnTrySkin();
  for (int i = 0; i < static_cast<int>(list.size()); ++i)
    if (list[size_t(i)].isTryOut) {
      PlayerprefsManager::SetCheckSkinTry(i);
      return;
    }
}

}  // namespace

void TryOutPopUpController::ResetLstBucket() { ResetList(TryOutData().TrySkinBucket, TryOutData()); }
void TryOutPopUpController::ResetLstCrusher() { ResetList(TryOutData().TrySkinCrusher, TryOutData()); }

void TryOutPopUpController::CheckSkinUnlocked() {
  TryOutSkinData& data = TryOutData();
  // Counted afresh each time: the menu start and every shop closing ask again.
  AmountSkinTried = AmountSKinBucketUnlock = AmountSKinCrusherUnlock = 0;
  for (int i = 0; i < TryOutSkinData::kEntries; ++i) {
    TryOut& bucket = data.TrySkinBucket[size_t(i)];
    TryOut& crusher = data.TrySkinCrusher[size_t(i)];
    bool bucketOwned = Owned(bucket), crusherOwned = Owned(crusher);
    // The reset methods skip owned skins, so an entry taken out here does not come back while its
    // skin is owned.
    if (bucketOwned) {
      bucket.isTryOut = false;
      bucket.Turns = 0;
      AmountSKinBucketUnlock += 1;
    }
    if (crusherOwned) {
      crusher.isTryOut = false;
      crusher.Turns = 0;
      AmountSKinCrusherUnlock += 1;
    }
    // Counts positions where both skins are owned, not single skins: buckets owned at 0, 1 and 2
    // with crushers at 1 and 2 give 2.
    if (bucketOwned && crusherOwned) AmountSkinTried += 1;
  }
  SetTurnTrySkin();
  // From five owned skins of one kind on, the next offer goes to the other kind. Buckets are
  // tested first, so with five of both the crusher is chosen.
  if (AmountSKinBucketUnlock > 4) PlayerprefsManager::SetSkinTypeTry(kCrusherNext);
  else if (AmountSKinCrusherUnlock > 4) PlayerprefsManager::SetSkinTypeTry(kBucketNext);
}

void TryOutPopUpController::CheckSkinIsTry() {
  TryOutSkinData& data = TryOutData();
  std::vector<int> bucketTurns = PlayerprefsManager::TurnsTrySkinBucket();
  std::vector<int> crusherTurns = PlayerprefsManager::TurnsTrySkinCrusher();
  for (int i = 0; i < TryOutSkinData::kEntries; ++i) {
    // The saved lists may be shorter than kEntries, hence the size checks; an entry without a
    // saved count keeps its flag. A saved 0 clears the flag, and nothing here sets one.
    if (i < static_cast<int>(bucketTurns.size()) && bucketTurns[size_t(i)] == 0) data.TrySkinBucket[size_t(i)].isTryOut = false;
    if (i < static_cast<int>(crusherTurns.size()) && crusherTurns[size_t(i)] == 0)
      data.TrySkinCrusher[size_t(i)].isTryOut = false;
  }
}

void TryOutPopUpController::CheckUnlockAllSkinTry() {
  // Relies on the count made by CheckSkinUnlocked, which therefore has to run first. The block
  // holds until ResetListTryOut lifts it.
  if (AmountSkinTried > 4) isBlockShowPopUp = true;
}

// Walks the list of the kind due next and saves the first position in the cycle. With buckets 0
// and 1 out and 2 in, it saves 1, then 2, finds entry 2 and stops. If positions 0 to 4 are out,
// the list is refilled at 4 and ResetList chooses the position. A SkinTypeTry other than the two
// known kinds leaves the position unchanged.
void TryOutPopUpController::SetIndexTry() {
  TryOutSkinData& data = TryOutData();
  const int type = PlayerprefsManager::SkinTypeTry();
  for (int a = 0; a < TryOutSkinData::kEntries; ++a) {
    if (type == kBucketNext) {
      if (data.TrySkinBucket[size_t(a)].isTryOut) {
        PlayerprefsManager::SetCheckSkinTry(a);
        return;
      }
      if (a <= 3) PlayerprefsManager::SetCheckSkinTry(a + 1);
      else ResetLstBucket();
    } else if (type == kCrusherNext) {
      bool inCycle = data.TrySkinCrusher[size_t(a)].isTryOut;
      // A crusher in the cycle is taken only while the saved position is at most 4. With a larger
      // one the list is reset instead, which moves the position to the first entry in the cycle.
      if (inCycle && PlayerprefsManager::CheckSkinTry() <= 4) {
        PlayerprefsManager::SetCheckSkinTry(a);
        return;
      }
      if (a <= 3 && !inCycle) PlayerprefsManager::SetCheckSkinTry(a + 1);
      else ResetLstCrusher();
    } else {
      return;
    }
  }
}

void TryOutPopUpController::SetSkinTry() {
  TryOutSkinData& data = TryOutData();
  int c = Index();
  // Falls back to 0 for this choice only; the saved position is not changed.
  if (c < 0 || c >= TryOutSkinData::kEntries) c = 0;
  // A bucket is chosen only if it is due next and its entry is in the cycle. At position 2 with a
  // bucket due but entry 2 out, the crusher at position 2 is taken instead.
  if (InCycle(data.TrySkinBucket, c) && PlayerprefsManager::SkinTypeTry() == kBucketNext) {
    skinType = SkinType::Bucket;
    idSkin = data.TrySkinBucket[size_t(c)].IdSkin;
  } else {
    skinType = SkinType::Crusher;
    idSkin = data.TrySkinCrusher[size_t(c)].IdSkin;
  }
}

}  // namespace screens
