/*
 * Holds indexed triangle geometry in memory: vertices, optional normals, texture coordinates and
 * colours, and one index list cut into consecutive sub-mesh ranges. Each edit ends by marking the
 * mesh modified, and those that move vertices also recompute the bounds. The id links the object
 * to what the renderer keeps for it, which the destructor releases.
 */
#include "engine/render/mesh.h"

#include <atomic>

#include "engine/render/renderer.h"

namespace engine {
namespace {

uint64_t NextId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

}  // namespace

Mesh::Mesh() : id_(NextId()) {}

// The copy needs its own id; with a shared one, destroying either mesh would release the
// renderer's data for both.
Mesh::Mesh(const Mesh& other)
    : id_(NextId()),
      name_(other.name_),
      vertices_(other.vertices_),
      normals_(other.normals_),
      uv_(other.uv_),
      colors_(other.colors_),
      indices_(other.indices_),
      subMeshes_(other.subMeshes_),
      bounds_(other.bounds_) {}

Mesh::~Mesh() { Renderer::ReleaseMesh(id_); }

std::shared_ptr<Mesh> Mesh::Clone() const { return std::make_shared<Mesh>(*this); }

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
  vertices_ = std::move(vertices);
  RecalculateBounds();
  MarkModified();
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
  normals_ = std::move(normals);
  MarkModified();
}

void Mesh::SetUv(std::vector<glm::vec2> uv) {
  uv_ = std::move(uv);
  MarkModified();
}

void Mesh::SetColors(std::vector<Color> colors) {
  colors_ = std::move(colors);
  MarkModified();
}

void Mesh::SetTriangles(std::vector<uint32_t> indices) {
  indices_ = std::move(indices);
  // One range covers the whole list, so any earlier division into sub-meshes is dropped.
  subMeshes_ = {SubMesh{0, static_cast<uint32_t>(indices_.size())}};
  MarkModified();
}

void Mesh::SetSubMeshes(const std::vector<std::vector<uint32_t>>& indexLists) {
  indices_.clear();
  subMeshes_.clear();
  for (const auto& list : indexLists) {
    // The start is the list's length before insertion: lists of 6 and 3 indices give the ranges
    // (0, 6) and (6, 3).
    subMeshes_.push_back({static_cast<uint32_t>(indices_.size()), static_cast<uint32_t>(list.size())});
    indices_.insert(indices_.end(), list.begin(), list.end());
  }
  MarkModified();
}

std::vector<uint32_t> Mesh::GetTriangles(int subMesh) const {
  if (subMesh < 0 || subMesh >= SubMeshCount()) return {};
  const SubMesh& s = subMeshes_[static_cast<size_t>(subMesh)];
  return {indices_.begin() + s.indexStart, indices_.begin() + s.indexStart + s.indexCount};
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  colors_.clear();
  indices_.clear();
  subMeshes_.clear();
  bounds_ = {};
  MarkModified();
}

void Mesh::RecalculateNormals() {
  std::vector<glm::vec3> normals(vertices_.size(), glm::vec3(0.0f));
  // Testing i + 2 leaves out an incomplete triangle at the end of the list.
  for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
    uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
    if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
    // Area-weighted: the cross product's length is twice the triangle's area.
    glm::vec3 n = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    // Triangles sharing a vertex add up to a smooth normal. A hard edge needs separate vertices at
    // the same position.
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (size_t i = 0; i < normals.size(); ++i) {
    float len = glm::length(normals[i]);
    // A vertex no triangle uses keeps the normal it had.
    if (len > 1e-12f) normals[i] /= len;
    else normals[i] = i < normals_.size() ? normals_[i] : glm::vec3(0, 1, 0);
  }
  normals_ = std::move(normals);
  MarkModified();
}

