/*
 * Keeps a mesh pointer with an ownership flag, so a shared mesh is cloned once, before this object
 * first edits it.
 */
#include "engine/render/mesh_filter.h"

namespace engine {

void MeshFilter::SetSharedMesh(std::shared_ptr<engine::Mesh> mesh) {
  mesh_ = std::move(mesh);
  owned_ = false;
}

std::shared_ptr<Mesh> MeshFilter::Mesh() {
  if (mesh_ && !owned_) {
    mesh_ = mesh_->Clone();
    owned_ = true;
  }
  return mesh_;
}

void MeshFilter::SetMesh(std::shared_ptr<engine::Mesh> mesh) {
  mesh_ = std::move(mesh);
  owned_ = true;
}

}  // namespace engine
