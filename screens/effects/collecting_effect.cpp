/*
 * Spawns a burst of coins and tweens each to TargetPosition, which is read as the tweens are made
 * and so must be set before Straight is called. Arrivals of one burst share a counter, whose new
 * value goes to the callback.
 */
#include "screens/effects/collecting_effect.h"

#include <memory>
#include <random>

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

namespace screens {

namespace {
// Effects draw from their own generator, so they never change the game's draws.
std::minstd_rand& EffectRandom() {
  // The fixed seed gives the same sequence of scatter and flight times on every run.
  static std::minstd_rand random(20240611u);
  return random;
}
float Range(float a, float b) { return std::uniform_real_distribution<float>(a, b)(EffectRandom()); }
}  // namespace

void CollectingEffect::Straight(glm::vec3 start, int amount, CollectingEffectType, engine::Ease easeType,
                                std::function<void(int)> onItemTouchTarget) {
  if (!coin) return;
  // Shared ownership keeps the counter alive after Straight returns, until the last landing
  // callback is gone.
  auto arrived = std::make_shared<int>(0);
  engine::Transform* container = parent ? parent : &transform();
  for (int i = 0; i < amount; ++i) {
    engine::GameObject* made = coin(container);
    if (!made) continue;
    made->SetActive(true);
    made->transform().SetPosition(start + glm::vec3(Range(-Spread, Spread), Range(-Spread, Spread), 0));
    engine::Tweens::Move(made->transform(), TargetPosition, Range(0.5f, 1.5f))
        .SetEase(easeType)
        .OnComplete([made, arrived, onItemTouchTarget] {
          engine::GameObject::Destroy(made);
          ++*arrived;
          if (onItemTouchTarget) onItemTouchTarget(*arrived);
        });
  }
}

}  // namespace screens
