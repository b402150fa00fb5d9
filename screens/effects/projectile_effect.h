#pragma once
// A particle trail flying straight between two points of the interface
// (a booster icon flying into its slot). A pooled object.

#include <functional>

#include "engine/tween/tween.h"
#include "game/bricks/pool_object.h"

namespace engine {
class Transform;
class UiParticles;
}  // namespace engine

namespace screens {

class ProjectileEffect : public game::ObjectPoolPatternExample::PoolObject {
 public:
  static constexpr float kFlightSeconds = 2.0f;

  // Scene data (looked up on this object when created).
  engine::UiParticles* effect = nullptr;

  // Flies from where it stands to `endPos`, emitting on the way; the tween
  // (awaitable) ends on arrival, after `onComplete`. No start: ends at once.
  engine::Tween StartStraightMoveEffect(engine::Transform* startPos, engine::Transform* endPos,
                                        std::function<void()> onComplete = {});
  void SetEmit(bool isEmit);

 protected:
  void Awake() override;
};

}  // namespace screens
