/*
 * Maps a value between two limits to a fraction that positions the fill and handle, and maps
 * pointer positions back to a value. Changes to the value go through Set(), which clamps,
 * optionally rounds, updates the visuals and then notifies. Pointer input takes the same path by
 * way of SetNormalizedValue(), so dragging and code obey the same rules.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Slider::SetMinValue(float v) {
  min_ = v;
  // Setting the current value again pulls it into the new range, and listeners hear of it if it
  // moved.
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  max_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
  wholeNumbers_ = value;
  Set(value_, true);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::NormalizedValue() const {
  // An empty range would divide by zero.
  if (max_ == min_) return 0;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) { SetValue(min_ + (max_ - min_) * std::clamp(fraction, 0.0f, 1.0f)); }

void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill) {
  fill_ = fill;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
  handle_ = handle;
  UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
  // The limits may be given in either order, while std::clamp needs the lower one first.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  float clamped = std::clamp(v, lo, hi);
  if (wholeNumbers_) clamped = std::round(clamped);
  bool changed = clamped != value_;
  value_ = clamped;
  // Runs even for an unchanged value, because the fraction also depends on the limits. It comes
  // before the event, so listeners find value and visuals up to date.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

int Slider::Axis() const {
  return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

void Slider::UpdateVisuals() {
  float n = NormalizedValue();
  int axis = Axis();
  if (fill_) {
    auto* image = fill_->gameObject().GetComponent<UiImage>();
    if (image && image->GetType() == UiImage::Type::Filled) {
      image->SetFillAmount(n);
    } else {
      glm::vec2 lo(0.0f), hi(1.0f);
      // At 0.3 the fill spans 0 to 0.3 of its parent, or 0.7 to 1 when reversed.
      if (Reversed()) lo[axis] = 1 - n;
      else hi[axis] = n;
      fill_->SetAnchors(lo, hi);
    }
  }
  if (handle_) {
    glm::vec2 lo(0.0f), hi(1.0f);
    // Equal anchors make the handle a point along the axis, so its length there is its own size
    // delta; across the axis it follows the parent.
    lo[axis] = hi[axis] = Reversed() ? 1 - n : n;
    handle_->SetAnchors(lo, hi);
  }
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

// The value under a screen point, measured along the area the handle (or the
// fill) moves in.
void Slider::UpdateDrag(glm::vec2 screenPoint) {
  RectTransform* area = nullptr;
  RectTransform* moving = handle_ ? handle_ : fill_;
  if (moving && moving->transform().Parent())
    area = moving->transform().Parent()->gameObject().GetComponent<RectTransform>();
  // Falls back to the slider's own rectangle when there is no moving part or its parent has no
  // RectTransform.
  if (!area) area = RectTransform::Of(gameObject());
  UiRect r = area->Rect();
  int axis = Axis();
  float length = r.size()[axis];
  if (length <= 0) return;
  glm::vec2 local = area->ScreenToLocal(screenPoint);
  // In an area from -100 to 100, a local position of 50 gives 0.75, or 0.25 once reversed. Points
  // beyond the ends count as the ends.
  float n = std::clamp((local[axis] - r.min()[axis]) / length, 0.0f, 1.0f);
  SetNormalizedValue(Reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& event) {
  Selectable::OnPointerDown(event);
  // The base handler returns without a result when the control is inert, so the test is repeated
  // before the value moves.
  if (!IsInteractable()) return;
  UpdateDrag(event.position);
}

void Slider::OnDrag(PointerEventData& event) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  UpdateDrag(event.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& event) {}

}  // namespace engine
