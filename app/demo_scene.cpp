/*
 * Builds a self-contained showcase of the renderer in code: a brick picture, a conveyor, a magnet,
 * a swaying saw with sparks, coin bursts and a title. BuildDemoScene sets sky, fog, camera and
 * light, then calls the three builders, which make their objects through Object and Lit. After
 * that three small components keep it moving: Spinner turns the blade, Sway carries the saw, and
 * Repeater fires the coins. Positions are written as plain numbers that depend on each other, so
 * moving one part often means adjusting its neighbours.
 */
#include "app/demo_scene.h"

#include "engine/ui/canvas.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/instanced_mesh_renderer.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture.h"

namespace app {
namespace {

using engine::Color;
using engine::ColorFromHex;
using engine::GameObject;
using engine::Material;
using engine::MeshBuilder;

// Turns its object about a local axis.
class Spinner : public engine::Component {
 public:
  Spinner(glm::vec3 axis, float degreesPerSecond) : axis_(axis), speed_(degreesPerSecond) {}

 protected:
  void Update() override {
    // Multiplying on the right turns about the object's own axis, whatever its present
    // orientation. Scaling by the frame time keeps the speed steady: -420 degrees per second is a
    // step of -7 degrees at 60 frames per second. The axis has to be of unit length.
    transform().SetLocalRotation(transform().LocalRotation() *
                                 glm::angleAxis(glm::radians(speed_ * engine::Time::DeltaTime()), axis_));
  }

 private:
  glm::vec3 axis_;
  float speed_;
};

// Sways its object along a figure of eight around where it started.
class Sway : public engine::Component {
 protected:
  // The resting place is captured once. Update computes each position from it and the clock
  // instead of adding steps, so no error builds up.
  void Start() override { origin_ = transform().LocalPosition(); }
  void Update() override {
    float t = static_cast<float>(engine::Time::GameTime());
    // The vertical wave runs at twice the rate of the horizontal one, which draws the eight. One
    // full round takes 2 * pi / 0.9, about 7 seconds.
    transform().SetLocalPosition(origin_ + glm::vec3(std::sin(t * 0.9f) * 0.35f, std::sin(t * 1.8f) * 0.18f, 0));
  }

 private:
  glm::vec3 origin_{0.0f};
};

// Fires its particle system's burst every few seconds.
class Repeater : public engine::Component {
 public:
  // The system is only borrowed and must live as long as this component; here both sit on the same
  // object.
  Repeater(engine::ParticleSystem* system, float intervalSeconds, int count)
      : system_(system), interval_(intervalSeconds), count_(count) {}

 protected:
  void Update() override {
    wait_ -= engine::Time::DeltaTime();
    if (wait_ > 0) return;
    // The wait starts over from the full interval, so a long frame yields one burst and not
    // several to catch up. The initial 0.15 brings the first burst almost at once.
    wait_ = interval_;
    system_->Emit(count_);
  }

