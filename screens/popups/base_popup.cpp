/*
 * Runs a popup's opening and closing through PopupAnimation and holds one close action in between,
 * which the end of the closing animation takes out and calls.
 */
#include "screens/popups/base_popup.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "screens/popups/ad_clearance.h"
#include "screens/popups/popup_animation.h"

namespace screens {

void BasePopup::SetTargetAlPha(float alpha) { targetAlPha_ = std::clamp(alpha, 0.0f, 1.0f); }

void BasePopup::OpenPopup(std::function<void()> action) {
  onPopupCloseAction = std::move(action);
  // Must come before Open, which reads the body's fitted scale.
  AdClearance::FitPopup(mainPanel);
  PopupAnimation::Open(gameObject(), dimpPanel, targetAlPha_, mainPanel);
}

void BasePopup::ClosePopup() {
  PopupAnimation::Close(gameObject(), dimpPanel, mainPanel, [this] {
    auto action = std::move(onPopupCloseAction);
    // Cleared before the call, so an action that reopens the popup can store a new one.
    onPopupCloseAction = nullptr;
    if (action) action();
  });
}

bool BasePopup::IsOpen() const { return gameObject().ActiveInHierarchy(); }

}  // namespace screens
