#pragma once
// Draws the mesh of the object's MeshFilter with one material per sub-mesh,
// placed by the object's transform.

#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_component.h"

namespace engine {

class GameObject;
class MeshFilter;

class MeshRenderer : public RenderComponent {
 public:
  // Adds a MeshFilter (if missing) and a MeshRenderer to `object`.
  static MeshRenderer* AddTo(GameObject* object, std::shared_ptr<engine::Mesh> mesh,
                             std::shared_ptr<engine::Material> material);

  // The first material slot as assigned (shared with whoever else uses it).
  std::shared_ptr<engine::Material> SharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<engine::Material> material);
  const std::vector<std::shared_ptr<engine::Material>>& SharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>> materials);
  // This renderer's own copy of the first material, made on first use, so a
  // change ("_Speed" of one belt) affects only this object.
  std::shared_ptr<engine::Material> Material();
  void SetMaterial(std::shared_ptr<engine::Material> material) { SetSharedMaterial(std::move(material)); }

  // The drawn mesh (the MeshFilter's), or null.
  std::shared_ptr<engine::Mesh> DrawnMesh() const;
  // World-space bounds of the drawn mesh.
  Bounds WorldBounds() const;

  void CollectDraws(const CameraView& view, std::vector<DrawItem>& out) override;

 private:
  std::vector<std::shared_ptr<engine::Material>> materials_;
  std::vector<bool> ownMaterial_;
};

}  // namespace engine