 private:
  engine::ParticleSystem* system_;
  float interval_;
  int count_;
  float wait_ = 0.15f;
};

// Each call makes a new material, so a texture or tiling set on one result does not show up on
// another object of the same colour.
std::shared_ptr<Material> Lit(const std::string& hex, float gloss = 0.2f) {
  auto m = std::make_shared<Material>(engine::Shader::Lit);
  m->SetName("Demo " + hex);
  m->SetColor(ColorFromHex(hex));
  m->SetFloat("_Glossiness", gloss);
  return m;
}

// The position is relative to the parent when one is given.
GameObject* Object(const std::string& name, glm::vec3 position, engine::Transform* parent = nullptr) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetLocalPosition(position);
  return o;
}

// A 16 x 14 picture: a strawberry, one character per pixel.
const char* kPicture[] = {
    "......GG........",
    ".....GGGG.......",
    "...GGGGGGGG.....",
    "..RRRGGGGRRR....",
    ".RRRRRRRRRRRR...",
    ".RRYRRRRRYRRR...",
    ".RRRRRYRRRRRR...",
    ".RRRRRRRRRYRR...",
    "..RRYRRRRRRR....",
    "..RRRRRYRRRR....",
    "...RRRRRRRR.....",
    "....RRYRRR......",
    ".....RRRR.......",
    "......RR........",
};

Color PictureColor(char c, int x, int y) {
  // A fixed pattern stands in for randomness, so the wall looks the same on each run. The steps
  // are 0, 0.04 and 0.08: x = 4 and y = 2 give 34 % 3 = 1, hence 0.04. The subtraction leaves
  // alpha alone, and yellow seeds stay unshaded.
  float shade = 0.04f * static_cast<float>((x * 7 + y * 3) % 3);
  switch (c) {
    case 'G': return ColorFromHex("#5cc46a") - Color(shade, shade, shade, 0);
    case 'Y': return ColorFromHex("#ffe08a");
    case 'R': return ColorFromHex("#f2545b") - Color(shade, shade * 0.5f, shade * 0.5f, 0);
    default: return Color(0.0f);
  }
}

// All bricks share one mesh and one renderer, and each adds only a matrix and a colour. The origin
// is the centre of the grid's bottom-left cell and is carried by the Wall object, so it does not
// appear in the matrices.
void BuildWall(glm::vec3 origin, float size) {
  GameObject* wall = Object("Wall", origin);
  auto* bricks = wall->AddComponent<engine::InstancedMeshRenderer>();
  bricks->SetMesh(MeshBuilder::BeveledBox(glm::vec3(1.0f), 0.12f));
  bricks->SetMaterial(Lit("#ffffff", 0.35f));
  const int rows = static_cast<int>(std::size(kPicture));
  for (int row = 0; row < rows; ++row) {
    const std::string line = kPicture[row];
    for (int col = 0; col < static_cast<int>(line.size()); ++col) {
      if (line[static_cast<size_t>(col)] == '.') continue;
      // The picture is written top row first while y grows upwards, so row 0 of 14 becomes y = 13.
      int y = rows - 1 - row;
      glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(col * size, y * size, 0));
      // Tilts each brick by -2.4 to 2.4 degrees in five steps. Column 6 at y = 13 gives 169 % 5 =
      // 4, then 2 after the shift, so 2.4 degrees. Because the rotation comes after the
      // translation and before the scale, a brick turns about its own centre.
      m = glm::rotate(m, glm::radians(static_cast<float>((col * 13 + y * 7) % 5 - 2) * 1.2f), glm::vec3(0, 0, 1));
      // At a size of 0.25 a brick is 0.24 wide, which leaves a gap of 0.01 to its neighbour.
      m = glm::scale(m, glm::vec3(size * 0.96f));
      bricks->Add(m, PictureColor(line[static_cast<size_t>(col)], col, y));
    }
  }
}

std::shared_ptr<engine::Texture> StripeTexture() {
  auto t = std::make_shared<engine::Texture>(32, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 32; ++x) {
      // Bands four pixels wide, starting dark and ending light, so the 32 pixels hold four whole
      // pairs and the pattern joins up where the texture repeats.
      bool dark = (x / 4) % 2 == 0;
      t->SetPixel(x, y, dark ? ColorFromHex("#3c4150") : ColorFromHex("#4b5163"));
    }
  t->Apply();
  t->SetFilterMode(engine::FilterMode::Trilinear);
  return t;
}

std::shared_ptr<engine::Texture> GroundTexture() {
  const int n = 64;
  auto t = std::make_shared<engine::Texture>(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Only two sides of the tile carry the line. The next tile supplies the other two, so the
      // grid stays 2 pixels wide instead of doubling at each seam.
      bool line = x < 2 || y < 2;
      t->SetPixel(x, y, line ? ColorFromHex("#cbb9a6") : ColorFromHex("#d9c9b6"));
    }
  t->Apply();
  t->SetFilterMode(engine::FilterMode::Trilinear);
  return t;
}

