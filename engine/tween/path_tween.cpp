/*
 * Moves a transform along a path built once, when the tween begins: Begin joins the transform's
 * current position to the waypoints, and Apply then samples that path at the eased progress.
 * Position is written first, then the facing if the path should steer it. Local mode reads and
 * writes positions in the parent's space throughout.
 */
#include "engine/tween/path_tween.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.h"

namespace engine::detail {

void PathTween::Release() {
  TweenCore::Release();
  transform_ = nullptr;
}

void PathTween::Begin() {
  std::vector<glm::vec3> points;
  points.reserve(waypoints_.size() + 1);
  points.push_back(options_.local ? transform_->LocalPosition() : transform_->Position());
  points.insert(points.end(), waypoints_.begin(), waypoints_.end());
  path_.emplace(std::move(points), options_.closed, options_.resolution);
}

void PathTween::Apply(float eased, int loop) {
  if (!transform_ || !path_) return;
  glm::vec3 p = path_->PointAt(eased);
  // An open path carries on from its own end: if it runs from x = 1 to x = 4, loop 2 is shifted by
  // 6.
  if (loopType == LoopType::Incremental && !options_.closed)
    p += (path_->Points().back() - path_->Points().front()) * static_cast<float>(loop);
  if (snapping) p = glm::round(p);
  if (options_.local) transform_->SetLocalPosition(p);
  else transform_->SetPosition(p);

  if (!options_.orientToPath) return;
  glm::vec3 direction = path_->DirectionAt(eased);
  // Local points give a direction in the parent's space, so it is turned by the parent before it
  // sets the rotation.
  if (options_.local && transform_->Parent()) direction = transform_->Parent()->TransformDirection(direction);
  // Looking straight along `up` has no defined roll; keep the last facing.
  if (glm::length(direction) < 1e-6f || glm::length(glm::cross(direction, options_.up)) < 1e-6f) return;
  transform_->SetRotation(glm::quatLookAtLH(direction, glm::normalize(options_.up)));
}

}  // namespace engine::detail
