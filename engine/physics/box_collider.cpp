/*
 * Stores a new box size and marks the shape changed, unless the size is the same.
 */
#include "engine/physics/box_collider.h"

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
  if (size_ == size) return;
  size_ = size;
  MarkShapeChanged();
}

}  // namespace engine
