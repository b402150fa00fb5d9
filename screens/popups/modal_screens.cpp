/*
 * Finds open modal popups by scanning the world on each call, so no open count has to be kept in
 * step. The two popup bases need separate passes.
 */
#include "screens/popups/modal_screens.h"

#include "engine/core/world.h"
#include "screens/popups/base_popup.h"
#include "screens/popups/effect_popup.h"

namespace screens {

bool ModalScreens::AnyOpen(const engine::Component* except) {
  for (BasePopup* popup : engine::World::FindObjectsOfType<BasePopup>())
    if (popup != except && popup->IsModal() && popup->IsOpen()) return true;
  for (EffectPopup* popup : engine::World::FindObjectsOfType<EffectPopup>())
    if (popup != except && popup->IsOpen()) return true;
  return false;
}

}  // namespace screens
