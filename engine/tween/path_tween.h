#pragma once
// Internal: moves a transform along a Catmull-Rom path that starts where the
// transform stands when the tween begins.

#include <optional>
#include <vector>

#include "engine/tween/catmull_rom_path.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tweens.h"

namespace engine {
class Transform;
}

namespace engine::detail {

class PathTween : public TweenCore {
 public:
  PathTween(Transform& transform, std::vector<glm::vec3> waypoints, PathOptions options)
      : transform_(&transform), waypoints_(std::move(waypoints)), options_(options) {}
  void Release() override;

 protected:
  void Begin() override;
  void Apply(float eased, int loop) override;

 private:
  Transform* transform_;
  std::vector<glm::vec3> waypoints_;
  PathOptions options_;
  std::optional<CatmullRomPath> path_;
};

}  // namespace engine::detail
