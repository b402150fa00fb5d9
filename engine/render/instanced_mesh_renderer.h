#pragma once
// Draws many copies of one mesh with one material in a single draw call:
// each instance has its own matrix (relative to this object's transform) and
// a colour that tints the material. Hidden instances keep their slot, so
// indices stay stable (one brick per index).

#include <memory>
#include <vector>

#include "engine/render/instance_buffer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_component.h"

namespace engine {

class InstancedMeshRenderer : public RenderComponent {
 public:
  InstancedMeshRenderer();

  std::shared_ptr<engine::Mesh> Mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<engine::Mesh> mesh);
  std::shared_ptr<engine::Material> Material() const { return material_; }
  void SetMaterial(std::shared_ptr<engine::Material> material) { material_ = std::move(material); }

  // Adds an instance; returns its index.
  int Add(const glm::mat4& matrix, const Color& color = Colors::White);
  void Clear();
  void Reserve(int count) { instances_.reserve(static_cast<size_t>(count)); }
  int Count() const { return static_cast<int>(instances_.size()); }
  // Instances currently drawn (not hidden).
  int VisibleCount() const { return visibleCount_; }

  const glm::mat4& Matrix(int index) const;
  void SetMatrix(int index, const glm::mat4& matrix);
  Color GetColor(int index) const;
  void SetColor(int index, const Color& color);
  bool IsShown(int index) const;
  void SetShown(int index, bool shown);

  // Local-space bounds of every shown instance.
  Bounds LocalBounds();

  void CollectDraws(const CameraView& view, std::vector<DrawItem>& out) override;

 private:
  struct Instance {
    InstanceData data;
    bool shown = true;
  };
  bool Valid(int index) const { return index >= 0 && index < Count(); }
  void Refresh();

  std::shared_ptr<engine::Mesh> mesh_;
  std::shared_ptr<engine::Material> material_;
  std::vector<Instance> instances_;
  InstanceBuffer packed_;  // the shown instances, as uploaded
  int visibleCount_ = 0;
  bool dirty_ = true;
  uint64_t boundsMeshVersion_ = 0;
  Bounds localBounds_;
};

}  // namespace engine
