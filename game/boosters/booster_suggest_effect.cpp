/*
 * Drives a pooled HUD effect through an optional pop-in, a flight with sparks and a timed return
 * to the pool. Being enabled starts the pop and the timer, while the flight and its sparks run
 * only when a caller starts them.
 */
#include "game/boosters/booster_suggest_effect.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_particles.h"
#include "game/bricks/pool_manager.h"

namespace game {

void BoosterSuggestEffect::Awake() {
  if (!effect) effect = gameObject().GetComponentInChildren<engine::UiParticles>(true);
}

void BoosterSuggestEffect::OnEnable() {
  if (popOnEnable) {
    transform().SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(transform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
  }
  // Only an object in use starts the timer; one enabled while still pooled must not return itself.
  if (lifetimeSeconds > 0 && !IsPooled) StartCoroutine(ReturnLater());
}

engine::Task<> BoosterSuggestEffect::ReturnLater() {
  co_await engine::WaitForSeconds(lifetimeSeconds);
  // Another owner may have returned the effect during the wait, so a second return is avoided.
  if (IsPooled) co_return;
  SetEmit(false);
  if (auto* pools = ObjectPoolPatternExample::PoolManager::Instance()) pools->ReturnObjectToPool(this);
}

void BoosterSuggestEffect::SetImage(std::shared_ptr<engine::Sprite> sprite) {
  if (!iconImage) return;
  // The null test comes before the move, which empties `sprite`.
  iconImage->gameObject().SetActive(sprite != nullptr);
  iconImage->SetSprite(std::move(sprite));
}

engine::Task<> BoosterSuggestEffect::StartStraightMoveEffect(engine::Transform* startPos, engine::Transform* endPos,
                                                             std::function<void()> onComplete) {
  if (!startPos || !endPos) co_return;
  SetEmit(true);
  bool arrived = co_await engine::Tweens::Move(transform(), endPos->Position(), kFlightSeconds)
                     .SetEase(engine::Ease::InExpo);
  SetEmit(false);
  // A flight cut short skips `onComplete`, though its sparks still stop.
  if (arrived && onComplete) onComplete();
}

void BoosterSuggestEffect::SetEmit(bool isEmit) {
  if (!effect) return;
  if (isEmit) {
    effect->SetEnabled(true);
    effect->Play();
  } else {
    effect->SetEnabled(false);
    effect->Stop(true);
  }
}

}  // namespace game
