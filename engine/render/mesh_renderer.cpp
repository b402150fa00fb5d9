/*
 * Pairs the mesh of the object's MeshFilter with a list of material slots and turns them into draw
 * items. A flag beside each slot records whether the material is this renderer's own copy, so the
 * two lists must keep equal length. Assigning a material clears the flag, and Material() clones
 * the first slot once and sets it.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/mesh_filter.h"

namespace engine {

MeshRenderer* MeshRenderer::AddTo(GameObject* object, std::shared_ptr<engine::Mesh> mesh,
                                  std::shared_ptr<engine::Material> material) {
  MeshFilter* filter = object->GetComponent<MeshFilter>();
  if (!filter) filter = object->AddComponent<MeshFilter>();
  // An existing filter is reused, so its earlier mesh is replaced.
  filter->SetSharedMesh(std::move(mesh));
  auto* renderer = object->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterial(std::move(material));
  return renderer;
}

std::shared_ptr<Material> MeshRenderer::SharedMaterial() const {
  return materials_.empty() ? nullptr : materials_.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<engine::Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    ownMaterial_.push_back(false);
  } else {
    materials_[0] = std::move(material);
    ownMaterial_[0] = false;
  }
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>> materials) {
  materials_ = std::move(materials);
  ownMaterial_.assign(materials_.size(), false);
}

std::shared_ptr<Material> MeshRenderer::Material() {
  if (materials_.empty()) {
    materials_.push_back(std::make_shared<engine::Material>());
    ownMaterial_.push_back(true);
  }
  // A freshly created material is already owned and is not cloned; a null slot is returned as
  // null.
  if (!ownMaterial_[0] && materials_[0]) {
    materials_[0] = materials_[0]->Clone();
    ownMaterial_[0] = true;
  }
  return materials_[0];
}

std::shared_ptr<Mesh> MeshRenderer::DrawnMesh() const {
  const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
  return filter ? filter->SharedMesh() : nullptr;
}

Bounds MeshRenderer::WorldBounds() const {
  auto mesh = DrawnMesh();
  if (!mesh) return {transform().Position(), glm::vec3(0.0f)};
  return mesh->GetBounds().Transformed(transform().LocalToWorldMatrix());
}

void MeshRenderer::CollectDraws(const CameraView& view, std::vector<DrawItem>& out) {
  const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
  // A borrowed pointer: the filter keeps the mesh alive, so draw items must not outlive its hold
  // on it. The same goes for the materials held here.
  const engine::Mesh* mesh = filter ? filter->SharedMesh().get() : nullptr;
  if (!mesh || mesh->SubMeshCount() == 0 || materials_.empty()) return;
  // One item is filled with the shared values and copied per sub-mesh, with just the index and
  // material changing.
  DrawItem item;
  item.mesh = mesh;
  item.model = transform().LocalToWorldMatrix();
  item.worldBounds = mesh->GetBounds().Transformed(item.model);
  // Sub-mesh i is drawn with material i; sub-meshes without a material are not drawn.
  int count = std::min(mesh->SubMeshCount(), static_cast<int>(materials_.size()));
  for (int s = 0; s < count; ++s) {
    if (!materials_[static_cast<size_t>(s)]) continue;
    item.subMesh = s;
    item.material = materials_[static_cast<size_t>(s)].get();
    out.push_back(item);
  }
}

}  // namespace engine
