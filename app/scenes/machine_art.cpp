/*
 * Builds the materials, small textures and particle effects of the level scene in code, without
 * loading image files. MachineArt::Make creates one full set, drawing the belt and floor textures
 * pixel by pixel. AddPart and AddSparks then hang meshes and sprays under a parent transform,
 * using materials the caller passes in.
 */
#include "app/scenes/machine_art.h"

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture.h"

namespace app {

using engine::ColorFromHex;

// Each call makes a separate material, so changing one part's look later leaves the others alone.
std::shared_ptr<engine::Material> LitMaterial(const std::string& name, const std::string& hex, float gloss) {
  auto m = std::make_shared<engine::Material>(engine::Shader::Lit);
  m->SetName(name);
  m->SetColor(ColorFromHex(hex));
  m->SetFloat("_Glossiness", gloss);
  return m;
}

std::shared_ptr<engine::Texture> BeltTexture() {
  const int n = 32;
  auto t = std::make_shared<engine::Texture>(n, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < n; ++x) {
      // Cleats fill columns 0 to 2 and 16 to 18 of the 32, an even spacing that carries on across
      // the repeat.
      bool cleat = x % 16 < 3;
      bool edge = y == 0 || y == 7;
      // The edge is tested first, so the dark border rows 0 and 7 run unbroken over the cleats.
      t->SetPixel(x, y, edge ? ColorFromHex("#2a2d36") : cleat ? ColorFromHex("#5b616f") : ColorFromHex("#3b3f4a"));
    }
  t->SetFilterMode(engine::FilterMode::Trilinear);
  t->Apply();
  return t;
}

std::shared_ptr<engine::Texture> GroundTexture() {
  const int n = 64;
  auto t = std::make_shared<engine::Texture>(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      bool seam = x < 2 || y < 2;
      t->SetPixel(x, y, seam ? ColorFromHex("#9b8f84") : ColorFromHex("#b9ada0"));
    }
  t->SetFilterMode(engine::FilterMode::Trilinear);
  t->Apply();
  return t;
}

MachineArt MachineArt::Make() {
  MachineArt art;
  art.frame = LitMaterial("Machine frame", "#3f5f8f", 0.35f);
  art.trim = LitMaterial("Safety yellow", "#f5b940", 0.45f);
  art.steel = LitMaterial("Steel", "#d2d8e0", 0.9f);
  art.arm = LitMaterial("Arm", "#f0a23a", 0.5f);
  art.rubber = LitMaterial("Rubber", "#2e3038", 0.15f);
  art.magnet = LitMaterial("Magnet", "#e2453f", 0.6f);
  // White as the base colour lets the texture show its own colours; the floor does the same.
  art.belt = LitMaterial("Belt", "#ffffff", 0.1f);
  art.belt->SetMainTexture(BeltTexture());
  art.ground = LitMaterial("Floor", "#ffffff", 0.05f);
  art.ground->SetMainTexture(GroundTexture());
  // Texture coordinates are multiplied by 20, so a mesh running from 0 to 1 shows 20 by 20 tiles.
  art.ground->SetMainTextureScale({20, 20});

  art.wallBlocks = std::make_shared<engine::Material>(engine::Shader::Lit, engine::RenderMode::Cutout);
  art.wallBlocks->SetName("Wall blocks");
  art.wallBlocks->SetFloat("_Glossiness", 0.3f);
  // Cut-out drawing drops pixels with alpha under 0.5 and draws the rest solid.
  art.wallBlocks->SetCutoff(0.5f);
  art.picture = std::make_shared<engine::Material>(engine::Shader::Unlit);
  art.picture->SetName("Level picture");
  art.looseBricks = LitMaterial("Loose bricks", "#ffffff", 0.3f);
  art.glow = engine::ParticleSystem::DefaultMaterial();
  art.glow->SetRenderMode(engine::RenderMode::Additive);
  return art;
}

// The position is relative to `parent`; rotation and scale are left as created. Mesh and material
// are shared pointers, so several parts can use the same ones.
engine::GameObject* AddPart(const std::string& name, engine::Transform* parent, const glm::vec3& localPosition,
                            std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material) {
  engine::GameObject* part = engine::GameObject::Create(name, parent);
  part->transform().SetLocalPosition(localPosition);
  engine::MeshRenderer::AddTo(part, std::move(mesh), std::move(material));
  return part;
}

engine::ParticleSystem* AddSparks(const std::string& name, engine::Transform* parent, const glm::vec3& localPosition,
                                  const engine::Color& a, const engine::Color& b,
                                  const std::shared_ptr<engine::Material>& material) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->transform().SetLocalPosition(localPosition);
  // A turn of -90 degrees about X points the object's local +Z axis along its parent's +Y.
  object->transform().SetLocalEulerAngles({-90, 0, 0});
  auto* sparks = object->AddComponent<engine::ParticleSystem>();
  auto& main = sparks->Main();
  main.playOnAwake = false;
  main.startLifetime = {0.5f, 0.9f};
  main.startSpeed = {1.2f, 2.4f};
  main.startSize = {0.05f, 0.12f};
  main.startColor = a;
  main.startColorAlt = b;
  main.gravityModifier = 0.3f;
  // Sparks already in the air stay where they are when the emitter moves on.
  main.simulationSpace = engine::ParticleSpace::World;
  // With lifetimes of 0.5 to 0.9 seconds, 40 a second keeps roughly 20 to 36 sparks alive at once.
  sparks->Emission().rateOverTime = 40;
  sparks->Shape().angle = 35;
  sparks->Shape().radius = 0.2f;
  sparks->OverLifetime().colorEnabled = true;
  sparks->OverLifetime().color = engine::ColorGradient::FadeOut();
  sparks->SetMaterial(material);
  // The component existed before playOnAwake was turned off, so it is stopped explicitly and the
  // caller decides when it plays.
  sparks->Stop(true, true);
  return sparks;
}

}  // namespace app
