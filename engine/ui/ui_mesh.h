#pragma once
// Vertices and triangles of UI graphics. Positions are in the element's local
// space until the batcher moves them to screen pixels.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// How a vertex is shaded: `extra.x` holds the mode, the rest its parameters.
enum class UiShade : int {
  Normal = 0,
  Grey = 1,   // desaturated (inert buttons, locked items)
  Shine = 2,  // a highlight band: extra.y = band coordinate, z = centre, w = half width
};

struct UiVertex {
  glm::vec2 position{0.0f};
  glm::vec2 uv{0.0f};
  glm::u8vec4 color{255};
  glm::vec4 extra{0.0f};
};

struct UiMesh {
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  // A quad from its corners counter-clockwise from the lower left.
  void AddQuad(const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiVertex& d) {
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  // An axis-aligned quad: position rectangle and uv rectangle.
  void AddRect(glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, glm::u8vec4 color) {
    AddQuad({{p0.x, p0.y}, {uv0.x, uv0.y}, color}, {{p1.x, p0.y}, {uv1.x, uv0.y}, color},
            {{p1.x, p1.y}, {uv1.x, uv1.y}, color}, {{p0.x, p1.y}, {uv0.x, uv1.y}, color});
  }
  void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
  }
  // Appends another mesh.
  void Append(const UiMesh& other) {
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (uint32_t i : other.indices) indices.push_back(base + i);
  }
  // Area covered by the triangles (tests and diagnostics).
  float Area() const {
    float area = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      glm::vec2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                c = vertices[indices[i + 2]].position;
      area += 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    }
    return area;
  }
};

inline glm::u8vec4 ToBytes(const glm::vec4& color) {
  glm::vec4 c = glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f;
  return glm::u8vec4(c);
}

}  // namespace engine
