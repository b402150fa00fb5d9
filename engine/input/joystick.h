#pragma once
// A floating on-screen joystick. It lives on a touch area (an element with a
// raycast-target graphic); where a finger goes down in the area the base
// appears, and the knob follows the finger within the base's radius. The
// axes are in [-1, 1]: below the dead zone they read 0, and with snapping an
// axis reads -1, 0 or 1. While no finger holds it, keyboard and controller
// steering (Input::SteeringVector) drive it instead; releasing returns it
// to 0.

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class RectTransform;

class Joystick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  enum class AxisOptions { Both, Horizontal, Vertical };

  float Horizontal() const;
  float Vertical() const;
  glm::vec2 Direction() const { return {Horizontal(), Vertical()}; }
  // A finger holds the joystick.
  bool IsHeld() const { return pointerId_ != kNoPointer; }

  // The base (shown where the finger lands) and the knob inside it.
  void SetBackground(RectTransform* background) { background_ = background; }
  RectTransform* Background() const { return background_; }
  void SetHandle(RectTransform* handle) { handle_ = handle; }
  RectTransform* Handle() const { return handle_; }
  // How far the knob travels, as a fraction of the base's radius.
  float HandleRange() const { return handleRange_; }
  void SetHandleRange(float range) { handleRange_ = range; }
  // Deflections below this fraction of the radius read as 0.
  float DeadZone() const { return deadZone_; }
  void SetDeadZone(float deadZone) { deadZone_ = deadZone; }
  AxisOptions GetAxisOptions() const { return axisOptions_; }
  void SetAxisOptions(AxisOptions options) { axisOptions_ = options; }
  bool SnapX() const { return snapX_; }
  void SetSnapX(bool snap) { snapX_ = snap; }
  bool SnapY() const { return snapY_; }
  void SetSnapY(bool snap) { snapY_ = snap; }
  // Floating: the base appears at the touch and hides on release.
  bool Floating() const { return floating_; }
  void SetFloating(bool floating) { floating_ = floating; }
  bool KeyboardSteering() const { return keyboard_; }
  void SetKeyboardSteering(bool value) { keyboard_ = value; }

  void OnPointerDown(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;

  // The raw vector after the dead zone (before snapping).
  glm::vec2 RawInput() const { return input_; }

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  static constexpr int kNoPointer = -1000;
  void Follow(glm::vec2 screenPoint);
  void Release();
  glm::vec2 Shaped(glm::vec2 v) const;
  float Snap(float value, int axis) const;

  RectTransform* background_ = nullptr;
  RectTransform* handle_ = nullptr;
  float handleRange_ = 1.0f;
  float deadZone_ = 0.1f;
  AxisOptions axisOptions_ = AxisOptions::Both;
  bool snapX_ = false, snapY_ = false;
  bool floating_ = true;
  bool keyboard_ = true;
  glm::vec2 input_{0.0f};
  int pointerId_ = kNoPointer;
};

}  // namespace engine
