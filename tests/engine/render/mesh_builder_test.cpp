/*
 * Checks generated meshes by measuring their geometry. A table of shapes runs through one
 * parameterised test of counts, normals and triangle order; the other tests measure bounds and the
 * rim of the saw, and try out appending, recalculating normals and cloning on Mesh. One rule holds
 * throughout: the cross product of a triangle's edges, taken in index order, points to the same
 * side as its vertex normals. Code that reorders indices or mirrors a mesh has to keep it.
 */
#include "engine/render/mesh_builder.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

using engine::Mesh;
using engine::MeshBuilder;

namespace {

struct Shape {
  std::string name;
  // A function and not a finished mesh, so the shape is built when its test runs and not while the
  // table is being registered.
  std::function<std::shared_ptr<Mesh>()> build;
  int vertices;   // -1: not checked
  int triangles;  // -1: not checked
};

// GoogleTest finds this by argument type and uses it to print the parameter; otherwise it would
// dump the raw bytes of the struct.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

class MeshBuilderShapes : public testing::TestWithParam<Shape> {};

TEST_P(MeshBuilderShapes, HaveTheExpectedSizeUnitNormalsAndOutwardTriangles) {
  const Shape& shape = GetParam();
  auto mesh = shape.build();
  ASSERT_TRUE(mesh);
  if (shape.vertices >= 0) EXPECT_EQ(mesh->VertexCount(), shape.vertices);
  if (shape.triangles >= 0) EXPECT_EQ(mesh->TriangleCount(), shape.triangles);
  // One index addresses position, normal and uv alike, so the three arrays must be equally long.
  ASSERT_EQ(mesh->Normals().size(), mesh->Vertices().size());
  ASSERT_EQ(mesh->Uv().size(), mesh->Vertices().size());
  for (const glm::vec3& n : mesh->Normals()) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
  const auto& v = mesh->Vertices();
  const auto& n = mesh->Normals();
  const auto& idx = mesh->Indices();
  ASSERT_EQ(idx.size() % 3, 0u);
  int inward = 0;
  for (size_t i = 0; i < idx.size(); i += 3) {
    ASSERT_LT(idx[i], v.size());
    ASSERT_LT(idx[i + 1], v.size());
    ASSERT_LT(idx[i + 2], v.size());
    glm::vec3 face = glm::cross(v[idx[i + 1]] - v[idx[i]], v[idx[i + 2]] - v[idx[i]]);
    // Summing the three normals gives a fair direction on curved shapes too. A triangle without
    // area has a zero cross product and is counted as inward as well.
    if (glm::dot(face, n[idx[i]] + n[idx[i + 1]] + n[idx[i + 2]]) <= 0) ++inward;
  }
  EXPECT_EQ(inward, 0) << "triangles facing against their normals";
}

// The counts follow from the parameters. A cylinder of 16 sides has 17 columns, since the seam is
// doubled, in 2 rows, plus two caps of 18: centre and 17 rim points. A saw with 10 teeth has 40
// outline points, so 41 vertices a face with the centre, and 40 rim quads. A bevelled box has 6
// face quads, 12 edge quads and 8 corner triangles: 24 + 48 + 24 = 96 vertices and 12 + 24 + 8 =
// 44 triangles.
INSTANTIATE_TEST_SUITE_P(
    AllBuilders, MeshBuilderShapes,
    testing::Values(Shape{"Cube", [] { return MeshBuilder::Cube(); }, 24, 12},
                    Shape{"Box", [] { return MeshBuilder::Box({1, 2, 3}); }, 24, 12},
                    Shape{"BeveledBox", [] { return MeshBuilder::BeveledBox({1, 1, 1}, 0.1f); }, 96, 44},
                    Shape{"Cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2, 16); }, 34 + 2 * 18, 32 + 32},
                    Shape{"Disc", [] { return MeshBuilder::Disc(1, 12); }, 14, 12},
                    Shape{"SawDisc", [] { return MeshBuilder::SawDisc(1, 10, 0.2f, 0.1f); }, 2 * 41 + 40 * 4, 80 + 80},
                    Shape{"Torus", [] { return MeshBuilder::Torus(1, 0.25f, 16, 8); }, 17 * 9, 16 * 8 * 2},
                    Shape{"Plane", [] { return MeshBuilder::Plane(10, 10, 4); }, 25, 32},
                    Shape{"Quad", [] { return MeshBuilder::Quad(); }, 4, 2},
                    Shape{"Sphere", [] { return MeshBuilder::Sphere(1, 12, 8); }, 13 * 9, -1},
                    Shape{"Capsule", [] { return MeshBuilder::Capsule(0.5f, 3, 12); }, -1, -1},
                    Shape{"Segment", [] { return MeshBuilder::RoundedSegment({0, 0, 0}, {1, 2, 3}, 0.2f); }, -1, -1}),
    [](const testing::TestParamInfo<Shape>& info) { return info.param.name; });

void ExpectBounds(const Mesh& mesh, glm::vec3 min, glm::vec3 max) {
  glm::vec3 lo = mesh.GetBounds().Min(), hi = mesh.GetBounds().Max();
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(lo[i], min[i], 1e-4f) << "axis " << i;
    EXPECT_NEAR(hi[i], max[i], 1e-4f) << "axis " << i;
  }
}

TEST(MeshBuilder, SizesAndAxesPlaceTheShapes) {
  ExpectBounds(*MeshBuilder::Box({1, 2, 3}), {-0.5f, -1, -1.5f}, {0.5f, 1, 1.5f});
  // The bevel is cut out of the box, so the outer size stays as given.
  ExpectBounds(*MeshBuilder::BeveledBox({1, 2, 3}, 0.2f), {-0.5f, -1, -1.5f}, {0.5f, 1, 1.5f});
  // A cylinder stands on +y; turned to +z it lies along z.
  ExpectBounds(*MeshBuilder::Cylinder(0.5f, 2, 64), {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f});
  // 64 divides by four, so rim points fall on both cross axes and the bounds reach the full radius
  // of 0.5.
  ExpectBounds(*MeshBuilder::Cylinder(0.5f, 2, 64, {0, 0, 1}), {-0.5f, -0.5f, -1}, {0.5f, 0.5f, 1});
  // The height of 3 includes the round ends.
  ExpectBounds(*MeshBuilder::Capsule(0.5f, 3), {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f});
  ExpectBounds(*MeshBuilder::Plane(4, 6), {-2, 0, -3}, {2, 0, 3});
}

TEST(MeshBuilder, TheSawDiscFacesACameraLookingAlongZAndReachesItsRadius) {
  auto saw = MeshBuilder::SawDisc(1.0f, 12, 0.2f, 0.1f);
  float maxRadius = 0, minRim = 10;
  int facingCamera = 0;
  for (size_t i = 0; i < saw->Vertices().size(); ++i) {
    glm::vec3 p = saw->Vertices()[i];
    float r = glm::length(glm::vec2(p.x, p.y));
    maxRadius = std::max(maxRadius, r);
    // Leaves out the centre at radius 0, which would otherwise be the minimum. With radius 1 and
    // depth 0.2 the tooth roots lie at 0.8.
    if (r > 0.5f) minRim = std::min(minRim, r);
    if (saw->Normals()[i].z < -0.99f) ++facingCamera;
    // A thickness of 0.1 puts each vertex on one of the two faces at z = -0.05 or 0.05.
    EXPECT_NEAR(std::abs(p.z), 0.05f, 1e-4f);
  }
  EXPECT_NEAR(maxRadius, 1.0f, 1e-4f);
  EXPECT_NEAR(minRim, 0.8f, 1e-3f) << "tooth roots sit toothDepth inside the tips";
  EXPECT_EQ(facingCamera, 12 * 4 + 1) << "one face towards the camera: centre and outline";
}

TEST(MeshBuilder, ARoundedSegmentRunsBetweenItsEnds) {
  auto seg = MeshBuilder::RoundedSegment({1, 0, 0}, {1, 2, 0}, 0.25f);
  // The ends are round: the radius of 0.25 is added beyond both end points, so y runs from -0.25
  // to 2.25.
  ExpectBounds(*seg, {0.75f, -0.25f, -0.25f}, {1.25f, 2.25f, 0.25f});
}

TEST(Mesh, AppendingMovesGeometryIntoItsSubMeshAndMirroringKeepsFacesOutside) {
  auto cube = MeshBuilder::Cube();
  Mesh combined;
  combined.Append(*cube, glm::mat4(1.0f), 0);
  glm::mat4 mirror = glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1));
  // glm matrices are stored by column, so this sets the translation. The mirrored cube ends up at
  // x 4.5 to 5.5.
  mirror[3] = glm::vec4(5, 0, 0, 1);
  combined.Append(*cube, mirror, 1);
  EXPECT_EQ(combined.VertexCount(), 48);
  ASSERT_EQ(combined.SubMeshCount(), 2);
  EXPECT_EQ(combined.GetTriangles(0).size(), 36u);
  EXPECT_EQ(combined.GetTriangles(1).size(), 36u);
  EXPECT_NEAR(combined.GetBounds().Max().x, 5.5f, 1e-5f);
  const auto& v = combined.Vertices();
  const auto& n = combined.Normals();
  auto tris = combined.GetTriangles(1);
  for (size_t i = 0; i < tris.size(); i += 3) {
    // Mirroring reverses the turning direction of a triangle, so Append has to swap its index
    // order to keep the face on the side of its normal.
    glm::vec3 face = glm::cross(v[tris[i + 1]] - v[tris[i]], v[tris[i + 2]] - v[tris[i]]);
    EXPECT_GT(glm::dot(face, n[tris[i]]), 0);
  }
}

