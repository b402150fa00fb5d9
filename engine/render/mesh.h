#pragma once
// Triangle geometry kept on the CPU (positions, normals, texture coordinates,
// vertex colours, indices in sub-meshes). The renderer uploads it lazily when
// it is first drawn after a change; headless runs never upload and keep only
// the CPU copy. Front faces wind clockwise when seen from outside, so
// cross(b - a, c - a) points along the outward normal.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/bounds.h"
#include "engine/render/color.h"

namespace engine {

class Mesh {
 public:
  struct SubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
  };

  Mesh();
  ~Mesh();
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh&) = delete;

  // A copy with its own identity (and its own GPU buffers once drawn).
  std::shared_ptr<Mesh> Clone() const;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  const std::vector<glm::vec3>& Vertices() const { return vertices_; }
  const std::vector<glm::vec3>& Normals() const { return normals_; }
  const std::vector<glm::vec2>& Uv() const { return uv_; }
  // Empty when the mesh has no vertex colours (white is used).
  const std::vector<Color>& Colors() const { return colors_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  const std::vector<SubMesh>& SubMeshes() const { return subMeshes_; }
  int SubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  int VertexCount() const { return static_cast<int>(vertices_.size()); }
  int TriangleCount() const { return static_cast<int>(indices_.size() / 3); }

  void SetVertices(std::vector<glm::vec3> vertices);
  void SetNormals(std::vector<glm::vec3> normals);
  void SetUv(std::vector<glm::vec2> uv);
  void SetColors(std::vector<Color> colors);
  // One sub-mesh holding every index.
  void SetTriangles(std::vector<uint32_t> indices);
  // Several sub-meshes, one index list each (drawn with one material each).
  void SetSubMeshes(const std::vector<std::vector<uint32_t>>& indexLists);
  // Indices of one sub-mesh.
  std::vector<uint32_t> GetTriangles(int subMesh) const;
  // Empties the mesh.
  void Clear();

  // Smooth normals from the triangles (shared vertices are averaged).
  void RecalculateNormals();
  void RecalculateBounds();
  // Local-space bounds of the vertices.
  const Bounds& GetBounds() const { return bounds_; }
  // Moves every vertex (and normal) by `m`.
  void ApplyTransform(const glm::mat4& m);
  // Adds `other`'s geometry moved by `m` into sub-mesh `subMesh` (created if missing).
  void Append(const Mesh& other, const glm::mat4& m, int subMesh = 0);

  // Marks the CPU data changed so the next draw re-uploads it.
  void MarkModified() { ++version_; }
  // Uploads now instead of at the next draw (no-op without a GPU).
  void UploadMeshData();

  // Identity and change counter the renderer keys GPU buffers by.
  uint64_t Id() const { return id_; }
  uint64_t Version() const { return version_; }

 private:
  uint64_t id_;
  uint64_t version_ = 1;
  std::string name_;
  std::vector<glm::vec3> vertices_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec2> uv_;
  std::vector<Color> colors_;
  std::vector<uint32_t> indices_;
  std::vector<SubMesh> subMeshes_;
  Bounds bounds_;
};

}  // namespace engine