void BuildMachine() {
  // Ground.
  GameObject* ground = Object("Ground", {0, 0, 2});
  auto groundMat = Lit("#ffffff", 0.05f);
  groundMat->SetMainTexture(GroundTexture());
  groundMat->SetMainTextureScale({14, 14});
  engine::MeshRenderer::AddTo(ground, MeshBuilder::Plane(28, 28, 1), groundMat);

  // Conveyor: a belt with a scrolling texture between two rollers.
  GameObject* belt = Object("Conveyor", {0, 0.32f, -1.1f});
  auto beltMat = Lit("#ffffff", 0.15f);
  beltMat->SetMainTexture(StripeTexture());
  beltMat->SetMainTextureScale({4.4f, 1});
  beltMat->SetFloat("_Speed", -8.0f * 0.6f);
  engine::MeshRenderer::AddTo(belt, MeshBuilder::BeveledBox({4.4f, 0.16f, 0.9f}, 0.04f), beltMat);
  // The rollers sit at the belt's ends, half of its length of 4.4 to either side, so they must
  // move if the length changes. Their axis runs along z, across the belt.
  for (float x : {-2.2f, 2.2f}) {
    GameObject* roller = Object("Roller", {x, 0.32f, -1.1f});
    engine::MeshRenderer::AddTo(roller, MeshBuilder::Cylinder(0.14f, 0.95f, 24, {0, 0, 1}), Lit("#f5b940", 0.5f));
  }
  // The heights stack up: the frame spans 0 to 0.24, the belt 0.24 to 0.40, and the loose bricks
  // have their centres at 0.53, just clear of the belt's surface before their tilt.
  GameObject* frame = Object("Frame", {0, 0.12f, -1.1f});
  engine::MeshRenderer::AddTo(frame, MeshBuilder::BeveledBox({4.6f, 0.24f, 1.0f}, 0.05f), Lit("#5f86c9", 0.3f));

  // Loose bricks riding the belt.
  const char* colors[] = {"#f2545b", "#5cc46a", "#ffe08a", "#f2545b", "#f2545b"};
  // 0.24 matches the bricks in the wall, 0.25 * 0.96. One mesh serves all five, while the
  // materials differ.
  auto brickMesh = MeshBuilder::BeveledBox(glm::vec3(0.24f), 0.03f);
  // The count has to match the colour list above. Bricks are 0.62 apart along x and alternate
  // between z = -1.2 and z = -1.0.
  for (int i = 0; i < 5; ++i) {
    GameObject* brick = Object("LooseBrick", {-1.5f + i * 0.62f, 0.53f, -1.1f + (i % 2) * 0.2f - 0.1f});
    brick->transform().SetLocalEulerAngles({0, static_cast<float>(i * 23), static_cast<float>(i * 11)});
    engine::MeshRenderer::AddTo(brick, brickMesh, Lit(colors[i], 0.35f));
  }

  // Magnet at the end of the line.
  GameObject* magnet = Object("Magnet", {-1.95f, 1.3f, -1.1f});
  engine::MeshRenderer::AddTo(magnet, MeshBuilder::Torus(0.26f, 0.1f, 40, 16, {0, 0, 1}), Lit("#e94b4b", 0.6f));
  GameObject* post = Object("MagnetPost", {-1.95f, 0.9f, -1.1f});
  engine::MeshRenderer::AddTo(post, MeshBuilder::Cylinder(0.06f, 0.5f, 16), Lit("#9aa3b5", 0.6f));

  // The saw on its arm.
  GameObject* arm = Object("Arm", {0, 0, 0});
  GameObject* sawRoot = Object("SawRoot", {0.9f, 2.3f, -0.55f}, &arm->transform());
  // Blade, hub and sparks are children of this object, so one Sway moves them together.
  sawRoot->AddComponent<Sway>();
  auto steel = Lit("#c9d1dc", 0.85f);
  GameObject* blade = Object("SawBlade", {0, 0, 0}, &sawRoot->transform());
  engine::MeshRenderer::AddTo(blade, MeshBuilder::SawDisc(0.48f, 18, 0.1f, 0.05f), steel);
  // Attached to the blade and not to its parent, which would swing the sparks around with it.
  blade->AddComponent<Spinner>(glm::vec3(0, 0, 1), -420.0f);
  GameObject* hub = Object("Hub", {0, 0, -0.04f}, &sawRoot->transform());
  engine::MeshRenderer::AddTo(hub, MeshBuilder::Cylinder(0.14f, 0.08f, 32, {0, 0, 1}), Lit("#f5b940", 0.5f));
  glm::vec3 base(2.1f, 0.45f, -0.55f);
  GameObject* joint = Object("Joint", base + glm::vec3(0, 1.0f, 0));
  engine::MeshRenderer::AddTo(joint, MeshBuilder::Sphere(0.13f), Lit("#f5b940", 0.5f));
  GameObject* lower = Object("ArmLower", {0, 0, 0});
  // Both arm segments are built from end points in world coordinates, so their objects stay at the
  // origin; any position given to them would be added on top. The upper one ends near the resting
  // place of SawRoot and does not follow its sway.
  engine::MeshRenderer::AddTo(lower, MeshBuilder::RoundedSegment(base, base + glm::vec3(0, 1.0f, 0), 0.09f),
                              Lit("#5f86c9", 0.4f));
  GameObject* upper = Object("ArmUpper", {0, 0, 0});
  engine::MeshRenderer::AddTo(upper,
                              MeshBuilder::RoundedSegment(base + glm::vec3(0, 1.0f, 0), glm::vec3(1.0f, 2.3f, -0.6f), 0.08f),
                              Lit("#5f86c9", 0.4f));

  // Sparks where the blade bites, and coins rising from the magnet.
  GameObject* sparksObject = Object("Sparks", {-0.45f, -0.2f, -0.1f}, &sawRoot->transform());
  sparksObject->transform().SetLocalEulerAngles({-60, -30, 0});
  auto* sparks = sparksObject->AddComponent<engine::ParticleSystem>();
  auto& main = sparks->Main();
  main.startLifetime = {0.35f, 0.7f};
  main.startSpeed = {2.0f, 3.5f};
  main.startSize = {0.05f, 0.1f};
  main.startColor = ColorFromHex("#ffd36b");
  main.startColorAlt = ColorFromHex("#ff8a3d");
  main.gravityModifier = 0.6f;
  // Simulated in world space, so sparks already in the air fly on by themselves while the emitter
  // sways with the saw.
  main.simulationSpace = engine::ParticleSpace::World;
  // With lifetimes of 0.35 to 0.7 seconds, 60 a second keeps roughly 30 sparks alive at a time.
  sparks->Emission().rateOverTime = 60;
  sparks->Shape().angle = 30;
  sparks->Shape().radius = 0.05f;
  sparks->OverLifetime().colorEnabled = true;
  sparks->OverLifetime().color = engine::ColorGradient::FadeOut();
  sparks->OverLifetime().sizeEnabled = true;
  sparks->OverLifetime().size = engine::Curve::Linear(1.0f, 0.3f);
  auto additive = engine::ParticleSystem::DefaultMaterial();
  additive->SetRenderMode(engine::RenderMode::Additive);
  sparks->SetMaterial(additive);

  GameObject* coinsObject = Object("CoinBurst", {-1.95f, 1.65f, -1.3f});
  coinsObject->transform().SetLocalEulerAngles({-90, 0, 0});
  auto* coins = coinsObject->AddComponent<engine::ParticleSystem>();
  // Together with a rate of 0 this leaves Repeater's Emit as the source of coins. Fourteen come
  // every 1.4 seconds and live at most 1.2, so one burst is gone before the next.
  coins->Main().playOnAwake = false;
  coins->Main().startLifetime = {0.8f, 1.2f};
  coins->Main().startSpeed = {2.6f, 3.6f};
  coins->Main().startSize = {0.16f, 0.22f};
  coins->Main().gravityModifier = 0.45f;
  coins->Main().simulationSpace = engine::ParticleSpace::World;
  coins->Emission().rateOverTime = 0;
  coins->Shape().angle = 35;
  coins->Shape().radius = 0.1f;
  coins->OverLifetime().angularVelocity = {-200, 200};
  coins->SetRenderMode(engine::ParticleRenderMode::Mesh);
  coins->SetMesh(MeshBuilder::Cylinder(0.5f, 0.16f, 20, {0, 0, 1}));
  auto gold = Lit("#ffc93c", 0.8f);
  gold->SetEmissionColor(Color(0.12f, 0.08f, 0.0f, 1));
  coins->SetMaterial(gold);
  coinsObject->AddComponent<Repeater>(coins, 1.4f, 14);
}

