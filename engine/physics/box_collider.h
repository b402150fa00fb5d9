#pragma once
// An oriented box collider.

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  // Edge lengths in the object's local units.
  glm::vec3 Size() const { return size_; }
  void SetSize(const glm::vec3& size);

  ShapeKind Kind() const override { return ShapeKind::Box; }
  glm::vec3 LocalHalfExtents() const override { return size_ * 0.5f; }

 private:
  glm::vec3 size_{1.0f};
};

}  // namespace engine
