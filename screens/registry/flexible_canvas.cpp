/*
 * Keeps one live registry pointer: Awake claims it or destroys the newcomer, and OnDestroy clears
 * it only for its owner.
 */
#include "screens/registry/flexible_canvas.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace screens {

void FlexibleCanvas::Awake() {
  if (instance_ && instance_ != this) {
    engine::Log::Warning("screens: a second tutorial registry destroys itself");
    engine::GameObject::Destroy(this);
    return;
  }
  instance_ = this;
}

void FlexibleCanvas::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

}  // namespace screens
