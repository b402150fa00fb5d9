/*
 * Runs the end of a level. SetStars records the result, posts a win or a loss, and either opens
 * the popup with the money earned or reloads the level at once. While the popup is open, timed
 * routines show the no-thanks button and start the countdown, whose end Update turns into a Claim.
 * Claim and NoThank pay through PayOut and then reload after a pause. The plain amount is stored
 * as a debt from SetStars until it is paid, and callbacks that may outlive the popup test a shared
 * token first.
 */
#include "screens/complete/complete_canvas_controller.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/economy/cash_data.h"
#include "game/economy/wallet.h"
#include "game/events/event_dispatcher.h"
#include "game/hud/gameplay_canvas_controller.h"
#include "game/hud/screen_links.h"
#include "game/hud/star_panel.h"
#include "game/levels/game_controller.h"
#include "game/levels/played_level.h"
#include "game/state/playerprefs_manager.h"
#include "screens/effects/collecting_effect_manager.h"
#include "screens/registry/static_canvas_controller.h"
#include "screens/skins/unlock_controller.h"
#include "screens/tryout/try_out_pop_up_controller.h"
#include "sdk/ads/ads_controller.h"
#include "sdk/services/utilities/extension.h"

namespace screens {
namespace {

using P = game::PlayerprefsManager;

// True while the component that holds the token lives and has not been destroyed.
bool Here(const std::weak_ptr<bool>& alive) {
  // Two tests are needed: lock() fails once the component's memory is gone, and the flag is false
  // from OnDestroy on, even if the memory lasts longer.
  std::shared_ptr<bool> token = alive.lock();
  return token && *token;
}

void Post(game::EventID id) { game::EventDispatcher::Instance()->PostEvent(id); }

void SetInteractable(engine::Button* button, bool value) {
  if (button) button->SetInteractable(value);
}

int HudStarCount() {
  // Prefers the registry's HUD and falls back on the HUD's own instance. With neither the answer
  // is 0, and SetStars then counts any result as a win.
  if (StaticCanvasController* registry = StaticCanvasController::Instance())
    if (registry->gameplayCanvasController) return registry->gameplayCanvasController->totalStars();
  if (game::GameplayCanvasController* hud = game::GameplayCanvasController::Instance()) return hud->totalStars();
  return 0;
}

void ReloadLevel() {
  if (game::GameController* controller = game::GameController::Instance()) controller->Restart();
  else engine::Log::Warning("screens: no level to reload");
}

}  // namespace

void CompleteCanvasController::Awake() { time = kCountdownSeconds; }

void CompleteCanvasController::OnEnable() {
  game::EventDispatcher::Instance()->RegisterListener(
      game::EventID::UpdateTimeClaimX15Money, game::EventCallback::Of<&CompleteCanvasController::ShowTimeCountDown>(this));
}

void CompleteCanvasController::OnDisable() {
  // Existing() may give null, and then there is no dispatcher to unregister from. The method and
  // object must be the pair given in OnEnable.
  if (auto* events = game::EventDispatcher::Existing())
    events->RemoveListener(game::EventID::UpdateTimeClaimX15Money,
                           game::EventCallback::Of<&CompleteCanvasController::ShowTimeCountDown>(this));
}

// Ad and coin callbacks still under way see this through Here() and leave the popup's labels and
// buttons alone.
void CompleteCanvasController::OnDestroy() { *alive_ = false; }

void CompleteCanvasController::Start() {
  sdk::AdsController::Instance().ShowAdScreen(sdk::AdScreenType::Popup);
  time = kCountdownSeconds;
  isClamed = false;
}

void CompleteCanvasController::SetStars(int count, float percent) {
  // The HUD's isLevelCompleteShown link reads this flag, so it turns true even when the level
  // reloads without the popup opening.
  isShow = true;

  // Without a source, or with no skin left to earn, the gift stays as it was. A candidate replaces
  // the plain gift with the skin's progress; an available skin without a candidate brings the
  // plain gift back.
  if (skinGiftSource) {
    SkinGiftOffer offer = skinGiftSource();
    if (offer.hasAvailableSkin) {
      if (giftImage) giftImage->SetActive(false);
      if (offer.candidate && skinGiftScript) {
        skinGiftScript->gameObject().SetActive(true);
        skinGiftScript->Initialize(*offer.candidate);
        if (offer.candidate->amount == P::Level() + 1) isClamed = false;
      } else {
        if (giftImage) giftImage->SetActive(true);
        if (skinGiftScript) skinGiftScript->gameObject().SetActive(false);
      }
    }
  }

  RefreshDollarText();
  // Read before the win event, so the label names the level just played: a stored 4 shows as 5.
  if (levelText) levelText->SetText(engine::Format("{0}", P::Level() + 1));
  // Rounds up to whole money: a star value of 12.3 pays 13.
  int a = static_cast<int>(std::ceil(game::CashData::Instance().GetStarValue(count)));

  // Only a result above the stored progress is rewarded. With 2 stored, another 2 goes to the else
  // branch, where it counts as a loss unless the level is custom.
  if (game::PlayedLevel::Progress() < count) {
    game::PlayedLevel::SetProgress(count);
    // Either test is enough to win: 2 of 3 stars with percent 0.95 wins against a threshold of
    // 0.9.
    float threshold = game::GameplayCanvasController::thresholdLine();
    // The win handler advances the stored level: what follows sees the next one.
    Post(count >= HudStarCount() || percent >= threshold ? game::EventID::WinLevel : game::EventID::LoseLevel);
    // With nothing earned there is nothing to choose, so the popup stays shut and control drops to
    // the reload at the end.
    if (a != 0) {
      x1Dollar = a;
      // Owed from this frame on, with the level it ends: paid by the claim,
      // or at the next level start if the popup goes unanswered.
      P::SetUnpaidLevelEndDollar(a);
      // An amount of 20 gives 300. Claim works its sum out again from x1Dollar, not from this
      // field.
      x3Dollar = kVideoMultiplier * a;
      if (x1DollarText) x1DollarText->SetText(engine::Format("{0}", a));
      if (x3DollarText) x3DollarText->SetText(engine::Format("{0}", kVideoMultiplier * a));
      if (UnlockController* skins = UnlockController::instance()) skins->UnlockSkinLevel();
      isClamed = false;
      OpenPopup();
      // The row rises once the popup is up (a reload at once needs no stars).
      if (starPanel) starPanel->StartCoroutine(starPanel->SetStarValue(count));
      // Stopping the old routine first keeps a second call from leaving two timers running.
      StopCoroutine(keepItRoutine_);
      keepItRoutine_ = StartCoroutine(KeepItRoutine());
      // DelayShowX15 waits the same second as KeepItRoutine and reads the isShowKeepIt that it
      // sets, so the keep-it routine has to be started first.
      StartDelayShowX15(1.0f);
      if (noThanksButton) noThanksButton->gameObject().SetActive(false);
      StopCoroutine(noThanksRoutine_);
      noThanksRoutine_ = StartCoroutine(ShowNoThanksLater());
      return;
    }
  } else if (!game::PlayedLevel::IsCustom()) {
    P::SetLoseCount(P::LoseCount() + 1);
  }
  // Reached when the result was no better than before, or when it earned nothing.
  ReloadLevel();
}

engine::Task<> CompleteCanvasController::KeepItRoutine() {
  co_await engine::WaitForSeconds(1.0);
  // After a win the stored level is already the next one, so winning at stored level 3 reads 4
  // here and passes.
  if (P::Level() > 3 && !TryOutPopUpController::isBlockShowPopUp && TryOutPopUpController::isShowPopupKeepIt) {
    isShowKeepIt = true;
    if (TryOutPopUpController* tryOut = TryOutPopUpController::Current()) tryOut->ShowKeepIt();
  }
  if (P::Level() <= 3) isShowKeepIt = false;
}

void CompleteCanvasController::StartDelayShowX15(float seconds) {
  StopCoroutine(x15Routine_);
  x15Routine_ = StartCoroutine(DelayShowX15(seconds));
}

engine::Task<> CompleteCanvasController::DelayShowX15(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  // A countdown held back here starts only through another StartDelayShowX15 call made once
  // isShowKeepIt is false.
  if (!isShowKeepIt) isStartCountDown = true;
}

engine::Task<> CompleteCanvasController::ShowNoThanksLater() {
  co_await engine::WaitForSeconds(kNoThanksDelaySeconds);
  if (noThanksButton) noThanksButton->gameObject().SetActive(true);
}

void CompleteCanvasController::Update() {
  if (!isStartCountDown) return;
  // Runs on the frame after time ran out. isClamed is cleared first because Claim returns at once
  // while it is set, and the countdown is stopped so this branch runs once.
  if (isClamed) {
    SetInteractable(noThanksButton, false);
    isClamed = false;
    isStartCountDown = false;
    Claim(kVideoMultiplier);
    return;
  }
  time -= engine::Time::DeltaTime();
  if (time <= 0) {
    isClamed = true;
    DisableAllButton();
  }
  ShowTimeCountDown({});
}

void CompleteCanvasController::ShowTimeCountDown(const EventParam&) {
  // Drops the fraction, so 5.9 shows as 5s. The lower bound of 0 keeps a long last frame from
  // showing a negative number.
  if (countDown) countDown->SetText(engine::Format("{0}s", static_cast<int>(std::trunc(std::max(time, 0.0f)))));
}

void CompleteCanvasController::NoThank() {
  // The payment below doesn't wait for the interstitial or depend on its being shown.
  sdk::AdsController::Instance().ShowInters2(nullptr, "Claim");
  isClamed = true;
  // Update takes isClamed with a running countdown to mean that time ran out, and would start the
  // video claim as well.
  isStartCountDown = false;
  DisableAllButton();
  PayOut(x1Dollar);
  StartRestart();
}

void CompleteCanvasController::Claim(int multiplier) {
  if (isClamed) return;
  // Weak tokens: a popup that never woke gets no OnDestroy to clear them.
  auto onFail = [this, alive = std::weak_ptr<bool>(alive_)](bool) {
    game::ScreenLinks::Notify("Ads not available");
    if (Here(alive)) EnableAllButton();
  };
  // Worked out now and copied into the callback, which may run when x1Dollar can no longer be
  // read.
  const int amount = x1Dollar * multiplier;
  auto onSuccess = [this, alive = std::weak_ptr<bool>(alive_), amount, x1 = x1Dollar](bool rewarded) {
    if (!rewarded) {
      game::ScreenLinks::Notify("Ads not available");
      if (Here(alive)) EnableAllButton();
      return;
    }
    if (!Here(alive)) {
      // The popup went with its scene: the reward is still the player's, in
      // all; the next level start may have paid its single share already.
      const int paid = P::UnpaidLevelEndDollar() > 0 ? 0 : x1;
      // With x1 = 20 and amount = 300, a debt still open means 300 is earned here, and one already
      // paid means 280. Clearing it keeps the next level start from paying the 20 again.
      P::SetUnpaidLevelEndDollar(0);
      game::Wallet::Earn(static_cast<float>(amount - paid), game::DollarReason::LevelEnd);
      P::SetAmountRewardVideo(P::AmountRewardVideo() + 1);
      return;
    }
    isStartCountDown = false;
    DisableAllButton();
    PayOut(amount);
    P::SetAmountRewardVideo(P::AmountRewardVideo() + 1);
    StartRestart();
    // The countdown is already off, so Update won't read this as a timeout; from here on it only
    // turns further claims away.
    isClamed = true;
  };
  sdk::AdsController::Instance().ShowReward2(onFail, onSuccess, "GetMultiplyDollar");
}

void CompleteCanvasController::PayOut(int amount) {
  // The payment below covers the debt; left in place, it would be paid a second time at the next
  // level start.
  P::SetUnpaidLevelEndDollar(0);
  const game::DollarChange paid =
      game::Wallet::Earn(static_cast<float>(amount), game::DollarReason::LevelEnd, game::Wallet::Notice::Later);
  // The wallet's announcement concerns more than this popup, so it is made even if the popup is
  // gone; only the label needs the popup alive.
  auto arrived = [this, alive = std::weak_ptr<bool>(alive_), paid] {
    game::Wallet::Announce(paid);
    if (Here(alive)) RefreshDollarText();
  };
  // Without a coin effect the callback runs directly, so the change is still announced.
  if (CollectingEffectManager* coins = CollectingEffectManager::Ins()) coins->EmitCoin(arrived);
  else arrived();
}

void CompleteCanvasController::RefreshDollarText() {
  if (dollarText) dollarText->SetText(sdk::Extension::ToShortNumberString(game::Wallet::Balance()));
}

void CompleteCanvasController::StartRestart() {
  // Replaces a restart already pending, so the level reloads once.
  StopCoroutine(restartRoutine_);
  restartRoutine_ = StartCoroutine(RestartRoutine());
}

engine::Task<> CompleteCanvasController::RestartRoutine() {
  engine::Log::Debug("Restart");
  co_await engine::WaitForSeconds(kRestartSeconds);
  // Undoes the Popup ad screen set in Start, and comes before the reload that ends this scene.
  sdk::AdsController::Instance().ShowAdScreen(sdk::AdScreenType::Main);
  ReloadLevel();
}

void CompleteCanvasController::DisableAllButton() {
  SetInteractable(noThanksButton, false);
  SetInteractable(claimButton, false);
}

void CompleteCanvasController::EnableAllButton() {
  SetInteractable(noThanksButton, true);
  SetInteractable(claimButton, true);
}

}  // namespace screens
