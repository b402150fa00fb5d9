/*
 * Runs the paired dim and scale tweens of a popup. Both directions first kill the tweens on the
 * same two targets, so the latest call wins. Deactivation hangs on the end of the body's shrink,
 * not on the fade.
 */
#include "screens/popups/popup_animation.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_image.h"
#include "screens/popups/ad_clearance.h"

namespace screens {

using engine::Tweens;

namespace {

// Ends whatever the previous open or close left running, so a close during
// the open (or the reverse) never deactivates a popup that is wanted.
void KillRunning(engine::UiImage* dim, engine::Transform* body) {
  if (dim) engine::TweenManager::Kill(dim);
  if (body) engine::TweenManager::Kill(body);
}

engine::Tween FadeDim(engine::UiImage* dim, float alpha) {
  return Tweens::Fade(dim, &engine::UiImage::Alpha, &engine::UiImage::SetAlpha, alpha, PopupAnimation::kSeconds);
}

}  // namespace

void PopupAnimation::Open(engine::GameObject& popup, engine::UiImage* dim, float targetAlpha, engine::Transform* body) {
  KillRunning(dim, body);
  popup.SetActive(true);
  if (dim) {
    // Reset on each open, so reopening during a close starts again from transparent.
    dim->SetAlpha(0);
    FadeDim(dim, targetAlpha);
  }
  if (body) {
    body->SetLocalScale(glm::vec3(0.0f));
    // Grows to the scale that clears the ad bands, 1 when nothing is in the way; OutBack
    // overshoots it briefly before settling.
    Tweens::Scale(*body, AdClearance::FitScale(body), kSeconds).SetEase(engine::Ease::OutBack);
  }
}

void PopupAnimation::Close(engine::GameObject& popup, engine::UiImage* dim, engine::Transform* body,
                           std::function<void()> onClosed) {
  KillRunning(dim, body);
  engine::Tween fade;
  if (dim) fade = FadeDim(dim, 0);
  if (!body) {
    if (!onClosed) return;
    // With no dim either, there is no fade to wait for and the callback runs at once.
    if (fade.IsValid()) fade.OnComplete(std::move(onClosed));
    else onClosed();
    return;
  }
  engine::GameObject* target = &popup;
  // The popup is held by bare pointer, so it must still exist when the shrink completes.
  Tweens::Scale(*body, 0.0f, kSeconds).SetEase(engine::Ease::InBack).OnComplete([target, onClosed] {
    target->SetActive(false);
    if (onClosed) onClosed();
  });
}

}  // namespace screens
