/*
 * Connects the four upgrade buttons to the purchase rules. A tap goes through Buy, which pays with
 * money or asks for a rewarded video, while the UpdatePrice event makes Refresh redraw each button
 * from the stored level and the balance. Separately, a reminder loop begun in Start wiggles an
 * affordable button until a money purchase or the panel's destruction stops it.
 */
#include "game/hud/upgrape_panel.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/shine.h"
#include "game/economy/cash_data.h"
#include "game/economy/upgrape_purchase.h"
#include "game/events/event_dispatcher.h"
#include "game/hud/screen_links.h"
#include "game/hud/upgrape_button.h"
#include "game/state/playerprefs_manager.h"
#include "sdk/ads/ads_controller.h"

namespace game {
namespace {

using P = PlayerprefsManager;

constexpr BoosterType kTracks[] = {BoosterType::Power, BoosterType::Size, BoosterType::Treadmill,
                                   BoosterType::Multiplier};

}  // namespace

// These strings go to the ads controller as the place the video was asked from; a track without a
// button gives "None".
std::string UpgrapePanel::RewardedPosition(BoosterType track) {
  switch (track) {
    case BoosterType::Power: return "UpgrapePower";
    case BoosterType::Size: return "UpgrapeSize";
    case BoosterType::Treadmill: return "UpgrapeTreadmill";
    case BoosterType::Multiplier: return "UpgrapeMultiplier";
    default: return "None";
  }
}

int UpgrapePanel::NotePercent(BoosterType track) { return track == BoosterType::Multiplier ? 10 : 5; }

UpgrapeButton* UpgrapePanel::ButtonOf(BoosterType track) const {
  switch (track) {
    case BoosterType::Power: return power;
    case BoosterType::Size: return size;
    case BoosterType::Treadmill: return rollerSpeed;
    case BoosterType::Multiplier: return multiplier;
    default: return nullptr;
  }
}

engine::Shine* UpgrapePanel::ShineOf(BoosterType track) const {
  switch (track) {
    case BoosterType::Power: return lightpower;
    case BoosterType::Size: return lightsize;
    case BoosterType::Treadmill: return lightrollerSpeed;
    case BoosterType::Multiplier: return lightmultiplier;
    default: return nullptr;
  }
}

void UpgrapePanel::OnEnable() {
  EventDispatcher::Instance()->RegisterListener(EventID::UpdatePrice, EventCallback::Of<&UpgrapePanel::UpdatePrice>(this));
}

void UpgrapePanel::OnDisable() {
  // The callback is built from the same method and object as in OnEnable, so it names the listener
  // that was registered there.
  if (auto* events = EventDispatcher::Existing())
    events->RemoveListener(EventID::UpdatePrice, EventCallback::Of<&UpgrapePanel::UpdatePrice>(this));
}

void UpgrapePanel::Start() { ShakeButton(); }

void UpgrapePanel::OnDestroy() { StopAllCoroutines(); }

void UpgrapePanel::UpgradeSawPower() { Buy(BoosterType::Power); }
void UpgrapePanel::UpgradeSawSize() { Buy(BoosterType::Size); }
void UpgrapePanel::UpgradeRollerSpeed() { Buy(BoosterType::Treadmill); }
void UpgrapePanel::UpgrapeMultiplier() { Buy(BoosterType::Multiplier); }

void UpgrapePanel::Buy(BoosterType track) {
  // A capped track stops here, before a price is looked up or a video offered.
  if (UpgrapePurchase::IsAtCap(track)) return;
  int price = UpgrapePurchase::Price(track);
  // Having exactly the price is enough: 520 buys a level costing 520.
  if (P::Dollar() >= static_cast<float>(price)) {
    if (engine::Shine* shine = ShineOf(track)) shine->Play();
    if (UpgrapeButton* button = ButtonOf(track)) button->SetUpgradeText(true, NotePercent(track));
    UpgrapePurchase::BuyWithMoney(track);
    // The first purchase ends the reminders for the rest of the scene.
    StopAllCoroutines();
    return;
  }
  // The video's answer comes after the ad has closed, when this panel may be
  // gone with its scene; the level is granted either way.
  auto onFail = [](bool) { ScreenLinks::Notify("Ads not available"); };
  // Captures the track by value and not the panel, so the callback stays valid after the panel is
  // destroyed. A false answer grants nothing.
  auto onSuccess = [track](bool rewarded) {
    if (rewarded) UpgrapePurchase::GrantForVideo(track);
  };
  // The reminder loop keeps running on this path; just the money branch stops it.
  sdk::AdsController::Instance().ShowReward2(onFail, onSuccess, RewardedPosition(track));
}

void UpgrapePanel::UpdatePrice(const EventParam&) {
  for (BoosterType track : kTracks) Refresh(track);
}

void UpgrapePanel::Refresh(BoosterType track) {
  UpgrapeButton* button = ButtonOf(track);
  if (!button) return;
  if (UpgrapePurchase::IsAtCap(track)) {
    // Returns before the price lookup, so there is no request for a level past the cap.
    button->SetStatus(false);
    return;
  }
  int level = UpgrapePurchase::Level(track);
  button->SetLevelText(level);
  // Costs are looked up by the next level's number: at level index 0 the button shows 1 and asks
  // for cost 1.
  int price = CashData::Instance().GetUpgrapeCost(level + 1);
  if (P::Dollar() >= static_cast<float>(price)) {
    button->SetPrice(price);
    button->SetFreePrice(false);
  } else {
    // The price text keeps its old value here because the free face hides it; SetPrice writes it
    // again once the player can pay.
    button->SetFreePrice(true);
  }
}

void UpgrapePanel::ShakeButton() {
  // Ends a loop already running, so repeated calls never leave two reminding at once.
  StopCoroutine(loopRoutine_);
  loopRoutine_ = StartCoroutine(LoopShake());
}

engine::Task<> UpgrapePanel::LoopShake() {
  struct Reminder {
    BoosterType track;
    float delaySeconds;
  };
  // The order matters as well as the delays, since a later entry can replace an earlier one's
  // wiggle in the same round.
  static constexpr Reminder kOrder[] = {{BoosterType::Power, 2}, {BoosterType::Size, 3},
                                        {BoosterType::Multiplier, 1}, {BoosterType::Treadmill, 0}};
  for (int round = 0; round < kReminderRounds; ++round) {
    for (const Reminder& r : kOrder) {
      UpgrapeButton* button = ButtonOf(r.track);
      // A capped track has nothing to sell: its MAX button stays still.
      if (!button || UpgrapePurchase::IsAtCap(r.track)) continue;
      if (P::Dollar() >= static_cast<float>(UpgrapePurchase::Price(r.track))) {
        // One handle serves all tracks and the inner loop never suspends, so each affordable track
        // cancels the wiggle still waiting from the one before. If all four are affordable,
        // Treadmill, the last, is the one left to shake.
        StopCoroutine(effectRoutine_);
        effectRoutine_ = StartCoroutine(EffectCO(button, r.delaySeconds));
      }
    }
    // The longest delay, 3 s, is shorter than this 4 s period, so a waiting wiggle gets to start
    // before the next round can cancel it. The 500 rounds last about 2000 s, or 33 minutes.
    co_await engine::WaitForSeconds(kReminderPeriodSeconds);
  }
}

engine::Task<> UpgrapePanel::EffectCO(UpgrapeButton* button, float time) {
  co_await engine::WaitForSeconds(time);
  if (button) engine::Tweens::PunchRotation(button->transform(), {0, 0, 5}, 1.5f, 10, 1);
}

void UpgrapePanel::SavePreBaseCostUpgrape() { UpgrapePurchase::SavePreBaseCostUpgrape(); }

}  // namespace game
