/*
 * Checks Material as a set of named properties with defaults, a version counter and a render mode,
 * and then how mesh renderers share or copy one. Dedicated accessors such as SetMainTexture and
 * the generic ones that take a name reach the same stored values, so what is set through one can
 * be read through the other. Only the renderer test needs game objects, and so it alone uses the
 * RenderTest fixture.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "render_fixture.h"

using engine::Color;
using engine::Material;

namespace {

TEST(Material, UnsetPropertiesReadAsTheirDefaults) {
  Material m;
  EXPECT_EQ(m.GetColor(), engine::Colors::White);
  EXPECT_EQ(m.Cutoff(), 0.5f);
  EXPECT_EQ(m.MainTextureScale(), glm::vec2(1, 1));
  EXPECT_EQ(m.MainTextureOffset(), glm::vec2(0, 0));
  EXPECT_EQ(m.EmissionColor(), Color(0, 0, 0, 0));
  EXPECT_EQ(m.MainTexture(), nullptr);
  EXPECT_EQ(m.GetFloat("_Speed"), 0.0f);
  EXPECT_EQ(m.GetFloat("_Speed", 3.0f), 3.0f);
  // The two reads above must not have created the property.
  EXPECT_FALSE(m.HasProperty("_Speed"));
}

TEST(Material, NamedPropertiesAreStoredAndEveryChangeBumpsTheVersion) {
  Material m;
  uint64_t v = m.Version();
  m.SetFloat("_Speed", -8.0f);
  EXPECT_TRUE(m.HasProperty("_Speed"));
  EXPECT_EQ(m.GetFloat("_Speed"), -8.0f);
  EXPECT_GT(m.Version(), v);
  m.SetMainTextureOffset({0.25f, 0.5f});
  m.SetMainTextureScale({4, 2});
  EXPECT_EQ(m.MainTextureOffset(), glm::vec2(0.25f, 0.5f));
  EXPECT_EQ(m.MainTextureScale(), glm::vec2(4, 2));
  // Scale sits in x and y, offset in z and w. Setting the scale after the offset has to leave the
  // offset alone.
  EXPECT_EQ(m.GetVector("_MainTex_ST"), glm::vec4(4, 2, 0.25f, 0.5f));
  auto tex = std::make_shared<engine::Texture>(2, 2);
  m.SetMainTexture(tex);
  EXPECT_EQ(m.GetTexture("_MainTex"), tex);
  m.SetColor("_Tint", Color(0.1f, 0.2f, 0.3f, 1));
  EXPECT_EQ(m.GetColor("_Tint"), Color(0.1f, 0.2f, 0.3f, 1));
}

TEST(Material, TheRenderModeDecidesTheQueueUnlessOneIsSet) {
  struct Case {
    engine::RenderMode mode;
    int queue;
    bool transparent;
  };
  for (Case c : {Case{engine::RenderMode::Opaque, 2000, false}, Case{engine::RenderMode::Cutout, 2450, false},
                 Case{engine::RenderMode::Transparent, 3000, true}, Case{engine::RenderMode::Additive, 3000, true}}) {
    Material m(engine::Shader::Lit, c.mode);
    EXPECT_EQ(m.RenderQueue(), c.queue);
    EXPECT_EQ(m.IsTransparent(), c.transparent);
  }
  Material late;
  // A queue set by hand also decides IsTransparent: 3100 lies beyond the 3000 of the transparent
  // modes.
  late.SetRenderQueue(3100);
  EXPECT_TRUE(late.IsTransparent());
}

TEST(Material, ABeltSpeedScrollsItsTextureAnEighthOfTheNegativeSpeed) {
  // The result is -speed / 8: -8 gives 1 and 4 gives -0.5.
  EXPECT_FLOAT_EQ(Material::ScrollingTextureUnitsPerSecond(-8.0f), 1.0f);
  EXPECT_FLOAT_EQ(Material::ScrollingTextureUnitsPerSecond(4.0f), -0.5f);
}

TEST(Material, ACloneIsIndependent) {
  Material m;
  m.SetName("Belt");
  m.SetFloat("_Speed", 1);
  auto copy = m.Clone();
  copy->SetFloat("_Speed", 2);
  EXPECT_EQ(m.GetFloat("_Speed"), 1.0f);
  // Name and properties are copied but the id is not, so the two can be told apart.
  EXPECT_NE(copy->Id(), m.Id());
  EXPECT_EQ(copy->Name(), "Belt (Instance)");
}

// Adds nothing to the fixture; it only gives this test a suite name of its own.
class MaterialOnRenderer : public RenderTest {};

TEST_F(MaterialOnRenderer, TheRenderersOwnMaterialIsCopiedOnceAndLeavesTheSharedOneAlone) {
  auto shared = std::make_shared<Material>();
  shared->SetFloat("_Speed", 1);
  auto* a = engine::MeshRenderer::AddTo(engine::GameObject::Create("A"), engine::MeshBuilder::Cube(), shared);
  auto* b = engine::MeshRenderer::AddTo(engine::GameObject::Create("B"), engine::MeshBuilder::Cube(), shared);
  // The first call makes the copy and installs it in the renderer, so SharedMaterial on the same
  // renderer returns the copy from then on, while b keeps the original.
  auto own = a->Material();
  EXPECT_NE(own, shared);
  EXPECT_EQ(a->Material(), own) << "copied only on first use";
  own->SetFloat("_Speed", -8);
  EXPECT_EQ(shared->GetFloat("_Speed"), 1.0f);
  EXPECT_EQ(b->SharedMaterial(), shared);
  EXPECT_EQ(a->SharedMaterial(), own);
  // Assigning a shared material again ends the private copy.
  a->SetSharedMaterial(shared);
  // The next call has to copy again and must not hand out the shared material.
  EXPECT_NE(a->Material(), shared);
}

}  // namespace
