/*
 * Generates box, round, flat and saw-blade meshes from formulas. Each shape fills a local Builder
 * with vertices and triangles, then Build turns the result from +y to the requested axis and moves
 * the arrays into a new Mesh. Rings on the smooth round shapes repeat their first point at the
 * end, so the texture coordinate can run to 1 at the seam. Winding is settled in Triangle from the
 * vertex normals, which lets the helpers pass corners in either direction. Capsule and Cylinder
 * are assembled from the tube, cap and hemisphere helpers, and RoundedSegment places a capsule
 * between two points.
 */
#include "engine/render/mesh_builder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

constexpr float kTau = glm::two_pi<float>();

// Collects vertices and triangles; every triangle is turned to face the way
// its vertices' normals point, so builders only have to get normals right.
struct Builder {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<uint32_t> indices;

  // Normalizes `n`, so callers may pass a plain sum of directions such as n1 + n2, but not a zero
  // vector, which would turn into NaN. The returned index stays valid because vertices are only
  // appended.
  uint32_t Vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    positions.push_back(p);
    normals.push_back(glm::normalize(n));
    uvs.push_back(uv);
    return static_cast<uint32_t>(positions.size() - 1);
  }

  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    glm::vec3 e1 = positions[b] - positions[a], e2 = positions[c] - positions[a];
    // The length of this cross product is |e1| |e2| times the sine of the angle at `a`, so the
    // squared test below drops triangles whose sine is about 1e-5 or less, whatever the scale of
    // the mesh. Coincident corners give a zero product and are dropped too.
    glm::vec3 face = glm::cross(e1, e2);
    // Degenerate (a pole, where rounding leaves the ring a hair wide): its
    // facing would be noise, and it covers nothing.
    if (glm::dot(face, face) <= 1e-10f * glm::dot(e1, e1) * glm::dot(e2, e2)) return;
    glm::vec3 outward = normals[a] + normals[b] + normals[c];
    // Swapping two corners reverses the cross product, which gives the clockwise front face that
    // Mesh expects.
    if (glm::dot(face, outward) < 0) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
  }

  // Corners must go round the outline, since the split runs along the a-c diagonal. Next to a pole
  // two corners coincide, so Triangle drops one half and the other still fills the gap.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  // A flat quad from four corners in order around it, with one normal.
  void FlatQuad(const glm::vec3 corners[4], const glm::vec3& n, const glm::vec2 uv[4]) {
    uint32_t i0 = Vertex(corners[0], n, uv[0]);
    uint32_t i1 = Vertex(corners[1], n, uv[1]);
    uint32_t i2 = Vertex(corners[2], n, uv[2]);
    uint32_t i3 = Vertex(corners[3], n, uv[3]);
    Quad(i0, i1, i2, i3);
  }

  // Consumes the Builder: the arrays are moved out, so call it once and last. An axis of almost
  // zero length falls back to +y.
  std::shared_ptr<Mesh> Build(const std::string& name, const glm::vec3& axis = {0, 1, 0}) {
    glm::vec3 to = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(0, 1, 0);
    if (glm::distance(to, glm::vec3(0, 1, 0)) > 1e-6f) {
      // Rotation that takes +y to `to`. A rotation never mirrors, so the winding chosen in
      // Triangle stays right and the indices need no change.
      glm::quat turn(glm::vec3(0, 1, 0), to);
      for (glm::vec3& p : positions) p = turn * p;
      for (glm::vec3& n : normals) n = glm::normalize(turn * n);
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(name);
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUv(std::move(uvs));
    mesh->SetTriangles(std::move(indices));
    return mesh;
  }
};

// The unit face of a box: normal n, "right" s and "up" t across it.
struct Face {
  glm::vec3 n, s, t;
};

