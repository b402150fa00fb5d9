/*
 * Switches the belt and crusher effects from the booster events heard while the component is
 * enabled. Both handlers pass through Apply, which plays for ActiveTemp, stops for DeactiveTemp
 * and ignores other update types.
 */
#include "game/line/crusher_script.h"

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "game/events/event_dispatcher.h"
#include "game/boosters/booster_update_param.h"

namespace game {
namespace {

void Apply(engine::ParticleSystem* effect, const EventParam& param) {
  auto type = UpdateTypeOf(param);
  if (!type || !effect) return;
  if (*type == BoosterUpdateType::DeactiveTemp) effect->Stop();
  else if (*type == BoosterUpdateType::ActiveTemp) effect->Play();
}

}  // namespace

void CrusherScript::OnEnable() {
  auto* events = EventDispatcher::Instance();
  events->RegisterListener(EventID::UpgrapeRollerSpeedEffect, EventCallback::Of<&CrusherScript::FocusOnConveyor>(this));
  events->RegisterListener(EventID::UpgrapeMultiplierEffect, EventCallback::Of<&CrusherScript::FocusOnCrusher>(this));
}

void CrusherScript::OnDisable() {
  auto* events = EventDispatcher::Existing();
  // The dispatcher may already be gone, and then there is nothing to unregister from.
  if (!events) return;
  // Each removal mirrors a registration in OnEnable; a listener added there needs its pair here,
  // or events could still reach a disabled component.
  events->RemoveListener(EventID::UpgrapeRollerSpeedEffect, EventCallback::Of<&CrusherScript::FocusOnConveyor>(this));
  events->RemoveListener(EventID::UpgrapeMultiplierEffect, EventCallback::Of<&CrusherScript::FocusOnCrusher>(this));
}

void CrusherScript::FocusOnConveyor(const EventParam& type) { Apply(upgrapeConveyorEffect, type); }
// Moves no camera itself: Magnet asks for the camera move and posts this event, so only the effect
// is switched here.
void CrusherScript::FocusOnCrusher(const EventParam& type) { Apply(upgrapeCrusherEffect, type); }

}  // namespace game
