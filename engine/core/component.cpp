/*
 * Turns enable, disable and destroy requests into lifecycle callbacks, using flags so that a
 * repeated request delivers nothing twice. The Do methods are the gates, entered from SetEnabled
 * and from the owning game object. Routines belong to the component and end when it is disabled or
 * destroyed.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {

Component::~Component() { Routines::StopOwner(this); }

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->Name(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Only the flag changes here; enabled_ is read again when the object later wakes.
  if (destroyed_ || !owner_->ActiveInHierarchy() || owner_->scene()->IsBuilding()) return;
  if (enabled) {
    DoAwake();
    DoEnable();
  } else {
    DoDisable();
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_->ActiveInHierarchy();
}

RoutineHandle Component::StartCoroutine(Task<> routine) {
  if (!isActiveAndEnabled()) {
    Log::Warning("routine: couldn't be started because the game object '" + owner_->Name() + "' is inactive");
    return {};
  }
  return Routines::Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle& handle) { Routines::Stop(handle); }
void Component::StopAllCoroutines() { Routines::StopOwner(this); }

void Component::DoAwake() {
  if (awoken_ || destroyed_) return;
  awoken_ = true;
  Awake();
}

void Component::DoEnable() {
  if (live_ || destroyed_ || !enabled_) return;
  live_ = true;
  if (!started_) World::QueueStart(this);
  OnEnable();
}

void Component::DoDisable() {
  if (!live_) return;
  // Cleared before OnDisable, so a nested disable returns at once.
  live_ = false;
  Routines::StopOwner(this);
  OnDisable();
}

void Component::DoDestroy() {
  if (destroyed_) return;
  DoDisable();
  destroyed_ = true;
  // OnDisable can still start a routine, because destroyed_ was not yet set while it ran; this
  // stops it.
  Routines::StopOwner(this);
  if (awoken_) OnDestroy();
}

}  // namespace engine
