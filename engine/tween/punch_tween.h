#pragma once
// Internal: a punch shakes a transform's local position, scale or rotation
// away from where it stood and back, swinging `vibrato` times a second with
// shrinking swings; `elasticity` (0 to 1) is how far each swing back goes
// past the start, as a share of the swing out.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/tween_core.h"

namespace engine {
class Transform;
}

namespace engine::detail {

class PunchTween : public TweenCore {
 public:
  enum class Kind { Position, Scale, Rotation };
  PunchTween(Transform& transform, Kind kind, glm::vec3 punch, int vibrato, float elasticity);
  void Release() override;

  // The offset from the start at `t` in [0, 1] of a punch of `swings` swings.
  static glm::vec3 Offset(const glm::vec3& punch, int swings, float elasticity, float t);

 protected:
  void Begin() override;
  void Apply(float eased, int loop) override;

 private:
  Transform* transform_;
  Kind kind_;
  glm::vec3 punch_;
  int vibrato_;
  float elasticity_;
  glm::vec3 startVector_{0};
  glm::quat startRotation_{1, 0, 0, 0};
};

}  // namespace engine::detail
