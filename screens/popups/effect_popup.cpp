/*
 * Opens and closes reward popups through PopupAnimation, passing an empty callback on close since
 * there is no action to run.
 */
#include "screens/popups/effect_popup.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "screens/popups/ad_clearance.h"
#include "screens/popups/popup_animation.h"

namespace screens {

void EffectPopup::SetTargetAlPha(float alpha) { targetAlPha_ = std::clamp(alpha, 0.0f, 1.0f); }

void EffectPopup::EffectOpen() {
  // Open asks for the fitted scale, so the clearance has to exist first.
  AdClearance::FitPopup(mainPanel);
  PopupAnimation::Open(gameObject(), dimpPanel, targetAlPha_, mainPanel);
}

void EffectPopup::EffectClose() { PopupAnimation::Close(gameObject(), dimpPanel, mainPanel, {}); }

bool EffectPopup::IsOpen() const { return gameObject().ActiveInHierarchy(); }

}  // namespace screens