// In each row t × s equals n, so the corner order used by Box already winds towards the normal;
// for the front, (0,1,0) × (1,0,0) = (0,0,-1).
const Face kBoxFaces[6] = {
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // front, towards a camera looking along +z
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // back
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
    {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top
    {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
};

// Ring of points around +y at height y.
glm::vec3 RingPoint(float radius, float angle, float y) {
  return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// Fans triangles out from a centre vertex. The cap has its own vertices with a straight up or down
// normal instead of sharing the tube's, which keeps the rim a hard edge. Texture coordinates trace
// a circle of radius 0.5 around (0.5, 0.5).
void AddCap(Builder& b, float radius, float y, int segments, bool up) {
  glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
  uint32_t center = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
  std::vector<uint32_t> ring;
  for (int i = 0; i <= segments; ++i) {
    float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
    ring.push_back(b.Vertex(RingPoint(radius, a, y), n, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}));
  }
  for (int i = 0; i < segments; ++i) b.Triangle(center, ring[static_cast<size_t>(i)], ring[static_cast<size_t>(i) + 1]);
}

// Latitude rings of a hemisphere of `radius` centred at `centerY`, from the
// equator (exclusive of the cylinder part) to the pole; `up` picks the side.
void AddHemisphere(Builder& b, float radius, float centerY, int segments, int rings, bool up, float vStart,
                   float vEnd) {
  std::vector<std::vector<uint32_t>> grid;
  for (int r = 0; r <= rings; ++r) {
    // The angle climbs in even steps: with 6 rings, r = 2 gives 30 degrees, so height 0.5 and ring
    // radius about 0.866, both still to be scaled by `radius`.
    float phi = glm::half_pi<float>() * static_cast<float>(r) / static_cast<float>(rings);  // 0 equator
    float y = std::sin(phi) * (up ? 1.0f : -1.0f);
    float ringRadius = std::cos(phi);
    std::vector<uint32_t> row;
    for (int i = 0; i <= segments; ++i) {
      float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
      glm::vec3 n(ringRadius * std::cos(a), y, ringRadius * std::sin(a));
      float v = vStart + (vEnd - vStart) * static_cast<float>(r) / static_cast<float>(rings);
      row.push_back(b.Vertex(glm::vec3(0, centerY, 0) + n * radius, n,
                             {static_cast<float>(i) / static_cast<float>(segments), v}));
    }
    grid.push_back(std::move(row));
  }
  for (int r = 0; r < rings; ++r)
    for (int i = 0; i < segments; ++i) {
      auto& lo = grid[static_cast<size_t>(r)];
      auto& hi = grid[static_cast<size_t>(r) + 1];
      b.Quad(lo[static_cast<size_t>(i)], lo[static_cast<size_t>(i) + 1], hi[static_cast<size_t>(i) + 1],
             hi[static_cast<size_t>(i)]);
    }
}

// Both rims use the same angles, so lo[i] and hi[i] lie on one vertical line. The normals have no
// y part and equal those of AddHemisphere's first ring, so a capsule shades smoothly across the
// join.
void AddTube(Builder& b, float radius, float y0, float y1, int segments, float v0, float v1) {
  std::vector<uint32_t> lo, hi;
  for (int i = 0; i <= segments; ++i) {
    float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
    glm::vec3 n(std::cos(a), 0, std::sin(a));
    float u = static_cast<float>(i) / static_cast<float>(segments);
    lo.push_back(b.Vertex(RingPoint(radius, a, y0), n, {u, v0}));
    hi.push_back(b.Vertex(RingPoint(radius, a, y1), n, {u, v1}));
  }
  for (int i = 0; i < segments; ++i)
    b.Quad(lo[static_cast<size_t>(i)], lo[static_cast<size_t>(i) + 1], hi[static_cast<size_t>(i) + 1],
           hi[static_cast<size_t>(i)]);
}

}  // namespace

std::shared_ptr<Mesh> MeshBuilder::Cube(float size) {
  auto mesh = Box(glm::vec3(size));
  mesh->SetName("Cube");
  return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Box(const glm::vec3& size) {
  Builder b;
  glm::vec3 h = size * 0.5f;
  const glm::vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (const Face& f : kBoxFaces) {
    // Each face vector has one non-zero component, so multiplying by `h` picks the matching
    // half-size. For size (2, 4, 6) the front face has c = (0, 0, -3), s = (1, 0, 0), t = (0, 2,
    // 0) and its first corner is (-1, -2, -3).
    glm::vec3 c = f.n * h, s = f.s * h, t = f.t * h;
    const glm::vec3 corners[4] = {c - s - t, c - s + t, c + s + t, c + s - t};
    b.FlatQuad(corners, f.n, uv);
  }
  return b.Build("Box");
}

std::shared_ptr<Mesh> MeshBuilder::BeveledBox(const glm::vec3& size, float bevel) {
  glm::vec3 h = size * 0.5f;
  // Stopping just short of the smallest half-size keeps `in` positive on every axis, so the flat
  // faces never shrink to nothing or turn inside out.
  bevel = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.999f);
  // Without a bevel the strips and corners would have no area, so a plain box is returned, and it
  // carries the name "Box".
  if (bevel <= 0) return Box(size);
  glm::vec3 in = h - glm::vec3(bevel);  // half-size of each face's flat part
  Builder b;
  const glm::vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  // Flat faces, inset by the bevel.
  for (const Face& f : kBoxFaces) {
    glm::vec3 c = f.n * h, s = f.s * in, t = f.t * in;
    const glm::vec3 corners[4] = {c - s - t, c - s + t, c + s + t, c + s - t};
    b.FlatQuad(corners, f.n, uv);
  }
  // The point of face `n1` at the edge towards face `n2`, at ±`along` on the third axis.
  auto edgePoint = [&](const glm::vec3& n1, const glm::vec3& n2, const glm::vec3& a, float sign) {
    return n1 * h + n2 * in + a * in * sign;
  };
  // Twelve edge strips.
  for (int axis = 0; axis < 3; ++axis) {
    glm::vec3 a(0.0f);
    a[axis] = 1;
    // The edge runs along `axis`, and the two faces that meet there lie on the other two axes;
    // their four sign pairs give the four parallel edges.
    int i1 = (axis + 1) % 3, i2 = (axis + 2) % 3;
    for (float s1 : {-1.0f, 1.0f})
      for (float s2 : {-1.0f, 1.0f}) {
        glm::vec3 n1(0.0f), n2(0.0f);
        n1[i1] = s1;
        n2[i2] = s2;
        // With size (2, 2, 2) and bevel 0.25, h is 1 and in is 0.75. For the x-axis edge between
        // +y and +z the corners are (-0.75, 1, 0.75), (0.75, 1, 0.75), (0.75, 0.75, 1) and (-0.75,
        // 0.75, 1), which touch the borders of both flat faces.
        const glm::vec3 corners[4] = {edgePoint(n1, n2, a, -1), edgePoint(n1, n2, a, 1), edgePoint(n2, n1, a, 1),
                                      edgePoint(n2, n1, a, -1)};
        b.FlatQuad(corners, n1 + n2, uv);
      }
  }
  // Eight corner triangles.
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f}) {
        // The three points step back by the same bevel on each axis, so the triangle's true normal
        // is the plain sign diagonal, even on a box with unequal sides.
        glm::vec3 n(sx, sy, sz);
        uint32_t i0 = b.Vertex({sx * h.x, sy * in.y, sz * in.z}, n, {0, 0});
        uint32_t i1 = b.Vertex({sx * in.x, sy * h.y, sz * in.z}, n, {1, 0});
        uint32_t i2 = b.Vertex({sx * in.x, sy * in.y, sz * h.z}, n, {0, 1});
        b.Triangle(i0, i1, i2);
      }
  return b.Build("BeveledBox");
}

