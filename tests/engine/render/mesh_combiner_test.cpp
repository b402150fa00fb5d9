/*
 * Checks that MeshCombiner merges the bricks under a block into one child object with a sub-mesh
 * for each material. Brick adds children to the block, and CombineMeshes collects their enabled
 * renderers, builds the merged object and returns it, or null if there was nothing to merge. The
 * brick objects stay but their renderers are switched off, which keeps them from being drawn twice
 * or merged again.
 */
#include "engine/render/mesh_combiner.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "render_fixture.h"

using engine::GameObject;
using engine::Material;
using engine::MeshBuilder;
using engine::MeshRenderer;

namespace {

class MeshCombinerTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    block = GameObject::Create("(1.0, 2.0)");
    // Away from the origin, so that geometry left in world space instead of the block's space
    // would show in the bounds.
    block->transform().SetPosition({10, 0, 0});
    combiner = block->AddComponent<engine::MeshCombiner>();
    GameObject* cam = GameObject::Create("Camera");
    // Ten units in front of the block, so that the combined mesh is in view when a frame is
    // rendered.
    cam->transform().SetPosition({10, 0, -10});
    cam->AddComponent<engine::Camera>();
  }

  MeshRenderer* Brick(glm::vec3 localPosition, std::shared_ptr<Material> material) {
    GameObject* o = GameObject::Create("Brick", &block->transform());
    // Relative to the block, which is already the parent. The cube has an edge of 0.1, so it
    // reaches 0.05 to each side.
    o->transform().SetLocalPosition(localPosition);
    return MeshRenderer::AddTo(o, MeshBuilder::Cube(0.1f), std::move(material));
  }

  GameObject* block = nullptr;
  engine::MeshCombiner* combiner = nullptr;
  // Bricks share these two objects, and the tests expect one sub-mesh for each of them.
  std::shared_ptr<Material> mask = std::make_shared<Material>(engine::Shader::Lit, engine::RenderMode::Cutout);
  std::shared_ptr<Material> picture = std::make_shared<Material>();
};

TEST_F(MeshCombinerTest, BricksOfABlockBecomeOneMeshWithASubMeshPerMaterial) {
  MeshRenderer* a = Brick({0, 0, 0}, mask);
  MeshRenderer* b = Brick({0.1f, 0, 0}, picture);
  MeshRenderer* c = Brick({0.2f, 0.1f, 0}, mask);
  GameObject* combined = combiner->CombineMeshes();
  ASSERT_NE(combined, nullptr);
  EXPECT_EQ(combined->Name(), "_Combined Mesh [(1.0, 2.0)]");
  EXPECT_EQ(combined->transform().Parent(), &block->transform());
  auto mesh = combined->GetComponent<engine::MeshFilter>()->SharedMesh();
  ASSERT_EQ(mesh->SubMeshCount(), 2);
  EXPECT_EQ(mesh->VertexCount(), 3 * 24);
  // Bricks a and c share the mask although b was added between them, so their 2 * 12 triangles
  // land in one sub-mesh.
  EXPECT_EQ(mesh->GetTriangles(0).size(), 2u * 36) << "first material seen first";
  EXPECT_EQ(mesh->GetTriangles(1).size(), 36u);
  auto* renderer = combined->GetComponent<MeshRenderer>();
  ASSERT_EQ(renderer->SharedMaterials().size(), 2u);
  EXPECT_EQ(renderer->SharedMaterials()[0], mask);
  EXPECT_EQ(renderer->SharedMaterials()[1], picture);
  // Geometry is in the block's space: brick c spans x 0.15..0.25, y 0.05..0.15.
  EXPECT_NEAR(mesh->GetBounds().Max().x, 0.25f, 1e-5f);
  EXPECT_NEAR(mesh->GetBounds().Max().y, 0.15f, 1e-5f);
  // Brick a sits at the block's origin and reaches half its edge to the left.
  EXPECT_NEAR(mesh->GetBounds().Min().x, -0.05f, 1e-5f);
  for (MeshRenderer* r : {a, b, c}) {
    EXPECT_FALSE(r->enabled());
    EXPECT_EQ(r->transform().Parent(), &block->transform()) << "the bricks stay";
  }
  engine::Renderer::RenderFrame();
  // One draw for each of the two sub-meshes; the three bricks no longer add any of their own.
  EXPECT_EQ(engine::Renderer::Stats().drawCalls, 2);
}

TEST_F(MeshCombinerTest, DisabledRenderersAndChildrenWithoutAMeshAreLeftOut) {
  Brick({0, 0, 0}, mask);
  MeshRenderer* off = Brick({1, 0, 0}, mask);
  off->SetEnabled(false);
  GameObject* empty = GameObject::Create("Hollow", &block->transform());
  // The filter holds no mesh while the renderer is enabled, so this child is skipped with a
  // warning that gives its path. The brick that was switched off is skipped too, which leaves the
  // 24 vertices of one cube.
  empty->AddComponent<engine::MeshFilter>();
  empty->AddComponent<MeshRenderer>()->SetSharedMaterial(mask);
  engine::LogCapture log;
  GameObject* combined = combiner->CombineMeshes();
  ASSERT_NE(combined, nullptr);
  EXPECT_EQ(combined->GetComponent<engine::MeshFilter>()->SharedMesh()->VertexCount(), 24);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "(1.0, 2.0)/Hollow has no mesh to combine"));
}

TEST_F(MeshCombinerTest, NothingToCombineMakesNoObject) {
  EXPECT_EQ(combiner->CombineMeshes(), nullptr);
  // Not even an empty child is left behind.
  EXPECT_EQ(block->transform().ChildCount(), 0);
}

TEST_F(MeshCombinerTest, CombiningAgainReplacesThePreviousMesh) {
  Brick({0, 0, 0}, mask);
  GameObject* first = combiner->CombineMeshes();
  // The first merge switched off the other brick, so this is the only brick renderer still enabled
  // when the second merge starts.
  MeshRenderer* late = Brick({0.1f, 0, 0}, picture);
  GameObject* second = combiner->CombineMeshes();
  ASSERT_NE(second, nullptr);
  // The earlier result is destroyed by the second call, so the block does not gather one combined
  // object per merge.
  EXPECT_TRUE(first->IsDestroyed());
  EXPECT_EQ(second->GetComponent<engine::MeshFilter>()->SharedMesh()->VertexCount(), 24)
      << "only the still-enabled brick renderer, not the old combined mesh";
  EXPECT_FALSE(late->enabled());
}

}  // namespace
