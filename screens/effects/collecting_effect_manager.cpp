/*
 * Runs the coin bursts that fly to a money counter. Each public Emit method packs its scene fields
 * into a Channel and passes it to the shared Emit, which aims the effect, lifts the counter and
 * starts the flight. OnArrival then reacts to the running count of landed coins with punches, the
 * sound, the label roll and the caller's action. Lifting is shared state: one counter is up at a
 * time, and a generation number tells which delayed lowering still counts.
 */
#include "screens/effects/collecting_effect_manager.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/audio/audio_manager.h"
#include "game/state/playerprefs_manager.h"
#include "screens/effects/collecting_effect.h"
#include "screens/effects/text_scramble.h"
#include "sdk/services/utilities/extension.h"

namespace screens {

namespace {
void PlaySfx(const std::string& name) {
  if (!name.empty() && game::AudioManager::Exists()) game::AudioManager::Instance()->PlaySfx(name);
}
}  // namespace

void CollectingEffectManager::Start() { ins_ = this; }

// Clears the pointer only if it is still this one, so a manager that started later keeps its place
// when an older one goes.
void CollectingEffectManager::OnDestroy() {
  if (ins_ == this) ins_ = nullptr;
}

void CollectingEffectManager::EmitCoin(std::function<void()> onStartTouchTarget) {
  Emit({coinEffect, coinTarget, &collectCoinSfx, targetText, 1.5f}, std::move(onStartTouchTarget));
}

void CollectingEffectManager::EmitMoney(std::function<void()> onStartTouchTarget) {
  Emit({moneyEffect, moneyTarget, &collectMoneySfx, targetTextMoney, 1.0f}, std::move(onStartTouchTarget));
}

void CollectingEffectManager::EmitMoneyReward(std::function<void()> onStartTouchTarget) {
  // Played before the burst is tried, so it sounds even when this channel has no effect.
  PlaySfx(startMoneyRewardSfx);
  Emit({moneyRewardEffect, moneyRewardTarget, &collectMoneyRewardSfx, targetTextMoneyReward, 1.0f},
       std::move(onStartTouchTarget));
}

void CollectingEffectManager::EmitMoneyDaily(std::function<void()> onStartTouchTarget) {
  Emit({moneyDailyEffect, moneyDailyTarget, &collectMoneyDailySfx, targetTextMoneyDaily, 1.0f},
       std::move(onStartTouchTarget));
}

void CollectingEffectManager::Emit(const Channel& channel, std::function<void()> onStartTouchTarget) {
  if (!channel.effect) {
    // Without coins the caller still gets its moment to refresh the labels.
    if (onStartTouchTarget) onStartTouchTarget();
    return;
  }
  // The target is read once per burst; without one, the effect keeps the position it already had.
  if (channel.target) channel.effect->TargetPosition = channel.target->Position();
  Lift(channel.target);
  // The callback copies the channel, since the caller's is a temporary. The copy still points at a
  // sound name inside this manager, which must therefore outlive the flight.
  channel.effect->Straight(channel.effect->transform().Position(), kCoins, CollectingEffectType::Coin,
                           engine::Ease::InBack, [this, channel, onStartTouchTarget](int arrived) {
                             OnArrival(channel, arrived, onStartTouchTarget);
                           });
}

// Raises the target's parent, so the whole counter comes up and not just the target. A parent
// without a RectTransform is not lifted.
void CollectingEffectManager::Lift(engine::Transform* target) {
  engine::Transform* holder = target ? target->Parent() : nullptr;
  if (!holder || !holder->gameObject().GetComponent<engine::RectTransform>()) return;
  engine::GameObject* counter = &holder->gameObject();
  // Another counter still up is lowered now, because the new generation cancels its own delayed
  // lowering.
  if (lifted_ && lifted_ != counter && !lifted_->IsDestroyed()) Lower(lifted_);
  lifted_ = counter;
  auto* canvas = counter->GetComponent<engine::Canvas>();
  if (!canvas) canvas = counter->AddComponent<engine::Canvas>();
  auto* group = counter->GetComponent<engine::CanvasGroup>();
  if (!group) group = counter->AddComponent<engine::CanvasGroup>();
  canvas->SetSortingOrder(liftOrder);
  canvas->SetOverrideSorting(true);
  group->SetBlocksRaycasts(false);
  // Bursts at 0 and 1 second give generations 1 and 2: the first routine wakes at 2.5, sees a
  // newer number and stops, and the second lowers the counter at 3.5.
  StartCoroutine(LowerLater(counter, ++liftGeneration_));
}

engine::Task<> CollectingEffectManager::LowerLater(engine::GameObject* counter, int generation) {
  co_await engine::WaitForSeconds(kLiftSeconds);
  // A later burst keeps it up for its own flight.
  if (generation != liftGeneration_ || counter->IsDestroyed()) co_return;
  Lower(counter);
  lifted_ = nullptr;
}

void CollectingEffectManager::Lower(engine::GameObject* counter) {
  if (auto* canvas = counter->GetComponent<engine::Canvas>()) canvas->SetOverrideSorting(false);
  if (auto* group = counter->GetComponent<engine::CanvasGroup>()) group->SetBlocksRaycasts(true);
}

void CollectingEffectManager::OnArrival(const Channel& channel, int arrived,
                                        const std::function<void()>& onStartTouchTarget) {
  // With 30 coins the target is punched at arrivals 1, 15 and 30.
  if (channel.target && (arrived == 1 || arrived % 15 == 0)) {
    // One punch at a time: the last one is finished first, so the target never drifts.
    engine::TweenManager::Kill(&channel.target->gameObject(), true);
    engine::Tweens::PunchPosition(*channel.target, {0, 10, 0}, 0.4f, 10, 0)
        .SetEase(engine::Ease::Linear)
        .SetTarget(&channel.target->gameObject());
  }
  if (arrived == 1) {
    PlaySfx(*channel.collectSfx);
    // The stored money is read when the first coin lands, not when the burst starts.
    if (channel.label)
      TextScramble::Play(channel.label, sdk::Extension::ToShortNumberString(game::PlayerprefsManager::Dollar()),
                         channel.labelSeconds);
    return;
  }
  // Tested for equality, so the action runs once in a burst, while the last coins are still
  // flying.
  if (arrived == kActionCoin && onStartTouchTarget) onStartTouchTarget();
}

}  // namespace screens
