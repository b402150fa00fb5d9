/*
 * Keeps boxes in two maps: by id with their extents, and as ids listed in each hashed cell their
 * bounds overlap. Insert and Remove walk cells through the same ForEachCell, which keeps the two
 * maps in step, and QuerySphere collects candidates from the cells around the sphere before
 * testing each against its stored box.
 */
#include "engine/physics/static_grid.h"

#include <algorithm>
#include <cmath>

namespace engine {

StaticGrid::StaticGrid(float cellSize) : cellSize_(cellSize > 0 ? cellSize : 1.0f) {}

glm::ivec3 StaticGrid::CellOf(const glm::vec3& p) const {
  return glm::ivec3(glm::floor(p / cellSize_));
}

// Bits above the 21st are dropped, so cells 2,097,152 apart on an axis share a key; that only adds
// candidates, which QuerySphere's exact test sorts out. Cell -1 becomes 1,048,575.
uint64_t StaticGrid::Key(const glm::ivec3& c) {
  // 21 bits per axis: a million cells each way around the origin.
  auto part = [](int v) { return static_cast<uint64_t>(static_cast<uint32_t>(v + (1 << 20)) & 0x1FFFFFu); };
  return (part(c.x) << 42) | (part(c.y) << 21) | part(c.z);
}

template <class F>
void StaticGrid::ForEachCell(const glm::vec3& min, const glm::vec3& max, F&& f) const {
  glm::ivec3 lo = CellOf(min), hi = CellOf(max);
  for (int x = lo.x; x <= hi.x; ++x)
    for (int y = lo.y; y <= hi.y; ++y)
      for (int z = lo.z; z <= hi.z; ++z) f(Key({x, y, z}));
}

void StaticGrid::Insert(uint32_t id, const glm::vec3& center, const glm::vec3& halfExtents) {
  Remove(id);
  glm::vec3 half = glm::abs(halfExtents);
  entries_[id] = {center, half};
  ForEachCell(center - half, center + half, [&](uint64_t key) { cells_[key].push_back(id); });
}

bool StaticGrid::Remove(uint32_t id) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return false;
  // Copied because the erase destroys the entry, while its bounds are still needed to find the
  // cells holding the id.
  const Entry e = it->second;
  entries_.erase(it);
  ForEachCell(e.center - e.halfExtents, e.center + e.halfExtents, [&](uint64_t key) {
    auto cell = cells_.find(key);
    if (cell == cells_.end()) return;
    auto& ids = cell->second;
    if (auto pos = std::find(ids.begin(), ids.end(), id); pos != ids.end()) {
      *pos = ids.back();
      ids.pop_back();
    }
    if (ids.empty()) cells_.erase(cell);
  });
  return true;
}

int StaticGrid::QuerySphere(const glm::vec3& center, float radius, std::vector<uint32_t>& out) const {
  if (radius < 0) return 0;
  const size_t start = out.size();
  glm::vec3 r(radius);
  ForEachCell(center - r, center + r, [&](uint64_t key) {
    auto cell = cells_.find(key);
    if (cell == cells_.end()) return;
    for (uint32_t id : cell->second) {
      const Entry& e = entries_.at(id);
      // Offset from the box's nearest point, zero when the center lies inside. On one axis, center
      // 5 and box 1 to 3 give 2, a hit from radius 2 up.
      glm::vec3 d = center - glm::clamp(center, e.center - e.halfExtents, e.center + e.halfExtents);
      if (glm::dot(d, d) <= radius * radius) out.push_back(id);
    }
  });
  // A box spanning several cells is met once per cell.
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(start), out.end());
  out.erase(std::unique(out.begin() + static_cast<std::ptrdiff_t>(start), out.end()), out.end());
  return static_cast<int>(out.size() - start);
}

void StaticGrid::Clear() {
  entries_.clear();
  cells_.clear();
}

}  // namespace engine