// Fewer than 3 segments cannot enclose an area, hence the minimum. The parts are built upright
// around the origin and turned together in Build.
std::shared_ptr<Mesh> MeshBuilder::Cylinder(float radius, float height, int segments, const glm::vec3& axis) {
  segments = std::max(3, segments);
  Builder b;
  AddTube(b, radius, -height * 0.5f, height * 0.5f, segments, 0, 1);
  AddCap(b, radius, height * 0.5f, segments, true);
  AddCap(b, radius, -height * 0.5f, segments, false);
  return b.Build("Cylinder", axis);
}

// Only the side facing `axis` gets triangles; there is no back face.
std::shared_ptr<Mesh> MeshBuilder::Disc(float radius, int segments, const glm::vec3& axis) {
  Builder b;
  AddCap(b, radius, 0, std::max(3, segments), true);
  return b.Build("Disc", axis);
}

std::shared_ptr<Mesh> MeshBuilder::SawDisc(float radius, int teeth, float toothDepth, float thickness,
                                           const glm::vec3& axis) {
  teeth = std::max(3, teeth);
  // The root circle keeps at least a tenth of the radius, so the outline never collapses onto the
  // centre.
  toothDepth = std::clamp(toothDepth, 0.0f, radius * 0.9f);
  const float root = radius - toothDepth;
  const float half = thickness * 0.5f;
  // Outline: each tooth ramps from the root out to its tip over 80% of its
  // arc, then drops straight back, like a ripping blade.
  std::vector<glm::vec3> outline;
  const float step = kTau / static_cast<float>(teeth);
  for (int k = 0; k < teeth; ++k) {
    // With 12 teeth a step is 30 degrees: the first tooth starts at the root at 0, passes 55% of
    // its depth at 13.5, peaks at 24 and is nearly back at the root at 25.8. Angles must keep
    // rising, because the side faces are fanned from the centre.
    float a0 = step * static_cast<float>(k);
    outline.push_back(RingPoint(root, a0, 0));
    outline.push_back(RingPoint(root + toothDepth * 0.55f, a0 + step * 0.45f, 0));
    outline.push_back(RingPoint(radius, a0 + step * 0.8f, 0));
    outline.push_back(RingPoint(root + toothDepth * 0.1f, a0 + step * 0.86f, 0));
  }
  Builder b;
  for (float side : {1.0f, -1.0f}) {
    glm::vec3 n(0, side, 0);
    uint32_t center = b.Vertex({0, side * half, 0}, n, {0.5f, 0.5f});
    std::vector<uint32_t> ring;
    for (const glm::vec3& p : outline)
      ring.push_back(b.Vertex(p + n * half, n, {0.5f + 0.5f * p.x / radius, 0.5f + 0.5f * p.z / radius}));
    // The outline does not repeat its first point, unlike the ring in AddCap, so the modulo closes
    // the last tooth.
    for (size_t i = 0; i < ring.size(); ++i) b.Triangle(center, ring[i], ring[(i + 1) % ring.size()]);
  }
  // The rim: one flat strip per outline edge.
  for (size_t i = 0; i < outline.size(); ++i) {
    glm::vec3 p0 = outline[i], p1 = outline[(i + 1) % outline.size()];
    glm::vec3 edge = p1 - p0;
    // Perpendicular to the edge within the disc's plane. Its sign depends on the edge direction,
    // so it is flipped when it points towards the axis; Triangle then winds the strip from it.
    glm::vec3 n = glm::normalize(glm::vec3(edge.z, 0, -edge.x));
    if (glm::dot(n, p0 + p1) < 0) n = -n;
    const glm::vec3 corners[4] = {p0 + glm::vec3(0, -half, 0), p0 + glm::vec3(0, half, 0),
                                  p1 + glm::vec3(0, half, 0), p1 + glm::vec3(0, -half, 0)};
    const glm::vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    b.FlatQuad(corners, n, uv);
  }
  return b.Build("SawDisc", axis);
}

