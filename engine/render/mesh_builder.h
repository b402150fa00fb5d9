#pragma once
// Procedural meshes. Sizes are in world units; round shapes are built around
// an axis (default +y, Unity's convention for cylinders and capsules) and can
// be turned to any other with `axis`. Every builder gives unit normals and
// outward-facing triangles.

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/mesh.h"

namespace engine {

class MeshBuilder {
 public:
  // A cube of edge `size` centred on the origin: 24 vertices, a 0..1 texture square per face.
  static std::shared_ptr<Mesh> Cube(float size = 1.0f);
  // A box of the given edge lengths.
  static std::shared_ptr<Mesh> Box(const glm::vec3& size);
  // A box whose twelve edges are cut at 45 degrees `bevel` units deep, so
  // edges catch the light.
  static std::shared_ptr<Mesh> BeveledBox(const glm::vec3& size, float bevel);
  // A closed cylinder of `height` along the axis, centred on the origin.
  static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 32,
                                        const glm::vec3& axis = {0, 1, 0});
  // A flat disc facing along `axis`.
  static std::shared_ptr<Mesh> Disc(float radius, int segments = 32, const glm::vec3& axis = {0, 1, 0});
  // A saw blade: a disc of `thickness` whose rim has `teeth` hooked teeth
  // `toothDepth` deep; the outer radius is `radius`. The default axis faces
  // a camera looking along +z.
  static std::shared_ptr<Mesh> SawDisc(float radius, int teeth, float toothDepth, float thickness,
                                       const glm::vec3& axis = {0, 0, -1});
  // A ring (torus) around the axis: `majorRadius` to the tube's centre line, `minorRadius` thick.
  static std::shared_ptr<Mesh> Torus(float majorRadius, float minorRadius, int majorSegments = 32,
                                     int minorSegments = 12, const glm::vec3& axis = {0, 1, 0});
  // A flat rectangle on the xz plane facing +y, split into `subdivisions` squares per side.
  static std::shared_ptr<Mesh> Plane(float width, float depth, int subdivisions = 1);
  // A rectangle on the xy plane facing -z (towards a camera looking along +z).
  static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);
  // A UV sphere.
  static std::shared_ptr<Mesh> Sphere(float radius, int segments = 24, int rings = 16);
  // A capsule of total `height` (caps included) along the axis.
  static std::shared_ptr<Mesh> Capsule(float radius, float height, int segments = 24,
                                       const glm::vec3& axis = {0, 1, 0});
  // A capsule whose cap centres sit at `from` and `to`: a rounded arm segment.
  static std::shared_ptr<Mesh> RoundedSegment(const glm::vec3& from, const glm::vec3& to, float radius,
                                              int segments = 24);
};

}  // namespace engine
