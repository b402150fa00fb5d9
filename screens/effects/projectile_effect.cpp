/*
 * Moves a particle trail to an end point and emits only during the flight. The move tween drives
 * SetEmit at both ends, and is returned so the caller can wait on it.
 */
#include "screens/effects/projectile_effect.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_particles.h"

namespace screens {

void ProjectileEffect::Awake() {
  if (!effect) effect = gameObject().GetComponent<engine::UiParticles>();
}

engine::Tween ProjectileEffect::StartStraightMoveEffect(engine::Transform* startPos, engine::Transform* endPos,
                                                        std::function<void()> onComplete) {
  // With either point missing, an empty tween is returned and onComplete is not run.
  if (!startPos || !endPos) return {};
  return engine::Tweens::Move(transform(), endPos->Position(), kFlightSeconds)
      .SetEase(engine::Ease::InExpo)
      .OnStart([this] { SetEmit(true); })
      .OnComplete([this, onComplete] {
        // Emission stops first, so the caller's action finds the trail already cleared.
        SetEmit(false);
        if (onComplete) onComplete();
      });
}

void ProjectileEffect::SetEmit(bool isEmit) {
  if (!effect) return;
  if (isEmit) {
    effect->SetEnabled(true);
    effect->Play();
  } else {
    effect->SetEnabled(false);
    effect->Clear();
    effect->Stop(true);
  }
}

}  // namespace screens
