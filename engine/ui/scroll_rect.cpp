/*
 * Moves the content's anchored position in response to drags, the wheel and its own velocity, with
 * bounds measured in the viewport's local space. Drag events place the content directly, while
 * LateUpdate() does the gliding and springing back, samples the drag velocity and reports changes.
 * CalculateOffset() is the shared edge test: it returns the correction that brings a proposed move
 * back into bounds, and each movement type applies it in its own way. User-driven writes and
 * programmatic jumps alike go through SetContentPosition(), which holds disabled axes still.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// How far an edge moves when pulled `overStretching` past it.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  float sign = overStretching < 0 ? -1.0f : 1.0f;
  // The result grows ever more slowly and stays below the view size. Pulling 100 past the edge of
  // a 400 view gives (1 - 1 / 1.1375) * 400, about 48.
  return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// Critically damped approach, as game engines' SmoothDamp.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // True when the step reached or passed the target from either side; the value then lands on it
  // and the velocity becomes zero. The division needs a nonzero dt, which LateUpdate() ensures.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = (output - target) / dt;
  }
  return output;
}

}  // namespace

RectTransform* ScrollRect::Viewport() const {
  return viewport_ ? viewport_ : gameObject().GetComponent<RectTransform>();
}

glm::vec2 ScrollRect::LocalPoint(glm::vec2 screenPoint) {
  RectTransform* view = Viewport();
  return view ? view->ScreenToLocal(screenPoint) : screenPoint;
}

UiRect ScrollRect::ViewBounds() {
  RectTransform* view = Viewport();
  return view ? view->Rect() : UiRect{};
}

UiRect ScrollRect::ContentBounds() {
  RectTransform* view = Viewport();
  if (!content_ || !view) return {};
  // Starts inverted so that the first corner replaces both limits. Going through world space takes
  // in the content's scale and rotation and any objects between it and the viewport.
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (const glm::vec3& corner : content_->WorldCorners()) {
    glm::vec2 p(view->transform().InverseTransformPoint(corner));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  UiRect bounds = UiRect::MinMax(lo.x, lo.y, hi.x, hi.y);
  // Content smaller than the view counts as view-sized, anchored at its pivot.
  UiRect viewBounds = ViewBounds();
  glm::vec2 pivot = content_->Pivot();
  for (int axis = 0; axis < 2; ++axis) {
    float excess = viewBounds.size()[axis] - bounds.size()[axis];
    if (excess > 0) {
      // Take a view from -200 to 200 and content 100 high with pivot 1, its top at 200. The excess
      // is 300, so the minimum goes from 100 to -200 and the bounds match the view: short content
      // rests at the top.
      float min = bounds.min()[axis] - excess * pivot[axis];
      if (axis == 0) bounds.x = min, bounds.width = viewBounds.width;
      else bounds.y = min, bounds.height = viewBounds.height;
    }
  }
  return bounds;
}

glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) {
  glm::vec2 offset(0.0f);
  if (movement_ == MovementType::Unrestricted) return offset;
  UiRect content = ContentBounds();
  UiRect view = ViewBounds();
  glm::vec2 min = content.min() + delta, max = content.max() + delta;
  for (int axis = 0; axis < 2; ++axis) {
    if ((axis == 0 && !horizontal_) || (axis == 1 && !vertical_)) continue;
    // A content minimum of -180 in a view starting at -200 leaves a gap of 20, so the offset is
    // -20. Since the bounds are at least view-sized, a gap can open at one end only, apart from
    // rounding.
    if (min[axis] > view.min()[axis]) offset[axis] = view.min()[axis] - min[axis];
    else if (max[axis] < view.max()[axis]) offset[axis] = view.max()[axis] - max[axis];
  }
  return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
  if (!content_) return;
  glm::vec2 current = content_->AnchoredPosition();
  if (!horizontal_) position.x = current.x;
  if (!vertical_) position.y = current.y;
  if (position != current) content_->SetAnchoredPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& event) { velocity_ = {0, 0}; }

void ScrollRect::OnBeginDrag(PointerEventData& event) {
  if (!isActiveAndEnabled() || !content_) return;
  // From where the finger went down, so the content stays under the finger
  // although the drag only starts past the threshold.
  pointerStart_ = LocalPoint(event.pressPosition);
  contentStart_ = content_->AnchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& event) {
  if (!dragging_ || !isActiveAndEnabled() || !content_) return;
  glm::vec2 delta = LocalPoint(event.position) - pointerStart_;
  glm::vec2 position = contentStart_ + delta;
  // The bounds are measured where the content is now, so the proposed position is passed as a
  // difference from the current one, not from the drag's start.
  glm::vec2 offset = CalculateOffset(position - content_->AnchoredPosition());
  // This puts the content exactly at the edge. Elastic then gives back part of the overshoot: an
  // offset of -100 in a 400 view leaves the content about 48 past the edge.
  position += offset;
  if (movement_ == MovementType::Elastic) {
    UiRect view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis)
      if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], view.size()[axis]);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& event) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& event) {
  if (!isActiveAndEnabled() || !content_) return;
  glm::vec2 delta = event.scrollDelta;
  // A vertical-only list scrolls with either wheel axis.
  if (vertical_ && !horizontal_ && std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
  if (horizontal_ && !vertical_ && std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
  // Wheel away from the user reveals what is above: the content moves down.
  glm::vec2 position = content_->AnchoredPosition() + glm::vec2(delta.x, -delta.y) * sensitivity_;
  // Elastic content may overshoot here; LateUpdate() springs it back.
  if (movement_ == MovementType::Clamped) position += CalculateOffset(position - content_->AnchoredPosition());
  // Ends any glide, which would otherwise carry on from the new position.
  velocity_ = {0, 0};
  SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
  if (!content_) return;
  float dt = Time::UnscaledDeltaTime();
  if (dt <= 0) return;
  glm::vec2 offset = CalculateOffset({0, 0});
  if (!dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
    glm::vec2 position = content_->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (movement_ == MovementType::Elastic && offset[axis] != 0) {
        float speed = velocity_[axis];
        // The target is the in-bounds position, and the axis velocity carries over, so a fast
        // release first runs on past the edge before returning.
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity_, dt);
        if (std::abs(speed) < 1) speed = 0;
        velocity_[axis] = speed;
      } else if (inertia_) {
        // Raising the rate to dt makes the decay independent of the frame rate: at 0.135, a speed
        // of 1000 is down to 135 after one second however many frames that took.
        velocity_[axis] *= std::pow(deceleration_, dt);
        // Decay alone would take very long to reach zero; below one unit per second the glide
        // ends.
        if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0;
      }
    }
    if (movement_ == MovementType::Clamped) {
      // A glide step may cross an edge; this takes back the part beyond it.
      position += CalculateOffset(position - content_->AnchoredPosition());
      offset = CalculateOffset(position - content_->AnchoredPosition());
    }
    SetContentPosition(position);
  }
  if (dragging_ && inertia_) {
    // The speed of the last frame's movement, blended in by ten times dt: at 0.02 s a fifth of the
    // new value counts. This smooths uneven pointer input, and the result becomes the glide speed
    // on release.
    glm::vec2 newVelocity = (content_->AnchoredPosition() - previousPosition_) / dt;
    velocity_ = velocity_ + (newVelocity - velocity_) * std::min(1.0f, dt * 10);
  }
  // Stored even when not dragging, so the first frame of a drag measures only its own movement.
  previousPosition_ = content_->AnchoredPosition();
  glm::vec2 normalized = NormalizedPosition();
  // Comparing once per frame catches moves from any source, including code that moves the content
  // directly, and sends at most one event per frame.
  if (normalized != lastNormalized_) {
    lastNormalized_ = normalized;
    onValueChanged.Invoke(normalized);
  }
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {0, 0};
}

glm::vec2 ScrollRect::NormalizedPosition() {
  UiRect content = ContentBounds();
  UiRect view = ViewBounds();
  glm::vec2 out(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    float range = content.size()[axis] - view.size()[axis];
    if (range <= 0.001f) {
      // Nothing to scroll, so dividing by the range is ruled out; the answer is one of the two
      // ends.
      out[axis] = view.min()[axis] > content.min()[axis] ? 1.0f : 0.0f;
      continue;
    }
    // With content 1000 high in a 400 view, the range is 600; a content bottom 300 below the
    // view's gives 0.5.
    out[axis] = (view.min()[axis] - content.min()[axis]) / range;
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
  SetHorizontalNormalizedPosition(position.x);
  SetVerticalNormalizedPosition(position.y);
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
  if (!content_) return;
  UiRect content = ContentBounds(), view = ViewBounds();
  float range = content.height - view.height;
  float target = view.y - y * range;  // where the content's bottom should be
  glm::vec2 p = content_->AnchoredPosition();
  p.y += target - content.y;
  bool was = vertical_;
  // SetContentPosition() ignores a disabled axis, so it is switched on for this call and then
  // restored. Code can thus scroll an axis the user cannot.
  vertical_ = true;
  SetContentPosition(p);
  vertical_ = was;
  velocity_.y = 0;
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
  if (!content_) return;
  UiRect content = ContentBounds(), view = ViewBounds();
  float range = content.width - view.width;
  float target = view.x - x * range;
  glm::vec2 p = content_->AnchoredPosition();
  p.x += target - content.x;
  bool was = horizontal_;
  horizontal_ = true;
  SetContentPosition(p);
  horizontal_ = was;
  velocity_.x = 0;
}

}  // namespace engine
