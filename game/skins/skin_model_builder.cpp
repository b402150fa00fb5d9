/*
 * Builds the 3D models of both machines from a SkinLook, out of simple solids. Fixed geometry is
 * gathered into three meshes by colour role, and Emit turns each non-empty one into a child object
 * with its own material, which keeps a model to a few objects. Crusher rollers are separate
 * children because they spin. The machines' axis is z and their front faces negative z, so a
 * smaller z means nearer the viewer's side.
 */
#include "game/skins/skin_model_builder.h"

#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "game/skins/skin_spinner.h"

namespace game {
namespace {

using engine::Mesh;
using engine::MeshBuilder;

constexpr glm::vec3 kZ{0, 0, 1};

// Scales first, then turns about z, then moves, so the part turns about its own origin and the
// position is not affected by the angle.
glm::mat4 At(glm::vec3 position, float degreesAboutZ = 0, glm::vec3 scale = glm::vec3(1)) {
  glm::mat4 m = glm::translate(glm::mat4(1), position);
  m = glm::rotate(m, glm::radians(degreesAboutZ), kZ);
  return glm::scale(m, scale);
}

// Geometry gathered per colour, each merged into one mesh.
struct Parts {
  std::shared_ptr<Mesh> body = std::make_shared<Mesh>();
  std::shared_ptr<Mesh> trim = std::make_shared<Mesh>();
  std::shared_ptr<Mesh> accent = std::make_shared<Mesh>();
};

void Add(const std::shared_ptr<Mesh>& into, const std::shared_ptr<Mesh>& part, const glm::mat4& m) {
  into->Append(*part, m);
}

// Call it once, after the last part has been added: it creates the objects from what the meshes
// hold at that moment. Only the trim receives the look's emission.
void Emit(engine::GameObject* root, const Parts& parts, const SkinLook& look) {
  auto place = [&](const char* name, const std::shared_ptr<Mesh>& mesh, std::shared_ptr<engine::Material> material) {
    // A look may leave a colour unused; no empty object is made for it.
    if (mesh->VertexCount() == 0) return;
    mesh->SetName(root->Name() + " " + name);
    mesh->RecalculateBounds();
    engine::MeshRenderer::AddTo(engine::GameObject::Create(name, &root->transform()), mesh, std::move(material));
  };
  place("Body", parts.body, SkinModelBuilder::LitMaterial(look.body, look.gloss));
  place("Trim", parts.trim, SkinModelBuilder::LitMaterial(look.trim, look.gloss, look.emission));
  // The accent is shinier than the rest but capped at 1: gloss 0.35 becomes 0.65, and 0.8 becomes
  // 1.
  place("Accent", parts.accent, SkinModelBuilder::LitMaterial(look.accent, std::min(1.0f, look.gloss + 0.3f)));
}

// `count` copies of `part` on a circle of `radius` about z, from `fromDegrees` over `spanDegrees`, each turned outwards.
void Radial(const std::shared_ptr<Mesh>& into, const std::shared_ptr<Mesh>& part, int count, float radius, float z,
            float fromDegrees = 90, float spanDegrees = 360) {
  bool closed = spanDegrees >= 360;
  for (int i = 0; i < count; ++i) {
    // A full circle divides by count, so the last copy does not land on the first. An arc divides
    // by count - 1 to reach both ends: 5 copies from 30 over 120 degrees stand at 30, 60, 90, 120
    // and 150. A single copy on an arc goes to its middle, which also avoids dividing by zero.
    float t = closed ? float(i) / count : (count == 1 ? 0.5f : float(i) / (count - 1));
    float a = fromDegrees + spanDegrees * t;
    float r = glm::radians(a);
    // A part is modelled as if it stood at the top, at 90 degrees, where it needs no turn. Its y
    // size therefore runs outwards, its x size along the circle and its z size along the axis.
    Add(into, part, At({radius * std::cos(r), radius * std::sin(r), z}, a - 90));
  }
}

void BucketHousing(Parts& p, const SkinLook& look) {
  // Bolts follow the blade's tooth count: 18 teeth give 6, 24 give 8, and fewer than 12 still give
  // 4.
  const int studs = std::max(4, look.teeth / 3);
  auto bolt = MeshBuilder::Sphere(0.055f, 12, 8);
  switch (look.Bucket()) {
    case BucketShape::Box:
      Add(p.body, MeshBuilder::BeveledBox({1.16f, 1.16f, 0.22f}, 0.09f), At({0, 0, 0.16f}));
      Add(p.trim, MeshBuilder::BeveledBox({1.3f, 0.2f, 0.34f}, 0.06f), At({0, 0.6f, 0.12f}));
      Add(p.trim, MeshBuilder::BeveledBox({1.3f, 0.12f, 0.3f}, 0.04f), At({0, -0.6f, 0.12f}));
      for (float x : {-0.46f, 0.46f})
        for (float y : {-0.42f, 0.42f}) Add(p.accent, bolt, At({x, y, 0.03f}));
      break;
    case BucketShape::Drum:
      Add(p.body, MeshBuilder::Cylinder(0.64f, 0.24f, 48, kZ), At({0, 0, 0.17f}));
      Add(p.trim, MeshBuilder::Torus(0.64f, 0.065f, 48, 12, kZ), At({0, 0, 0.05f}));
      Radial(p.accent, bolt, studs, 0.52f, 0.04f);
      break;
    case BucketShape::Hex:
      Add(p.body, MeshBuilder::Cylinder(0.7f, 0.22f, 6, kZ), At({0, 0, 0.16f}, 30));
      Add(p.trim, MeshBuilder::Cylinder(0.78f, 0.1f, 6, kZ), At({0, 0, 0.31f}, 30));
      Radial(p.accent, bolt, 6, 0.56f, 0.04f, 0);
      break;
    case BucketShape::Spiked: {
      Add(p.body, MeshBuilder::Cylinder(0.62f, 0.24f, 40, kZ), At({0, 0, 0.17f}));
      auto spike = MeshBuilder::BeveledBox({0.13f, 0.3f, 0.14f}, 0.04f);
      // One spike for every two blade teeth, at least 6; 18 teeth give 9. Each is 0.3 long and
      // centred at 0.74, so it starts at 0.59, inside the 0.62 drum, and leaves no gap.
      Radial(p.trim, spike, std::max(6, look.teeth / 2), 0.74f, 0.17f);
      Add(p.accent, MeshBuilder::Torus(0.5f, 0.04f, 40, 10, kZ), At({0, 0, 0.04f}));
      break;
    }
    case BucketShape::Ring:
      Add(p.trim, MeshBuilder::Torus(0.62f, 0.085f, 56, 14, kZ), At({0, 0, -0.02f}));
      Add(p.body, MeshBuilder::Cylinder(0.36f, 0.18f, 36, kZ), At({0, 0, 0.15f}));
      Radial(p.accent, MeshBuilder::BeveledBox({0.08f, 0.32f, 0.08f}, 0.02f), 3, 0.46f, 0.08f);
      // Starting at 150 puts these blocks at 150, 270 and 30 degrees, halfway between the three
      // spokes above, which start at 90.
      Radial(p.body, MeshBuilder::BeveledBox({0.12f, 0.12f, 0.2f}, 0.03f), 3, 0.62f, 0.06f, 150);
      break;
    case BucketShape::Crown:
      Add(p.body, MeshBuilder::Cylinder(0.66f, 0.22f, 6, kZ), At({0, 0, 0.16f}, 30));
      Add(p.trim, MeshBuilder::Cylinder(0.72f, 0.08f, 6, kZ), At({0, 0, 0.3f}, 30));
      // The jewels and the prongs below share the arc from 30 to 150 degrees, so each jewel sits
      // on a prong and the crown covers the upper side only.
      Radial(p.accent, MeshBuilder::Sphere(0.1f, 16, 10), 5, 0.78f, 0.12f, 30, 120);
      Radial(p.trim, MeshBuilder::BeveledBox({0.1f, 0.26f, 0.1f}, 0.03f), 5, 0.7f, 0.12f, 30, 120);
      break;
    case BucketShape::Twin:
      Add(p.body, MeshBuilder::Cylinder(0.62f, 0.14f, 40, kZ), At({0, 0, 0.13f}));
      // The drums meet at z 0.2: the front one spans 0.06 to 0.2 and this one 0.2 to 0.36.
      // Changing one thickness means moving the other drum.
      Add(p.trim, MeshBuilder::Cylinder(0.44f, 0.16f, 40, kZ), At({0, 0, 0.28f}));
      Add(p.accent, MeshBuilder::Torus(0.62f, 0.05f, 48, 10, kZ), At({0, 0, 0.06f}));
      Radial(p.trim, bolt, studs, 0.53f, 0.05f);
      break;
  }
  // The hub cap in front of the blade.
  Add(p.accent, MeshBuilder::Cylinder(0.13f, 0.08f, 24, kZ), At({0, 0, -0.07f}));
}

// The guard in front of the blade: a frame of the housing's outline, open
// over the blade, on struts from the housing. It stands well forward, so the
// bucket shows even while the blade is sunk in the wall.
void FrontGuard(Parts& p, const SkinLook& look) {
  constexpr float kFront = -0.3f;
  constexpr float kRim = 0.6f;
  // The four struts run from the guard at z -0.3 back to 0.16, inside the housing. Their length
  // 0.46 is that distance and the z passed here is its middle, -0.07, so a new kFront needs a new
  // length too.
  Radial(p.trim, MeshBuilder::BeveledBox({0.08f, 0.08f, 0.46f}, 0.02f), 4, kRim, (kFront + 0.16f) * 0.5f, 45);
  switch (look.Bucket()) {
    case BucketShape::Box:
      // The length 1.36 reaches the outer edges of the upright bars, 0.6 + 0.08 on each side. The
      // uprights are 1.08 long for an opening of 1.04, so they sink 0.02 into each of these bars.
      for (float y : {-kRim, kRim}) Add(p.body, MeshBuilder::BeveledBox({1.36f, 0.16f, 0.14f}, 0.04f), At({0, y, kFront}));
      for (float x : {-kRim, kRim}) Add(p.body, MeshBuilder::BeveledBox({0.16f, 1.08f, 0.14f}, 0.04f), At({x, 0, kFront}));
      for (float x : {-kRim, kRim})
        for (float y : {-kRim, kRim}) Add(p.accent, MeshBuilder::Sphere(0.09f, 12, 8), At({x, y, kFront - 0.05f}));
      break;
    case BucketShape::Hex:
    case BucketShape::Crown:
      // Six bars form a closed hexagon. At a distance of 0.64 from the centre a side measures 2 *
      // 0.64 * tan(30°), about 0.74, which is the bar length; a different radius would open the
      // corners or make the bars overlap.
      Radial(p.body, MeshBuilder::BeveledBox({0.74f, 0.13f, 0.14f}, 0.03f), 6, kRim + 0.04f, kFront, 0);
      // Crown shares the hexagon with Hex and adds jewels at the same angles as those on its
      // housing.
      if (look.Bucket() == BucketShape::Crown)
        Radial(p.accent, MeshBuilder::Sphere(0.1f, 16, 10), 5, 0.8f, kFront, 30, 120);
      break;
    case BucketShape::Ring:
      Add(p.trim, MeshBuilder::Torus(kRim, 0.085f, 56, 14, kZ), At({0, 0, kFront}));
      break;
    case BucketShape::Twin:
      Add(p.body, MeshBuilder::Torus(kRim, 0.07f, 48, 12, kZ), At({0, 0, kFront}));
      // The outer ring stands 0.06 further back than the inner one, which gives the guard a step
      // like the two drums.
      Add(p.trim, MeshBuilder::Torus(kRim + 0.14f, 0.05f, 48, 10, kZ), At({0, 0, kFront + 0.06f}));
      break;
    case BucketShape::Spiked:
      Add(p.body, MeshBuilder::Torus(kRim, 0.08f, 48, 12, kZ), At({0, 0, kFront}));
      Radial(p.trim, MeshBuilder::BeveledBox({0.12f, 0.24f, 0.12f}, 0.035f), std::max(6, look.teeth / 2), 0.76f, kFront);
      break;
    case BucketShape::Drum:
      Add(p.body, MeshBuilder::Torus(kRim, 0.08f, 48, 12, kZ), At({0, 0, kFront}));
      Radial(p.accent, MeshBuilder::Sphere(0.05f, 10, 6), std::max(4, look.teeth / 3), kRim, kFront - 0.07f);
      break;
  }
}

// One roller with its teeth, turning about z.
void Roller(engine::GameObject* root, const SkinLook& look, float x, float y, float direction) {
  engine::GameObject* roller = engine::GameObject::Create(direction > 0 ? "RollerLeft" : "RollerRight", &root->transform());
  roller->transform().SetLocalPosition({x, y, 0});
  auto* spin = roller->AddComponent<SkinSpinner>();
  spin->degreesPerSecond = 140.0f * direction;

  constexpr float kRadius = 0.25f;
  constexpr float kLength = 1.02f;
  auto drum = MeshBuilder::Cylinder(kRadius, kLength, 32, kZ);
  auto teeth = std::make_shared<Mesh>();
  // FromJson already keeps the count in 4 to 64, but a look filled in by code has no such limit,
  // and a zero would reach the divisions by around below.
  const int around = std::max(4, look.teeth);
  switch (look.Crusher()) {
    case CrusherTeeth::Block:
      // The middle row is turned by half a tooth pitch, so its teeth face the gaps of the outer
      // rows: 18 teeth are 20 degrees apart and the shift is 10. The blocks start at radius 0.23,
      // slightly inside the 0.25 drum.
      for (float z : {-0.32f, 0.0f, 0.32f})
        Radial(teeth, MeshBuilder::BeveledBox({0.1f, 0.12f, 0.2f}, 0.025f), around, kRadius + 0.04f, z,
               z == 0 ? 180.0f / around : 0);
      break;
    case CrusherTeeth::Spike:
      // Two rows, the rear one shifted by half a pitch. The blades reach from radius 0.22 to 0.42,
      // further out than the blocks.
      for (float z : {-0.25f, 0.25f})
        Radial(teeth, MeshBuilder::BeveledBox({0.05f, 0.2f, 0.36f}, 0.015f), around, kRadius + 0.07f, z,
               z > 0 ? 180.0f / around : 0);
      break;
    case CrusherTeeth::Stud:
      for (float z : {-0.36f, -0.12f, 0.12f, 0.36f})
        Radial(teeth, MeshBuilder::Sphere(0.06f, 12, 8), around, kRadius + 0.01f, z,
               (int(std::round(z * 100)) % 24 == 0) ? 180.0f / around : 0);
      break;
    case CrusherTeeth::Saw:
      for (float z : {-0.36f, -0.12f, 0.12f, 0.36f})
        Add(teeth, MeshBuilder::SawDisc(kRadius + 0.1f, around, 0.07f, 0.05f, kZ), At({0, 0, z}));
      break;
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->Append(*drum, glm::mat4(1), 0);
  // The last argument keeps the teeth apart from the drum within the mesh; 0 and 1 must match the
  // order of the two materials set below.
  mesh->Append(*teeth, glm::mat4(1), 1);
  mesh->SetName(root->Name() + " roller");
  mesh->RecalculateBounds();
  // The drum takes the body colour at 80 percent brightness. Only red, green and blue are scaled;
  // alpha is set to 1.
  auto drumMaterial = SkinModelBuilder::LitMaterial(glm::vec4(glm::vec3(look.body) * 0.8f, 1), look.gloss);
  auto* renderer = engine::MeshRenderer::AddTo(roller, mesh, drumMaterial);
  renderer->SetSharedMaterials({drumMaterial, SkinModelBuilder::LitMaterial(look.blade, std::min(1.0f, look.gloss + 0.35f))});
}

}  // namespace

// Makes a new material on each call, so changing one part's colour later does not affect another
// part or model.
std::shared_ptr<engine::Material> SkinModelBuilder::LitMaterial(const engine::Color& color, float gloss,
                                                                const engine::Color& emission) {
  auto m = std::make_shared<engine::Material>(engine::Shader::Lit);
  m->SetName("Skin");
  m->SetColor(color);
  m->SetFloat("_Glossiness", gloss);
  m->SetColor("_EmissionColor", emission);
  return m;
}

// The housing and guard go into the same Parts before the single Emit, so matching colours from
// both end up in one mesh.
engine::GameObject* SkinModelBuilder::BuildBucket(const SkinLook& look, engine::Transform* parent,
                                                  const std::string& name) {
  engine::GameObject* root = engine::GameObject::Create(name, parent);
  Parts parts;
  BucketHousing(parts, look);
  FrontGuard(parts, look);
  Emit(root, parts, look);
  return root;
}

engine::GameObject* SkinModelBuilder::BuildCrusher(const SkinLook& look, engine::Transform* parent,
                                                   const std::string& name) {
  engine::GameObject* root = engine::GameObject::Create(name, parent);
  Parts p;
  constexpr float kRollerY = -0.65f;
  // A back plate holds the rollers (open at the front, so the teeth show), a
  // V-shaped hopper funnels the bricks in from above, a base carries it all.
  Add(p.body, MeshBuilder::BeveledBox({1.46f, 1.1f, 0.14f}, 0.04f), At({0, kRollerY + 0.1f, 0.62f}));
  Add(p.accent, MeshBuilder::BeveledBox({1.2f, 0.1f, 0.16f}, 0.02f), At({0, kRollerY + 0.45f, 0.6f}));
  for (float x : {-0.3f, 0.3f}) {
    // The rear bearing spans z 0.48 to 0.62 and bridges the space between the roller's end at 0.51
    // and the back plate, whose front is at 0.55. The front cap begins at -0.51, where the roller
    // ends.
    Add(p.trim, MeshBuilder::Cylinder(0.1f, 0.14f, 20, kZ), At({x, kRollerY, 0.55f}));
    Add(p.trim, MeshBuilder::Cylinder(0.08f, 0.1f, 20, kZ), At({x, kRollerY, -0.56f}));
  }
  for (float side : {-1.0f, 1.0f}) {
    Add(p.body, MeshBuilder::BeveledBox({0.16f, 0.95f, 1.3f}, 0.04f), At({side * 0.74f, kRollerY - 0.02f, 0}));
    // The sign of side mirrors the tilt, so both plates drop towards the middle. Their inner ends
    // lie near x 0.19 on either side, leaving an opening about 0.38 wide above the rollers.
    Add(p.trim, MeshBuilder::BeveledBox({0.72f, 0.09f, 1.26f}, 0.03f), At({side * 0.5f, kRollerY + 0.5f, 0}, side * 30.0f));
  }
  Add(p.trim, MeshBuilder::BeveledBox({1.7f, 0.22f, 1.34f}, 0.05f), At({0, kRollerY - 0.56f, 0}));
  // The stripe is 0.02 wider and deeper than the base it overlaps, so its faces stand 0.01 proud
  // and do not flicker against the base's.
  Add(p.accent, MeshBuilder::BeveledBox({1.72f, 0.06f, 1.36f}, 0.02f), At({0, kRollerY - 0.44f, 0}));
  Emit(root, p, look);
  // Both rollers share a height and turn in opposite senses. With centres 0.6 apart and a drum
  // radius of 0.25, the bare drums leave a gap of 0.1.
  Roller(root, look, -0.3f, kRollerY, 1.0f);
  Roller(root, look, 0.3f, kRollerY, -1.0f);
  return root;
}

}  // namespace game
