#pragma once
// A value between a minimum and a maximum, shown by a fill rectangle and a
// handle, set by pressing or dragging along the slider. A fill whose UiImage is
// of the Filled type gets the fill amount; otherwise its anchors follow the
// value.

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  UiEvent<float> onValueChanged;

  float MinValue() const { return min_; }
  void SetMinValue(float v);
  float MaxValue() const { return max_; }
  void SetMaxValue(float v);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool value);
  float Value() const { return value_; }
  // Clamps (and rounds, for whole numbers); listeners hear of a change.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // The value as a fraction of the range.
  float NormalizedValue() const;
  void SetNormalizedValue(float fraction);
  Direction GetDirection() const { return direction_; }
  void SetDirection(Direction d);
  RectTransform* FillRect() const { return fill_; }
  void SetFillRect(RectTransform* fill);
  RectTransform* HandleRect() const { return handle_; }
  void SetHandleRect(RectTransform* handle);

  void OnPointerDown(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnInitializePotentialDrag(PointerEventData& event) override;

 protected:
  void OnEnable() override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateDrag(glm::vec2 screenPoint);
  int Axis() const;
  bool Reversed() const;

  float min_ = 0, max_ = 1, value_ = 0;
  bool wholeNumbers_ = false;
  Direction direction_ = Direction::LeftToRight;
  RectTransform* fill_ = nullptr;
  RectTransform* handle_ = nullptr;
};

}  // namespace engine
