/*
 * Stores a sphere's radius and signals a shape change only when it differs.
 */
#include "engine/physics/sphere_collider.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
  if (radius_ == radius) return;
  radius_ = radius;
  MarkShapeChanged();
}

}  // namespace engine
