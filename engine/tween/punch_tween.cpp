#include "engine/tween/punch_tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"

namespace engine::detail {

PunchTween::PunchTween(Transform& transform, Kind kind, glm::vec3 punch, int vibrato, float elasticity)
    : transform_(&transform), kind_(kind), punch_(punch), vibrato_(std::max(1, vibrato)),
      elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {
  ease = Ease::Linear;  // the swings carry their own easing
}

void PunchTween::Release() {
  TweenCore::Release();
  transform_ = nullptr;
}

glm::vec3 PunchTween::Offset(const glm::vec3& punch, int swings, float elasticity, float t) {
  swings = std::max(2, swings);
  t = std::clamp(t, 0.0f, 1.0f);
  // Swing k goes from the previous swing's end to its own end: out to the
  // punch on even swings, back past the start on odd ones, all shrinking
  // linearly; the last swing ends at the start.
  auto end = [&](int k) -> float {
    if (k < 0 || k >= swings - 1) return 0;
    float size = static_cast<float>(swings - k) / swings;
    return k % 2 == 0 ? size : -size * elasticity;
  };
  float scaled = t * swings;
  int k = std::min(static_cast<int>(scaled), swings - 1);
  float u = scaled - static_cast<float>(k);
  float smooth = -(std::cos(3.14159265f * u) - 1) / 2;  // in-out sine
  float from = end(k - 1), to = end(k);
  return punch * (from + (to - from) * smooth);
}

void PunchTween::Begin() {
  switch (kind_) {
    case Kind::Position: startVector_ = transform_->LocalPosition(); break;
    case Kind::Scale: startVector_ = transform_->LocalScale(); break;
    case Kind::Rotation: startRotation_ = transform_->LocalRotation(); break;
  }
}

void PunchTween::Apply(float eased, int loop) {
  if (!transform_) return;
  int swings = static_cast<int>(std::lround(vibrato_ * std::max(duration, 0.0f)));
  glm::vec3 offset = Offset(punch_, swings, elasticity_, eased);
  switch (kind_) {
    case Kind::Position: {
      glm::vec3 p = startVector_ + offset;
      transform_->SetLocalPosition(snapping ? glm::round(p) : p);
      break;
    }
    case Kind::Scale: transform_->SetLocalScale(startVector_ + offset); break;
    case Kind::Rotation: transform_->SetLocalRotation(startRotation_ * QuatFromEuler(offset)); break;
  }
}

}  // namespace engine::detail
