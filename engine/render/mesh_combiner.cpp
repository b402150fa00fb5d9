/*
 * Bakes the meshes of the enabled renderers below an object into one mesh in that object's space.
 * Vertices go into shared arrays, while triangles are sorted into one index list per distinct
 * material, so list i and material i must stay in step. The new child receives both, and only then
 * are the source renderers switched off.
 */
#include "engine/render/mesh_combiner.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

GameObject* MeshCombiner::CombineMeshes() {
  GameObject& self = gameObject();
  if (combined_) {
    GameObject::Destroy(combined_);
    combined_ = nullptr;
  }
  const glm::mat4 toParent = transform().WorldToLocalMatrix();

  std::vector<std::shared_ptr<Material>> materials;
  std::vector<std::vector<uint32_t>> indexLists;
  std::vector<glm::vec3> positions, normals;
  std::vector<glm::vec2> uvs;
  std::vector<Color> colors;
  bool anyColors = false;
  std::vector<MeshRenderer*> gathered;

  for (MeshRenderer* renderer : self.GetComponentsInChildren<MeshRenderer>()) {
    GameObject& child = renderer->gameObject();
    // Renderers already switched off, including by an earlier call, are passed over.
    if (&child == &self || child.IsDestroyed() || !renderer->enabled()) continue;
    const MeshFilter* filter = child.GetComponent<MeshFilter>();
    std::shared_ptr<Mesh> mesh = filter ? filter->SharedMesh() : nullptr;
    if (!mesh) {
      Log::Warning("render: " + child.Path() + " has no mesh to combine; skipped");
      continue;
    }
    const glm::mat4 m = toParent * child.transform().LocalToWorldMatrix();
    // The inverse transpose keeps normals perpendicular to surfaces under uneven scale, where the
    // plain matrix would tilt them.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    // A negative determinant, as from scale (-1, 1, 1), turns triangles inside out, so two corners
    // are swapped below to restore the winding.
    const bool mirrored = glm::determinant(glm::mat3(m)) < 0;
    // Offset of this mesh's vertices in the merged arrays: after a first mesh of 24 vertices,
    // index 3 becomes 27.
    const uint32_t base = static_cast<uint32_t>(positions.size());
    const auto& v = mesh->Vertices();
    for (size_t i = 0; i < v.size(); ++i) {
      positions.push_back(glm::vec3(m * glm::vec4(v[i], 1.0f)));
      // Missing normals, texture coordinates and colours get defaults, so the arrays stay as long
      // as `positions` and later meshes keep lining up.
      glm::vec3 n = normalMatrix * (i < mesh->Normals().size() ? mesh->Normals()[i] : glm::vec3(0, 1, 0));
      float len = glm::length(n);
      normals.push_back(len > 1e-12f ? n / len : glm::vec3(0, 1, 0));
      uvs.push_back(i < mesh->Uv().size() ? mesh->Uv()[i] : glm::vec2(0.0f));
      colors.push_back(i < mesh->Colors().size() ? mesh->Colors()[i] : Colors::White);
    }
    anyColors = anyColors || !mesh->Colors().empty();
    const auto& slots = renderer->SharedMaterials();
    const int subMeshes = std::min(mesh->SubMeshCount(), static_cast<int>(slots.size()));
    for (int s = 0; s < subMeshes; ++s) {
      const std::shared_ptr<Material>& material = slots[static_cast<size_t>(s)];
      if (!material) continue;
      auto found = std::find(materials.begin(), materials.end(), material);
      // For a new material this equals the old list size, which is the index of the entry appended
      // next. It is taken before push_back, which may invalidate `found`.
      size_t slot = static_cast<size_t>(found - materials.begin());
      if (found == materials.end()) {
        materials.push_back(material);
        indexLists.emplace_back();
      }
      std::vector<uint32_t>& list = indexLists[slot];
      const std::vector<uint32_t> triangles = mesh->GetTriangles(s);
      for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        uint32_t a = triangles[t] + base, b = triangles[t + 1] + base, c = triangles[t + 2] + base;
        if (mirrored) std::swap(b, c);
        list.insert(list.end(), {a, b, c});
      }
    }
    gathered.push_back(renderer);
  }
  if (gathered.empty()) return nullptr;

  auto mesh = std::make_shared<Mesh>();
  mesh->SetName(CombinedName(self.Name()));
  mesh->SetVertices(std::move(positions));
  mesh->SetNormals(std::move(normals));
  mesh->SetUv(std::move(uvs));
  // Colours are stored only if some source mesh had them; otherwise the mesh keeps none.
  if (anyColors) mesh->SetColors(std::move(colors));
  mesh->SetSubMeshes(indexLists);

  combined_ = GameObject::Create(CombinedName(self.Name()), &transform());
  combined_->SetLayer(self.Layer());
  combined_->AddComponent<MeshFilter>()->SetMesh(mesh);
  combined_->AddComponent<MeshRenderer>()->SetSharedMaterials(materials);
  for (MeshRenderer* renderer : gathered) renderer->SetEnabled(false);
  return combined_;
}

}  // namespace engine