// The game's name over the scene, so the demo shows the UI drawing on top.
void BuildTitle() {
  engine::Canvas* canvas = engine::UiFactory::CreateCanvas("Demo Canvas");
  engine::Text* title = engine::UiFactory::CreateText("Title", &canvas->transform(), "BRICKMILL", 120,
                                                      ColorFromHex("#ffffff"));
  auto* rect = title->gameObject().GetComponent<engine::RectTransform>();
  // Anchored to both top corners, the text spans the canvas at any width, which is why its size
  // delta is 0 across. With the pivot on the top edge, -140 puts that edge 140 below the top.
  rect->SetAnchors({0, 1}, {1, 1});
  rect->SetPivot({0.5f, 1});
  rect->SetSizeDelta({0, 220});
  rect->SetAnchoredPosition({0, -140});
  title->gameObject().AddComponent<engine::Outline>();
}

}  // namespace

void BuildDemoScene(engine::Scene& scene) {
  // Reset comes first so that settings left by an earlier scene do not show through; the values
  // below then change only what the demo needs.
  engine::RenderSettings::Reset();
  auto& look = engine::RenderSettings::Current();
  look.skyTop = ColorFromHex("#7fb6ef");
  look.skyHorizon = ColorFromHex("#dcebf7");
  look.skyBottom = ColorFromHex("#efe3d3");
  look.fog = true;
  look.fogColor = ColorFromHex("#e6eef5");
  // The wall stands about 13.9 in front of the camera along z (13.5 + 0.4), so fog from 14 on
  // leaves it clear and fades the ground behind it. Moving the camera back calls for a larger
  // start.
  look.fogStart = 14;
  look.fogEnd = 40;

  GameObject* cameraObject = Object("Main Camera", {0, 3.6f, -13.5f});
  cameraObject->SetTag("MainCamera");
  // Aimed after the position is set, since the direction is worked out from where the camera
  // stands.
  cameraObject->transform().LookAt({0, 1.85f, 0});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetFieldOfView(38);

  GameObject* sun = Object("Sun", {0, 10, 0});
  sun->transform().SetEulerAngles({38, 22, 0});
  auto* light = sun->AddComponent<engine::Light>();
  light->SetIntensity(0.8f);

  // At 0.25 a cell the 14 rows have their centres from 0.55 to 3.8. The wall's z of 0.4 keeps it
  // behind the saw at -0.55 and the conveyor at -1.1, as seen from the camera.
  BuildWall({-1.9f, 0.55f, 0.4f}, 0.25f);
  BuildMachine();
  BuildTitle();
}

}  // namespace app
