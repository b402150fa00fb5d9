#pragma once
// An axis-aligned rectangle: a corner (x, y) at its minimum and a size.
// Canvas units or pixels, y up, as the caller says.

#include <algorithm>
#include <glm/glm.hpp>

namespace engine {

struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;

  static UiRect MinMax(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  glm::vec2 size() const { return {width, height}; }
  bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool Overlaps(const UiRect& o) const {
    return o.x < xMax() && o.xMax() > x && o.y < yMax() && o.yMax() > y;
  }
  bool IsEmpty() const { return width <= 0 || height <= 0; }
  // The common part, empty (zero size) when they do not meet.
  UiRect Intersect(const UiRect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
    return MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
  }
  bool operator==(const UiRect&) const = default;
};

}  // namespace engine
