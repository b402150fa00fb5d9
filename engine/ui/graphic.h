#pragma once
// Base of everything the UI draws (images, texts). A graphic fills its
// RectTransform; it can be hit by pointers when `raycastTarget` is set.

#include <glm/glm.hpp>
#include <memory>

#include "engine/core/component.h"
#include "engine/ui/ui_material.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

class RectTransform;
class UiTexture;

class Graphic : public Component {
 public:
  glm::vec4 Color() const { return color_; }
  void SetColor(const glm::vec4& color) { color_ = color; }
  float Alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }
  // Whether pointers can hit it; false lets them through to what lies behind.
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }
  // Null means the default material.
  const std::shared_ptr<UiMaterial>& Material() const { return material_; }
  void SetMaterial(std::shared_ptr<UiMaterial> material) { material_ = std::move(material); }
  // A second colour multiplied in by control transitions (press, disable),
  // kept apart from Color so fades and tints don't overwrite each other.
  glm::vec4 TintColor() const { return tint_; }
  void SetTintColor(const glm::vec4& tint) { tint_ = tint; }

  RectTransform* Rect();
  // The texture the mesh samples; null means plain white.
  virtual UiTexture* MainTexture() { return nullptr; }
  // The mesh in local space: PopulateMesh, then every enabled mesh effect on
  // the object, in component order.
  void BuildMesh(UiMesh& mesh);
  // Whether a local point inside the rectangle counts as a hit.
  virtual bool IsRaycastLocationValid(glm::vec2 localPoint) { return true; }

 protected:
  virtual void PopulateMesh(UiMesh& mesh) = 0;
  void Awake() override;

 private:
  glm::vec4 color_{1.0f};
  glm::vec4 tint_{1.0f};
  bool raycastTarget_ = true;
  std::shared_ptr<UiMaterial> material_;
  RectTransform* rect_ = nullptr;
};

// Changes a graphic's mesh after it was built (shadows, outlines, shine).
class MeshEffect : public Component {
 public:
  virtual void ModifyMesh(UiMesh& mesh, Graphic& graphic) = 0;
};

}  // namespace engine