std::shared_ptr<Mesh> MeshBuilder::Torus(float majorRadius, float minorRadius, int majorSegments,
                                         int minorSegments, const glm::vec3& axis) {
  majorSegments = std::max(3, majorSegments);
  minorSegments = std::max(3, minorSegments);
  Builder b;
  std::vector<std::vector<uint32_t>> grid;
  for (int i = 0; i <= majorSegments; ++i) {
    float a = kTau * static_cast<float>(i) / static_cast<float>(majorSegments);
    glm::vec3 out(std::cos(a), 0, std::sin(a));
    std::vector<uint32_t> row;
    for (int j = 0; j <= minorSegments; ++j) {
      float c = kTau * static_cast<float>(j) / static_cast<float>(minorSegments);
      // `out` points from the axis to the tube's centre line, and n circles in the plane of `out`
      // and +y. At a = 0 and a quarter turn of c, n is (0, 1, 0) and the vertex is (majorRadius,
      // minorRadius, 0).
      glm::vec3 n = out * std::cos(c) + glm::vec3(0, std::sin(c), 0);
      row.push_back(b.Vertex(out * majorRadius + n * minorRadius, n,
                             {static_cast<float>(i) / static_cast<float>(majorSegments),
                              static_cast<float>(j) / static_cast<float>(minorSegments)}));
    }
    grid.push_back(std::move(row));
  }
  for (int i = 0; i < majorSegments; ++i)
    for (int j = 0; j < minorSegments; ++j) {
      auto& r0 = grid[static_cast<size_t>(i)];
      auto& r1 = grid[static_cast<size_t>(i) + 1];
      b.Quad(r0[static_cast<size_t>(j)], r1[static_cast<size_t>(j)], r1[static_cast<size_t>(j) + 1],
             r0[static_cast<size_t>(j) + 1]);
    }
  return b.Build("Torus", axis);
}