void Mesh::RecalculateBounds() {
  // Without vertices there is no first point to start the box from, so the bounds return to their
  // default.
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  glm::vec3 lo = vertices_[0], hi = vertices_[0];
  for (const glm::vec3& v : vertices_) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::ApplyTransform(const glm::mat4& m) {
  // The inverse transpose keeps normals perpendicular under uneven scaling: doubling x turns (1,
  // 1, 0) into (0.5, 1, 0) before it is normalised.
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
  for (glm::vec3& v : vertices_) v = glm::vec3(m * glm::vec4(v, 1.0f));
  for (glm::vec3& n : normals_) n = glm::normalize(normalMatrix * n);
  // A mirroring transform turns the winding inside out; swap to keep fronts outside.
  if (glm::determinant(glm::mat3(m)) < 0)
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) std::swap(indices_[i + 1], indices_[i + 2]);
  RecalculateBounds();
  MarkModified();
}

void Mesh::Append(const Mesh& other, const glm::mat4& m, int subMesh) {
  if (subMesh < 0) subMesh = 0;
  // Taken before any vertex is added, as the offset for the incoming indices: with 100 vertices
  // here, the other mesh's index 2 becomes 102.
  const uint32_t base = static_cast<uint32_t>(vertices_.size());
  const bool hadColors = !colors_.empty();
  const bool otherColors = !other.colors_.empty();
  // If only the incoming mesh has colours, the existing vertices are first filled with white;
  // otherwise the new colours would land on the wrong vertices.
  if (!hadColors && otherColors) colors_.assign(vertices_.size(), Colors::White);
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
  for (size_t i = 0; i < other.vertices_.size(); ++i) {
    vertices_.push_back(glm::vec3(m * glm::vec4(other.vertices_[i], 1.0f)));
    // Missing normals and texture coordinates get defaults, so each added vertex adds one entry to
    // both lists.
    glm::vec3 n = i < other.normals_.size() ? other.normals_[i] : glm::vec3(0, 1, 0);
    glm::vec3 moved = normalMatrix * n;
    float len = glm::length(moved);
    normals_.push_back(len > 1e-12f ? moved / len : glm::vec3(0, 1, 0));
    uv_.push_back(i < other.uv_.size() ? other.uv_[i] : glm::vec2(0.0f));
    if (hadColors || otherColors) colors_.push_back(otherColors ? other.colors_[i] : Colors::White);
  }
  const bool flip = glm::determinant(glm::mat3(m)) < 0;
  std::vector<uint32_t> added;
  added.reserve(other.indices_.size());
  for (size_t i = 0; i + 2 < other.indices_.size(); i += 3) {
    uint32_t a = other.indices_[i] + base, b = other.indices_[i + 1] + base, c = other.indices_[i + 2] + base;
    // A mirroring matrix reverses the winding, and swapping two corners restores the front side.
    if (flip) std::swap(b, c);
    added.insert(added.end(), {a, b, c});
  }
  // With one sub-mesh and a target of 3, the loop adds 1, 2 and 3 as empty ranges, and the last
  // one receives the indices.
  if (subMesh >= SubMeshCount() - 1) {
    // The last (or a new) sub-mesh: its indices end the list, so append in place.
    while (SubMeshCount() <= subMesh)
      subMeshes_.push_back({static_cast<uint32_t>(indices_.size()), 0});
    indices_.insert(indices_.end(), added.begin(), added.end());
    subMeshes_.back().indexCount += static_cast<uint32_t>(added.size());
    MarkModified();
  } else {
    // Growing an earlier range would shift those behind it, so the lists are copied out, extended
    // and laid out again. SetSubMeshes also marks the mesh modified.
    std::vector<std::vector<uint32_t>> lists;
    for (int s = 0; s < SubMeshCount(); ++s) lists.push_back(GetTriangles(s));
    auto& target = lists[static_cast<size_t>(subMesh)];
    target.insert(target.end(), added.begin(), added.end());
    SetSubMeshes(lists);
  }
  RecalculateBounds();
}

void Mesh::UploadMeshData() { Renderer::UploadMesh(*this); }

}  // namespace engine
