#pragma once
// The crusher at the end of the line: the camera's focus points of the belt
// and of the crusher, and the two effects that run while the roller-speed
// and the multiplier boosters are active.

#include "engine/core/component.h"
#include "game/events/event_callback.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class CrusherScript : public engine::Component {
 public:
  // Camera focus points.
  engine::Transform* crusherTrans = nullptr;
  engine::Transform* conveyorTrans = nullptr;
  // Effects played while a booster runs.
  engine::ParticleSystem* upgrapeCrusherEffect = nullptr;
  engine::ParticleSystem* upgrapeConveyorEffect = nullptr;

  // Handlers of UpgrapeRollerSpeedEffect and UpgrapeMultiplierEffect.
  void FocusOnConveyor(const EventParam& type);
  void FocusOnCrusher(const EventParam& type);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
