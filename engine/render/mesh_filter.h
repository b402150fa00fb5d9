#pragma once
// Holds the mesh a MeshRenderer on the same object draws.

#include <memory>

#include "engine/core/component.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshFilter : public Component {
 public:
  // The mesh as assigned, possibly shared with other objects.
  std::shared_ptr<engine::Mesh> SharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<engine::Mesh> mesh);
  // This object's own mesh: a shared mesh is copied on first use, so edits
  // (texture coordinates of one brick) touch nothing else. Null without a mesh.
  std::shared_ptr<engine::Mesh> Mesh();
  // Assigns a mesh this object owns (no copy on the next Mesh()).
  void SetMesh(std::shared_ptr<engine::Mesh> mesh);

 private:
  std::shared_ptr<engine::Mesh> mesh_;
  bool owned_ = false;
};

}  // namespace engine
