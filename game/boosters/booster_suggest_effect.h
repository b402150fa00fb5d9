#pragma once
// A pooled effect on the HUD for a broken booster brick: the booster's icon
// popping up where the brick broke, and the spark projectile that flies from
// there into the booster's side slot.

#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/routine.h"
#include "game/bricks/pool_object.h"

namespace engine {
class Sprite;
class Transform;
class UiImage;
class UiParticles;
}  // namespace engine

namespace game {

class BoosterSuggestEffect : public ObjectPoolPatternExample::PoolObject {
 public:
  static constexpr float kFlightSeconds = 2.0f;

  // Scene data.
  engine::UiImage* iconImage = nullptr;
  // The sparks that trail the projectile (or burst on arrival).
  engine::UiParticles* effect = nullptr;
  // When above 0, the effect goes back to its pool this long after it was taken (the arrival flash).
  float lifetimeSeconds = 0;
  // Pops in from nothing when taken (the icon over a broken brick).
  bool popOnEnable = false;

  // Shows the sprite, or hides the image when there is none.
  void SetImage(std::shared_ptr<engine::Sprite> sprite);
  // Flies from where it stands to `endPos` over 2 s, accelerating, trailing
  // sparks; `onComplete` runs on arrival. Ends at once without a start.
  engine::Task<> StartStraightMoveEffect(engine::Transform* startPos, engine::Transform* endPos,
                                         std::function<void()> onComplete = {});
  // Starts (enables and plays) or stops (disables, clears) the sparks.
  void SetEmit(bool isEmit);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Task<> ReturnLater();
};

// An empty marker on the video buttons of the booster offers.
class AdsBoosterButton : public engine::Component {};

}  // namespace game
