/*
 * Books rewards in the stores and then shows them. The counts kept by PlayerprefsManager are read,
 * raised and written back, while money goes through the wallet, which is told to hold its
 * announcement until the coins land. The effect and notice controllers are looked up per call and
 * may be absent.
 */
#include "screens/rewards/reward_grants.h"

#include "engine/core/log.h"
#include "game/economy/wallet.h"
#include "game/events/event_dispatcher.h"
#include "game/state/playerprefs_manager.h"
#include "screens/effects/collecting_effect_manager.h"
#include "screens/notice/notify_canvas_controller.h"
#include "screens/registry/static_canvas_controller.h"
#include "sdk/ads/ads_controller.h"

namespace screens {

using game::BoosterType;
using game::PlayerprefsManager;

void RewardGrants::AddBooster(BoosterType type, int amount) {
  using P = PlayerprefsManager;
  switch (type) {
    case BoosterType::Treadmill: P::SetAmountBoosterSpeed(P::AmountBoosterSpeed() + amount); break;
    case BoosterType::Multiplier: P::SetAmountBoosterMoney(P::AmountBoosterMoney() + amount); break;
    case BoosterType::Power: P::SetAmountBoosterPower(P::AmountBoosterPower() + amount); break;
    case BoosterType::Size: P::SetAmountBoosterSize(P::AmountBoosterSize() + amount); break;
    // All calls the function again for the four single kinds, so an amount of 2 adds 2 to the four
    // counts, 8 boosters in total.
    case BoosterType::All:
      for (BoosterType t : {BoosterType::Treadmill, BoosterType::Multiplier, BoosterType::Power, BoosterType::Size})
        AddBooster(t, amount);
      break;
    default: break;
  }
}

void RewardGrants::AddMoney(float amount, MoneyEffect effect) {
  // The money is granted here already; the lambda copies the change by value because the effect
  // may call it after this function has returned.
  const game::DollarChange granted = game::Wallet::Grant(amount, game::DollarReason::Reward, game::Wallet::Notice::Later);
  auto arrived = [granted] { game::Wallet::Announce(granted); };
  CollectingEffectManager* coins = CollectingEffectManager::Ins();
  // Without a burst nothing would call back, so the change is announced now.
  if (!coins) {
    arrived();
    return;
  }
  if (effect == MoneyEffect::Daily) coins->EmitMoneyDaily(arrived);
  else coins->EmitMoneyReward(arrived);
}

void RewardGrants::CountRewardVideo() {
  PlayerprefsManager::SetAmountRewardVideo(PlayerprefsManager::AmountRewardVideo() + 1);
}

void RewardGrants::ShowAdsNotAvailable() {
  StaticCanvasController* registry = StaticCanvasController::Instance();
  if (registry && registry->notifyCanvasController) {
    registry->notifyCanvasController->Initialize(kAdsNotAvailable);
    return;
  }
  engine::Log::Debug(std::string("screens: no notice in this scene for \"") + kAdsNotAvailable + "\"");
}

void RewardGrants::ShowAdScreen(sdk::AdScreenType type) { sdk::AdsController::Instance().ShowAdScreen(type); }

}  // namespace screens
