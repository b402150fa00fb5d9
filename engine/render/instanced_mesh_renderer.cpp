/*
 * Keeps a list of instances with show flags and packs the shown ones into one contiguous buffer
 * for a single draw. Edits change the list and set dirty_; Refresh rebuilds the buffer and the
 * combined bounds, and both LocalBounds and CollectDraws call it first. Many edits between two
 * such calls therefore cost one rebuild. Hiding an instance shifts the packed positions after it,
 * so indices refer to the list and not to the buffer.
 */
#include "engine/render/instanced_mesh_renderer.h"

#include <stdexcept>

#include "engine/core/game_object.h"

namespace engine {

InstancedMeshRenderer::InstancedMeshRenderer() = default;

void InstancedMeshRenderer::SetMesh(std::shared_ptr<engine::Mesh> mesh) {
  mesh_ = std::move(mesh);
  dirty_ = true;
}

int InstancedMeshRenderer::Add(const glm::mat4& matrix, const Color& color) {
  instances_.push_back({{matrix, color}, true});
  ++visibleCount_;
  dirty_ = true;
  return Count() - 1;
}

void InstancedMeshRenderer::Clear() {
  instances_.clear();
  visibleCount_ = 0;
  dirty_ = true;
}

// The reference points into instances_, so a later Add or Clear can invalidate it.
const glm::mat4& InstancedMeshRenderer::Matrix(int index) const {
  if (!Valid(index)) throw std::out_of_range("instance index out of range");
  return instances_[static_cast<size_t>(index)].data.matrix;
}

void InstancedMeshRenderer::SetMatrix(int index, const glm::mat4& matrix) {
  if (!Valid(index)) throw std::out_of_range("instance index out of range");
  instances_[static_cast<size_t>(index)].data.matrix = matrix;
  dirty_ = true;
}

Color InstancedMeshRenderer::GetColor(int index) const {
  if (!Valid(index)) throw std::out_of_range("instance index out of range");
  return instances_[static_cast<size_t>(index)].data.color;
}

void InstancedMeshRenderer::SetColor(int index, const Color& color) {
  if (!Valid(index)) throw std::out_of_range("instance index out of range");
  instances_[static_cast<size_t>(index)].data.color = color;
  dirty_ = true;
}

bool InstancedMeshRenderer::IsShown(int index) const {
  if (!Valid(index)) throw std::out_of_range("instance index out of range");
  return instances_[static_cast<size_t>(index)].shown;
}

void InstancedMeshRenderer::SetShown(int index, bool shown) {
  if (!Valid(index)) throw std::out_of_range("instance index out of range");
  Instance& instance = instances_[static_cast<size_t>(index)];
  // A repeated call must not be counted twice, because visibleCount_ has to equal the number of
  // shown entries.
  if (instance.shown == shown) return;
  instance.shown = shown;
  visibleCount_ += shown ? 1 : -1;
  dirty_ = true;
}

void InstancedMeshRenderer::Refresh() {
  // Editing the mesh in place does not set dirty_ but can move its bounds, so its version is
  // compared as well.
  if (!dirty_ && (!mesh_ || mesh_->Version() == boundsMeshVersion_)) return;
  auto& data = packed_.Data();
  data.clear();
  data.reserve(static_cast<size_t>(visibleCount_));
  bool first = true;
  Bounds meshBounds = mesh_ ? mesh_->GetBounds() : Bounds{};
  for (const Instance& instance : instances_) {
    if (!instance.shown) continue;
    data.push_back(instance.data);
    Bounds b = meshBounds.Transformed(instance.data.matrix);
    // The first shown instance replaces the old box; encapsulating it instead would keep space
    // from the previous rebuild.
    if (first) localBounds_ = b;
    else localBounds_.Encapsulate(b);
    first = false;
  }
  if (first) localBounds_ = {};
  packed_.MarkModified();
  boundsMeshVersion_ = mesh_ ? mesh_->Version() : 0;
  dirty_ = false;
}

Bounds InstancedMeshRenderer::LocalBounds() {
  Refresh();
  return localBounds_;
}

void InstancedMeshRenderer::CollectDraws(const CameraView& view, std::vector<DrawItem>& out) {
  if (!mesh_ || !material_ || mesh_->SubMeshCount() == 0) return;
  Refresh();
  if (packed_.Count() == 0) return;
  DrawItem item;
  // The item holds plain pointers, so the mesh, the material and this component's buffer must
  // outlive its use.
  item.mesh = mesh_.get();
  item.material = material_.get();
  item.model = transform().LocalToWorldMatrix();
  item.instances = &packed_;
  item.worldBounds = localBounds_.Transformed(item.model);
  out.push_back(item);
}

}  // namespace engine