std::shared_ptr<Mesh> MeshBuilder::Plane(float width, float depth, int subdivisions) {
  subdivisions = std::max(1, subdivisions);
  Builder b;
  const glm::vec3 n(0, 1, 0);
  const int cells = subdivisions;
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x) {
      float u = static_cast<float>(x) / static_cast<float>(cells);
      float v = static_cast<float>(z) / static_cast<float>(cells);
      b.Vertex({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, n, {u, v});
    }
  // Vertices were added row by row into an empty Builder, so the index is z * row + x. With 2
  // subdivisions row is 3, and cell (1, 1) uses vertices 4, 5, 8 and 7.
  const uint32_t row = static_cast<uint32_t>(cells + 1);
  for (uint32_t z = 0; z < static_cast<uint32_t>(cells); ++z)
    for (uint32_t x = 0; x < static_cast<uint32_t>(cells); ++x)
      b.Quad(z * row + x, z * row + x + 1, (z + 1) * row + x + 1, (z + 1) * row + x);
  return b.Build("Plane");
}

std::shared_ptr<Mesh> MeshBuilder::Quad(float width, float height) {
  Builder b;
  const glm::vec3 n(0, 0, -1);
  float w = width * 0.5f, h = height * 0.5f;
  const glm::vec3 corners[4] = {{-w, -h, 0}, {-w, h, 0}, {w, h, 0}, {w, -h, 0}};
  const glm::vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  b.FlatQuad(corners, n, uv);
  return b.Build("Quad");
}

std::shared_ptr<Mesh> MeshBuilder::Sphere(float radius, int segments, int rings) {
  segments = std::max(3, segments);
  // With a single ring step both rows would sit on the poles and no surface would be left.
  rings = std::max(2, rings);
  Builder b;
  std::vector<std::vector<uint32_t>> grid;
  for (int r = 0; r <= rings; ++r) {
    float phi = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);  // 0 at the top
    std::vector<uint32_t> row;
    for (int i = 0; i <= segments; ++i) {
      float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
      glm::vec3 n(std::sin(phi) * std::cos(a), std::cos(phi), std::sin(phi) * std::sin(a));
      row.push_back(b.Vertex(n * radius, n,
                             {static_cast<float>(i) / static_cast<float>(segments),
                              1.0f - static_cast<float>(r) / static_cast<float>(rings)}));
    }
    grid.push_back(std::move(row));
  }
  for (int r = 0; r < rings; ++r)
    for (int i = 0; i < segments; ++i) {
      auto& a = grid[static_cast<size_t>(r)];
      auto& c = grid[static_cast<size_t>(r) + 1];
      b.Quad(a[static_cast<size_t>(i)], a[static_cast<size_t>(i) + 1], c[static_cast<size_t>(i) + 1],
             c[static_cast<size_t>(i)]);
    }
  return b.Build("Sphere");
}

std::shared_ptr<Mesh> MeshBuilder::Capsule(float radius, float height, int segments, const glm::vec3& axis) {
  segments = std::max(3, segments);
  // A height below two radii leaves no straight part, and the result is a full sphere of that
  // radius, taller than asked.
  float straight = std::max(0.0f, height - 2 * radius);
  float half = straight * 0.5f;
  // A quarter of the segments covers the quarter circle from equator to pole in steps like those
  // around the axis: 24 segments give 6 rings of 15 degrees.
  int rings = std::max(2, segments / 4);
  Builder b;
  float total = straight + 2 * radius;
  // Shares v out by length along the axis. Radius 0.5 and height 2 give straight = 1 and total =
  // 2, so the tube spans 0.25 to 0.75 and the caps take the rest.
  float vLow = radius / total, vHigh = (radius + straight) / total;
  if (straight > 0) AddTube(b, radius, -half, half, segments, vLow, vHigh);
  AddHemisphere(b, radius, half, segments, rings, true, vHigh, 1);
  AddHemisphere(b, radius, -half, segments, rings, false, vLow, 0);
  return b.Build("Capsule", axis);
}

std::shared_ptr<Mesh> MeshBuilder::RoundedSegment(const glm::vec3& from, const glm::vec3& to, float radius,
                                                  int segments) {
  glm::vec3 d = to - from;
  float length = glm::length(d);
  // Adding two radii makes the straight part equal `length`, which puts the cap centres half of it
  // either side of the origin; the move to the midpoint then lands them on `from` and `to`.
  // Coinciding points skip the division by zero and give a sphere.
  auto mesh = Capsule(radius, length + 2 * radius, segments, length > 1e-6f ? d / length : glm::vec3(0, 1, 0));
  mesh->ApplyTransform(glm::translate(glm::mat4(1.0f), (from + to) * 0.5f));
  mesh->SetName("RoundedSegment");
  return mesh;
}

}  // namespace engine
