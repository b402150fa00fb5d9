/*
 * Moves an element between a recorded shown place and a hidden one along one axis, using tweens
 * tied to the component. Awake, Show and Hide each call CorrectDistance first, because the goals
 * are computed from the values it fixes. SlideTo kills the running slide before it starts another,
 * so two tweens do not pull on the same position.
 */
#include "game/ui/slide_button.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"

namespace game {

void SlideButton::Awake() { CorrectDistance(); }

void SlideButton::CorrectDistance() {
  // The sign is folded in once: DOWN with 900 becomes -900, so origin plus distance is the hidden
  // place in each direction. A second pass would flip it back and could record a mid-slide
  // position as the shown one.
  if (correctedDistance) return;
  correctedDistance = true;
  if (direction == Direction::DOWN || direction == Direction::LEFT) slideDistance = -slideDistance;
  originPosition = Axis();
}

// A UI element slides in its anchored position, which stays put when the
// screen's shape changes the parent's size; anything else in its local position.
float SlideButton::Axis() const {
  if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
    glm::vec2 p = rect->AnchoredPosition();
    return Vertical() ? p.y : p.x;
  }
  glm::vec3 p = transform().LocalPosition();
  return Vertical() ? p.y : p.x;
}

void SlideButton::SetAxis(float value) {
  if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
    glm::vec2 p = rect->AnchoredPosition();
    (Vertical() ? p.y : p.x) = value;
    rect->SetAnchoredPosition(p);
    return;
  }
  glm::vec3 p = transform().LocalPosition();
  (Vertical() ? p.y : p.x) = value;
  transform().SetLocalPosition(p);
}

engine::Tween SlideButton::SlideTo(float goal, float seconds, bool snap) {
  engine::TweenManager::Kill(this);
  engine::Tween tween =
      engine::Tweens::To(this, &SlideButton::Axis, &SlideButton::SetAxis, goal, seconds).SetEase(engine::Ease::OutQuad);
  if (snap) tween.SetSnapping(true);
  return tween;
}

engine::Tween SlideButton::Show(std::function<void()> onComplete) {
  CorrectDistance();
  if (isShow) return {};
  isShow = true;
  engine::TweenManager::Kill(this);
  // Jumps to the hidden place even when a slide-out was halfway, so an entrance covers the full
  // distance, such as -900 to 0.
  SetAxis(originPosition + slideDistance);
  engine::Tween tween = SlideTo(originPosition, slideDuration, true);
  if (onComplete) tween.OnComplete(std::move(onComplete));
  return tween;
}

void SlideButton::Hide(engine::CancellationToken, bool forceReset, bool forceHide) {
  CorrectDistance();
  // Cleared before the slide ends, so a Show during the slide-out is not ignored.
  isShow = false;
  // The goal is absolute, so a repeated Hide does not push the element further out.
  engine::Tween tween = SlideTo(originPosition + slideDistance, forceHide ? 0.0f : slideDuration, true);
  if (forceReset) tween.OnComplete([this] { Reset(); });
}

void SlideButton::Reset() {
  engine::TweenManager::Kill(this);
  isShow = false;
  SetAxis(originPosition);
}

}  // namespace game