TEST(Mesh, RecalculatedNormalsPointOutOfAClosedShape) {
  auto sphere = MeshBuilder::Sphere(2, 16, 12);
  sphere->RecalculateNormals();
  for (size_t i = 0; i < sphere->Vertices().size(); ++i) {
    glm::vec3 p = sphere->Vertices()[i];
    EXPECT_NEAR(glm::length(sphere->Normals()[i]), 1.0f, 1e-4f);
    // The sphere is centred on the origin, so a vertex's position is also its outward direction.
    EXPECT_GT(glm::dot(sphere->Normals()[i], p), 0);
  }
}

TEST(Mesh, AClonedMeshHasItsOwnIdentityAndEditsStayInIt) {
  auto cube = MeshBuilder::Cube();
  auto copy = cube->Clone();
  EXPECT_NE(copy->Id(), cube->Id());
  // One entry for each of the cube's 24 vertices.
  std::vector<glm::vec2> uv(24, glm::vec2(0.25f, 0.5f));
  uint64_t version = copy->Version();
  copy->SetUv(uv);
  EXPECT_GT(copy->Version(), version);
  EXPECT_EQ(copy->Uv()[0], glm::vec2(0.25f, 0.5f));
  EXPECT_EQ(cube->Uv()[0], glm::vec2(0, 0));
}

}  // namespace
