#pragma once
// A uniform hashed grid of axis-aligned boxes keyed by id, answering sphere
// overlap queries. Made for large fields of shapes that never move (a
// standing brick wall): they live here instead of in the simulation, and a
// shape becomes a real body only when something takes it out of the field.

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

namespace engine {

class StaticGrid {
 public:
  // Edge of one cell in world units; about the size of one shape is best.
  explicit StaticGrid(float cellSize = 1.0f);

  // Adds the box under `id`, or moves it there if the id is already in.
  void Insert(uint32_t id, const glm::vec3& center, const glm::vec3& halfExtents);
  // Room for `count` entries, so filling a known number grows nothing.
  void Reserve(size_t count) { entries_.reserve(count); }
  // False when the id was not in the grid.
  bool Remove(uint32_t id);
  bool Contains(uint32_t id) const { return entries_.count(id) != 0; }
  // Appends the id of every box touching the sphere to `out` (each once, in
  // ascending id order); returns how many were appended.
  int QuerySphere(const glm::vec3& center, float radius, std::vector<uint32_t>& out) const;
  void Clear();
  size_t Count() const { return entries_.size(); }
  float CellSize() const { return cellSize_; }

 private:
  struct Entry {
    glm::vec3 center;
    glm::vec3 halfExtents;
  };
  glm::ivec3 CellOf(const glm::vec3& p) const;
  static uint64_t Key(const glm::ivec3& cell);
  template <class F>
  void ForEachCell(const glm::vec3& min, const glm::vec3& max, F&& f) const;

  float cellSize_;
  std::unordered_map<uint32_t, Entry> entries_;
  std::unordered_map<uint64_t, std::vector<uint32_t>> cells_;
};

}  // namespace engine
