#pragma once
// A sphere collider. Under a non-uniform scale the largest axis scales it.

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  // Local units, before the object's scale.
  float Radius() const { return radius_; }
  void SetRadius(float radius);

  ShapeKind Kind() const override { return ShapeKind::Sphere; }
  glm::vec3 LocalHalfExtents() const override { return glm::vec3(radius_); }

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
