/*
 * Scales from the size saved in `Start`, not the current one, so repeated presses never add up.
 */
#include "screens/widgets/bouncy_button.h"

#include "engine/core/transform.h"

namespace screens {

void BouncyButton::Start() { originScale = transform().LocalScale(); }

void BouncyButton::OnPointerDown(engine::PointerEventData&) {
  if (enabled()) transform().SetLocalScale(originScale * 1.2f);
}

void BouncyButton::OnPointerUp(engine::PointerEventData&) {
  if (enabled()) transform().SetLocalScale(originScale);
}

void BouncyButton::Deactivate() {
  // Restored here because `OnPointerUp` does nothing once the component is disabled.
  transform().SetLocalScale(originScale);
  SetEnabled(false);
}

}  // namespace screens
