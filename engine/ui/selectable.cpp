/*
 * Tracks pointer presses and hovering, derives one of four states from them, and animates a tint
 * or scale towards that state's look. The pointer handlers mostly just set flags; Update() works
 * out the state anew each frame, so a change of the interactable flag or a canvas group shows
 * without any notification. OnDisable() drops the flags and restores a neutral look, so that
 * enabling again starts clean.
 */
#include "engine/ui/selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

void Selectable::Awake() {
  if (!target_) target_ = gameObject().GetComponent<Graphic>();
}

// The look of the current state at once, without a fade.
void Selectable::OnEnable() { ApplyTransition(1.0f); }

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::EffectOn(gameObject()).interactable;
}

Selectable::State Selectable::CurrentState() const {
  if (!IsInteractable()) return State::Disabled;
  // A press needs both flags: sliding off while holding leaves the pressed look, and sliding back
  // on resumes it.
  if (pointerDown_ && pointerInside_) return State::Pressed;
  if (pointerInside_) return State::Highlighted;
  return State::Normal;
}

void Selectable::OnPointerDown(PointerEventData& event) {
  if (!IsInteractable()) return;
  pointerDown_ = true;
  // Set here too, so a press counts even if no enter event came before it.
  pointerInside_ = true;
  // The base scale is taken only while the spring is at rest. Taken in mid-bounce, a shrunken
  // scale would become the new base.
  if (transition_ == Transition::Scale && !scaling_) {
    baseScale_ = transform().LocalScale();
    scale_ = 1.0f;
    scaleVelocity_ = 0.0f;
    scaling_ = true;
  }
}

void Selectable::OnPointerUp(PointerEventData& event) { pointerDown_ = false; }
void Selectable::OnPointerEnter(PointerEventData& event) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData& event) { pointerInside_ = false; }

void Selectable::Update() { ApplyTransition(Time::UnscaledDeltaTime()); }

void Selectable::ApplyTransition(float dt) {
  State state = CurrentState();
  if (transition_ == Transition::ColorTint && target_) {
    glm::vec4 goal = state == State::Disabled      ? colors_.disabled
                     : state == State::Pressed     ? colors_.pressed
                     : state == State::Highlighted ? colors_.highlighted
                                                   : colors_.normal;
    // A linear fade from wherever the tint was when the state changed.
    if (goal != fadeGoal_) {
      fadeGoal_ = goal;
      fadeFrom_ = target_->TintColor();
      fadeProgress_ = 0;
    }
    // A 0.1 s fade advances by 0.2 in a 0.02 s frame. A fade time of zero or less jumps to the
    // goal, and the full second passed by OnEnable() finishes any fade up to that length.
    fadeProgress_ = colors_.fadeSeconds > 0 ? std::min(1.0f, fadeProgress_ + dt / colors_.fadeSeconds) : 1.0f;
    target_->SetTintColor(fadeFrom_ + (fadeGoal_ - fadeFrom_) * fadeProgress_);
  }
  if (transition_ == Transition::Scale && scaling_) {
    // A stiff, lightly damped spring: a quick squash, then a bounce past 1 on release.
    float goal = state == State::Pressed ? pressedScale_ : 1.0f;
    const float stiffness = 900.0f, damping = 22.0f;
    // A long hitch is cut to 0.1 s and split into steps of at most 1/240 s. One 0.1 s step would
    // be too coarse for this stiffness, and the spring would swing ever wider.
    float remaining = std::min(dt, 0.1f);
    while (remaining > 0) {
      float step = std::min(remaining, 1.0f / 240.0f);
      scaleVelocity_ += (-(scale_ - goal) * stiffness - scaleVelocity_ * damping) * step;
      scale_ += scaleVelocity_ * step;
      remaining -= step;
    }
    // Both tests are needed: mid-bounce the scale passes through 1 at speed and is not yet at
    // rest.
    if (goal == 1.0f && std::abs(scale_ - 1.0f) < 0.002f && std::abs(scaleVelocity_) < 0.05f) {
      scale_ = 1.0f;
      scaling_ = false;
    }
    transform().SetLocalScale(baseScale_ * glm::vec3(scale_, scale_, 1.0f));
  }
}

void Selectable::OnDisable() {
  pointerDown_ = pointerInside_ = false;
  // White is the neutral tint; the fade fields below are set to match, so the next fade starts
  // from it.
  if (target_ && transition_ == Transition::ColorTint) target_->SetTintColor(glm::vec4(1.0f));
  fadeGoal_ = fadeFrom_ = glm::vec4(1.0f);
  fadeProgress_ = 1;
  if (scaling_) {
    transform().SetLocalScale(baseScale_);
    scaling_ = false;
  }
}

}  // namespace engine
