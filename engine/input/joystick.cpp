/*
 * Turns one finger's offset from the base into a steering vector, or takes the vector from
 * keyboard and controller while no finger holds it. Pressing captures a pointer id, drags with
 * that id go through Follow, and Release drops the id and zeroes the vector. Both sources pass
 * through Shaped into input_, and snapping is applied only when an axis is read.
 */
#include "engine/input/joystick.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

float Sign(float v) { return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f; }

}  // namespace

void Joystick::Start() {
  if (floating_ && background_) background_->gameObject().SetActive(false);
}

void Joystick::OnDisable() { Release(); }

glm::vec2 Joystick::Shaped(glm::vec2 v) const {
  // The unused axis is dropped before measuring, so with Horizontal a purely vertical drag stays
  // in the dead zone.
  if (axisOptions_ == AxisOptions::Horizontal) v.y = 0;
  if (axisOptions_ == AxisOptions::Vertical) v.x = 0;
  float length = glm::length(v);
  if (length < deadZone_) return {0, 0};
  return length > 1 ? v / length : v;
}

// With both axes, an axis snaps to 0 while the stick points within 22.5° of
// the other axis, else to ±1: eight directions.
float Joystick::Snap(float value, int axis) const {
  if (value == 0) return 0;
  if (axisOptions_ != AxisOptions::Both) return Sign(value);
  // An input of (0.9, 0.2) lies at about 12.5°, giving x = 1 and y = 0; (0.6, 0.6) lies at 45° and
  // gives (1, 1), which is longer than 1.
  glm::vec2 v = input_;
  float angle = std::atan2(std::abs(v.y), std::abs(v.x)) * 180.0f / 3.14159265f;  // 0 = along x
  if (axis == 0) return angle > 67.5f ? 0.0f : Sign(value);
  return angle < 22.5f ? 0.0f : Sign(value);
}

float Joystick::Horizontal() const { return snapX_ ? Snap(input_.x, 0) : input_.x; }
float Joystick::Vertical() const { return snapY_ ? Snap(input_.y, 1) : input_.y; }

void Joystick::OnPointerDown(PointerEventData& event) {
  if (IsHeld()) return;  // one finger steers; others are ignored
  pointerId_ = event.pointerId;
  if (background_) {
    if (floating_) {
      // Must precede Follow, which measures from the base's position: a floating stick thus starts
      // at zero deflection.
      background_->transform().SetPosition({event.position.x, event.position.y, background_->transform().Position().z});
      background_->gameObject().SetActive(true);
    }
  }
  Follow(event.position);
}

void Joystick::OnDrag(PointerEventData& event) {
  if (event.pointerId != pointerId_) return;
  Follow(event.position);
}

void Joystick::OnPointerUp(PointerEventData& event) {
  if (event.pointerId != pointerId_) return;
  Release();
}

void Joystick::Follow(glm::vec2 screenPoint) {
  RectTransform* base = background_ ? background_ : RectTransform::Of(gameObject());
  UiRect screen = base->ScreenRect();
  glm::vec2 centre = background_ ? glm::vec2(background_->transform().Position()) : screen.center();
  float radiusPixels = 0.5f * std::min(screen.width, screen.height);
  if (radiusPixels <= 0) return;
  input_ = Shaped((screenPoint - centre) / radiusPixels);
  if (handle_) {
    // The knob may sit inside the dead zone too: it follows the finger.
    glm::vec2 raw = (screenPoint - centre) / radiusPixels;
    if (glm::length(raw) > 1) raw = glm::normalize(raw);
    // The knob is placed in the base's own units, not pixels: a raw 0.5 on a base 100 units wide
    // moves it 25 units at handle range 1.
    glm::vec2 radiusUnits = base->Rect().size() * 0.5f;
    handle_->SetAnchoredPosition(raw * radiusUnits * handleRange_);
  }
}

void Joystick::Release() {
  pointerId_ = kNoPointer;
  input_ = {0, 0};
  if (handle_) handle_->SetAnchoredPosition({0, 0});
  if (floating_ && background_) background_->gameObject().SetActive(false);
}

void Joystick::Update() {
  if (IsHeld() || !keyboard_) return;
  input_ = Shaped(Input::SteeringVector());
}

}  // namespace engine
