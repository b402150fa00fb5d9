/*
 * Checks what the renderer would draw when there is no GPU, by counting. Each test builds a small
 * scene from objects, renders a frame and compares the frame's statistics: draw calls, instances,
 * triangles, culled objects and shadow draws. Where the order matters, draws are recorded and read
 * back by material name. Overlay passes are callbacks run after the scene, and the last test
 * covers the backend that skips the scene altogether.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/render/camera.h"
#include "engine/render/instanced_mesh_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "render_fixture.h"

using engine::GameObject;
using engine::Material;
using engine::MeshBuilder;
using engine::MeshRenderer;
using engine::Renderer;

namespace {

// Adds a main camera at z = -10 that looks along positive z. Objects around the origin are in
// view, and a larger z means farther away, which the sorting and culling tests rely on.
class NullRenderer : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    camera = cam->AddComponent<engine::Camera>();
  }

  // The name is what a recorded draw reports, so tests that compare the order give each material
  // its own.
  static std::shared_ptr<Material> Named(const std::string& name, engine::RenderMode mode = engine::RenderMode::Opaque) {
    auto m = std::make_shared<Material>(engine::Shader::Lit, mode);
    m->SetName(name);
    return m;
  }

  // Returns the renderer and not the object; tests reach the object through gameObject() to change
  // its layer or active state.
  static MeshRenderer* Cube(const std::string& name, glm::vec3 position, std::shared_ptr<Material> material) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(position);
    return MeshRenderer::AddTo(o, MeshBuilder::Cube(), std::move(material));
  }

  engine::Camera* camera = nullptr;
};

TEST_F(NullRenderer, AnInstancedWallIsOneDrawCallForAllItsBricks) {
  GameObject* wall = GameObject::Create("Wall");
  auto* batch = wall->AddComponent<engine::InstancedMeshRenderer>();
  batch->SetMesh(MeshBuilder::Cube());
  batch->SetMaterial(Named("Bricks"));
  // 50 rows of 80 bricks make 4000, centred roughly on the origin so the whole wall is in view.
  // The scale is applied before the translation, so bricks shrink to 0.1 while their spacing stays
  // 0.1.
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 80; ++x)
      batch->Add(glm::translate(glm::mat4(1.0f), glm::vec3(x * 0.1f - 4, y * 0.1f - 2.5f, 0)) *
                 glm::scale(glm::mat4(1.0f), glm::vec3(0.1f)));
  Renderer::RenderFrame();
  const engine::RenderStats& s = Renderer::Stats();
  EXPECT_EQ(s.drawCalls, 1);
  EXPECT_EQ(s.instancedDrawCalls, 1);
  EXPECT_EQ(s.instances, 4000);
  // A cube has six faces of two triangles each, so the single call accounts for 48000.
  EXPECT_EQ(s.triangles, 4000 * 12);
  EXPECT_EQ(s.meshUploads, 0) << "the null renderer uploads nothing";

  // Hiding bricks keeps the one call and draws fewer copies.
  for (int i = 0; i < 100; ++i) batch->SetShown(i, false);
  // The 100 hidden bricks leave 3900 copies, still in a single call.
  Renderer::RenderFrame();
  EXPECT_EQ(Renderer::Stats().drawCalls, 1);
  EXPECT_EQ(Renderer::Stats().instances, 3900);
  EXPECT_EQ(batch->VisibleCount(), 3900);
  EXPECT_TRUE(batch->IsVisible());
}

TEST_F(NullRenderer, OnlyEnabledRenderersOnActiveObjectsInsideTheViewAreDrawn) {
  auto m = Named("M");
  MeshRenderer* shown = Cube("Shown", {0, 0, 0}, m);
  MeshRenderer* disabled = Cube("Disabled", {1, 0, 0}, m);
  MeshRenderer* inactive = Cube("Inactive", {-1, 0, 0}, m);
  MeshRenderer* behind = Cube("Behind", {0, 0, -20}, m);
  MeshRenderer* forced = Cube("Forced", {0, 1, 0}, m);
  disabled->SetEnabled(false);
  inactive->gameObject().SetActive(false);
  forced->SetForceRenderingOff(true);
  Renderer::RenderFrame();
  EXPECT_EQ(Renderer::Stats().drawCalls, 1);
  // Only the cube behind the camera counts as culled. The disabled, inactive and forced-off ones
  // are left out without being counted.
  EXPECT_EQ(Renderer::Stats().culled, 1);
  EXPECT_TRUE(shown->IsVisible());
  EXPECT_FALSE(behind->IsVisible());
  EXPECT_FALSE(disabled->IsVisible());

  disabled->SetEnabled(true);
  inactive->gameObject().SetActive(true);
  Renderer::RenderFrame();
  // Re-enabling two cubes brings the count from one to three; the forced-off cube and the one
  // behind the camera stay out.
  EXPECT_EQ(Renderer::Stats().drawCalls, 3);
  GameObject::Destroy(&shown->gameObject());
  // Flushed before the next frame so that the destroyed cube is gone when it is drawn. The pointer
  // to its renderer must not be used after this.
  engine::World::FlushDestroyed();
  Renderer::RenderFrame();
  EXPECT_EQ(Renderer::Stats().drawCalls, 2);
}

TEST_F(NullRenderer, OpaqueComesFirstThenCutoutThenTransparentFromBackToFront) {
  // Has to be on before the frame is rendered, since the order is read from the recorded draws.
  Renderer::SetRecordDraws(true);
  // The cubes are created in mixed order, so neither creation order nor distance alone gives the
  // expected list.
  Cube("GlassNear", {0, 0, 1}, Named("GlassNear", engine::RenderMode::Transparent));
  Cube("Mask", {0, 0, 5}, Named("Mask", engine::RenderMode::Cutout));
  Cube("GlassFar", {0, 0, 8}, Named("GlassFar", engine::RenderMode::Transparent));
  Cube("Solid", {0, 0, 9}, Named("Solid"));
  Cube("Glow", {0, 0, 3}, Named("Glow", engine::RenderMode::Additive));
  Renderer::RenderFrame();
  std::vector<std::string> order;
  for (const auto& d : Renderer::LastFrameDraws()) order.push_back(d.material);
  // The opaque cube leads although it is the farthest. The additive one is sorted together with
  // the transparent ones by distance from the camera: 18 for GlassFar, 13 for Glow, 11 for
  // GlassNear.
  EXPECT_EQ(order, (std::vector<std::string>{"Solid", "Mask", "GlassFar", "Glow", "GlassNear"}));
}

TEST_F(NullRenderer, EachSubMeshIsDrawnWithItsOwnMaterialSlot) {
  auto mesh = std::make_shared<engine::Mesh>();
  auto cube = MeshBuilder::Cube();
  // The last argument picks the sub-mesh: the two cubes go into 0 and 1, and each takes the
  // material at the same index.
  mesh->Append(*cube, glm::mat4(1.0f), 0);
  mesh->Append(*cube, glm::translate(glm::mat4(1.0f), glm::vec3(2, 0, 0)), 1);
  GameObject* o = GameObject::Create("TwoParts");
  o->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
  auto* r = o->AddComponent<MeshRenderer>();
  r->SetSharedMaterials({Named("A")});
  Renderer::RenderFrame();
  EXPECT_EQ(Renderer::Stats().drawCalls, 1) << "a sub-mesh without a material is not drawn";
  r->SetSharedMaterials({Named("A"), Named("B")});
  Renderer::RenderFrame();
  EXPECT_EQ(Renderer::Stats().drawCalls, 2);
  // Two cubes of 12 triangles, now that both slots are filled.
  EXPECT_EQ(Renderer::Stats().triangles, 24);
}

TEST_F(NullRenderer, CamerasDrawOnlyTheLayersInTheirMask) {
  MeshRenderer* ui = Cube("UiThing", {0, 0, 0}, Named("M"));
  ui->gameObject().SetLayer(5);
  Cube("World", {0, 0, 1}, Named("M"));
  // Bit n of the mask stands for layer n, so this keeps every layer except 5.
  camera->SetCullingMask(~(1u << 5));
  Renderer::RenderFrame();
  EXPECT_EQ(Renderer::Stats().drawCalls, 1);
  // A second camera for layer 5 only: two cameras, two draws.
  GameObject* second = GameObject::Create("UiCamera");
  second->transform().SetPosition({0, 0, -10});
  auto* c2 = second->AddComponent<engine::Camera>();
  c2->SetCullingMask(1u << 5);
  c2->SetDepth(1);
  Renderer::RenderFrame();
  EXPECT_EQ(Renderer::Stats().cameras, 2);
  // The masks do not overlap, so each cube is drawn by exactly one camera; a shared layer would
  // raise the count.
  EXPECT_EQ(Renderer::Stats().drawCalls, 2);
}

TEST_F(NullRenderer, AParticleSystemIsOneInstancedDrawWithACopyPerParticle) {
  GameObject* o = GameObject::Create("Burst");
  auto* ps = o->AddComponent<engine::ParticleSystem>();
  // Keeps the system from emitting by itself, so the 25 particles from Emit are the only ones.
  // Zero speed holds them where they start, in view.
  ps->Main().playOnAwake = false;
  ps->Main().startSpeed = 0;
  ps->Emit(25);
  Renderer::RenderFrame();
  EXPECT_EQ(Renderer::Stats().drawCalls, 1);
  EXPECT_EQ(Renderer::Stats().instancedDrawCalls, 1);
  EXPECT_EQ(Renderer::Stats().instances, 25);
  // Two triangles for each particle.
  EXPECT_EQ(Renderer::Stats().triangles, 50);
}

TEST_F(NullRenderer, OverlayPassesRunAfterTheSceneInOrderAndCanBeRemoved) {
  std::vector<int> calls;
  Renderer::AddOverlayPass(10, [&](const engine::OverlayContext& c) {
    calls.push_back(10);
    EXPECT_FALSE(c.gpu);
    EXPECT_EQ(c.width, engine::Screen::Width());
  });
  // The returned id is the handle for removing this pass later.
  int early = Renderer::AddOverlayPass(-5, [&](const engine::OverlayContext&) { calls.push_back(-5); });
  Renderer::AddOverlayPass(10, [&](const engine::OverlayContext&) { calls.push_back(11); });
  Renderer::RenderFrame();
  // Lower order values run first. The last two passes share the value 10 and run in the order they
  // were added; the last one notes 11 only to be told apart.
  EXPECT_EQ(calls, (std::vector<int>{-5, 10, 11}));
  EXPECT_EQ(Renderer::Stats().overlayPasses, 3);
  Renderer::RemoveOverlayPass(early);
  calls.clear();
  Renderer::RenderFrame();
  EXPECT_EQ(calls, (std::vector<int>{10, 11}));
}

TEST_F(NullRenderer, OverlayPassesCanDrawMeshesThatCountInTheFrame) {
  auto quad = MeshBuilder::Quad(100, 40);
  auto ui = std::make_shared<Material>(engine::Shader::Unlit, engine::RenderMode::Transparent);
  Renderer::AddOverlayPass(0, [&](const engine::OverlayContext& c) {
    // Maps one unit to one pixel with the origin at the bottom left, and depth to -1 to 1, so the
    // overlay can place its quad in screen pixels.
    glm::mat4 canvas = glm::orthoLH_NO(0.0f, static_cast<float>(c.width), 0.0f, static_cast<float>(c.height), -1.0f, 1.0f);
    Renderer::SetOverlayClip(0, 0, 200, 200);
    Renderer::DrawMeshNow(*quad, *ui, glm::translate(glm::mat4(1.0f), glm::vec3(50, 20, 0)), canvas);
    Renderer::DrawMeshNow(*quad, *ui, glm::mat4(1.0f), canvas, 3);  // no such sub-mesh: nothing
  });
  Renderer::RenderFrame();
  EXPECT_EQ(Renderer::Stats().drawCalls, 1);
  // An overlay draw counts both in the frame's total and in its own counter. The call with
  // sub-mesh 3 adds to neither.
  EXPECT_EQ(Renderer::Stats().overlayDrawCalls, 1);
  EXPECT_EQ(Renderer::Stats().triangles, 2);
}

TEST_F(NullRenderer, WithoutAGpuThereIsNoFrameToCapture) {
  Cube("Solid", {0, 0, 0}, Named("M"));
  // A frame is rendered first, so the failed capture is due to the missing GPU and not to a
  // missing frame.
  Renderer::RenderFrame();
  EXPECT_FALSE(Renderer::HasGpu());
  EXPECT_FALSE(Renderer::CaptureFrame());
  engine::LogCapture log;
  EXPECT_FALSE(Renderer::SaveScreenshot("/tmp/never.png"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no drawn frame to save"));
}

TEST_F(NullRenderer, TheRenderPhaseOfTheMainLoopDrawsEachFrame) {
  Cube("Solid", {0, 0, 0}, Named("M"));
  engine::LoopOptions options;
  options.maxFrames = 3;
  engine::MainLoop loop(std::make_unique<engine::HeadlessPlatform>(false), options);
  // RenderFrame is not called here; the draw counted below can only come from the loop's own
  // render phase.
  loop.Step();
  EXPECT_EQ(Renderer::Stats().drawCalls, 1);
}

}  // namespace

namespace {

// Reuses the camera and helpers under a suite name of its own for the shadow tests.
class NullRendererShadows : public NullRenderer {};

TEST_F(NullRendererShadows, OpaqueCastersAreDrawnIntoTheShadowMapAndTransparentOnesAreNot) {
  Cube("Solid", {0, 0, 0}, Named("Solid"));
  Cube("Mask", {1, 0, 0}, Named("Mask", engine::RenderMode::Cutout));
  Cube("Glass", {-1, 0, 0}, Named("Glass", engine::RenderMode::Transparent));
  MeshRenderer* quiet = Cube("NoShadow", {0, 1, 0}, Named("Solid"));
  quiet->SetCastShadows(false);
  auto* ps = GameObject::Create("Sparks")->AddComponent<engine::ParticleSystem>();
  ps->Emit(5);
  Renderer::RenderFrame();
  // The opaque and the cutout cube cast shadows. The transparent one, the one with casting
  // switched off and the particles do not.
  EXPECT_EQ(Renderer::Stats().shadowDrawCalls, 2);
  // Four cubes and one particle system.
  EXPECT_EQ(Renderer::Stats().drawCalls, 5) << "shadow draws are counted apart";
  engine::RenderSettings::Current().shadows = false;
  Renderer::RenderFrame();
  // The setting is read for each frame, so switching it off takes effect at the next one.
  EXPECT_EQ(Renderer::Stats().shadowDrawCalls, 0);
}

TEST_F(NullRendererShadows, CastersFarOutsideTheViewAreLeftOutOfTheShadowMap) {
  Cube("Near", {0, 0, 0}, Named("Solid"));
  Cube("Far", {500, 0, 0}, Named("Solid"));
  // The near cube is 10 units from the camera and well within this distance; the one at x = 500 is
  // far beyond it and outside the view.
  engine::RenderSettings::Current().shadowDistance = 20;
  Renderer::RenderFrame();
  EXPECT_EQ(Renderer::Stats().shadowDrawCalls, 1);
}

// Headless play: the scene is not collected at all, overlay passes still run,
// and recording draws (a test or tool asking what would be drawn) collects again.
TEST_F(NullRenderer, TheNoneBackendSkipsTheSceneButRunsOverlaysAndHonoursRecording) {
  // Switches the backend before the scene is built, so no earlier frame has marked the cube
  // visible.
  Renderer::Initialize(engine::RenderBackend::None);
  MeshRenderer* cube = Cube("Solid", {0, 0, 0}, Named("Solid"));
  int overlays = 0;
  Renderer::AddOverlayPass(0, [&](const engine::OverlayContext&) { ++overlays; });
  Renderer::RenderFrame();
  EXPECT_EQ(Renderer::Stats().drawCalls, 0);
  EXPECT_EQ(Renderer::Stats().cameras, 0);
  EXPECT_FALSE(cube->IsVisible());
  EXPECT_EQ(overlays, 1);
  Renderer::SetRecordDraws(true);
  Renderer::RenderFrame();
  EXPECT_EQ(Renderer::Stats().drawCalls, 1);
  ASSERT_EQ(Renderer::LastFrameDraws().size(), 1u);
  // The pass ran once in each of the two frames; recording brings the scene back without running
  // overlays twice.
  EXPECT_EQ(overlays, 2);
}

}  // namespace
