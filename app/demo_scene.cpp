/*
 * Builds a self-running display out of plain objects and three small components that animate it.
 * BuildDemoScene sets up the camera, then the brick picture, the machine and the title, and
 * nothing here runs per frame afterwards except Spinner, Sway and Repeater. Each of those changes
 * a different thing (rotation, position, particle bursts), so they don't overwrite one another.
 * The wall is static: its bricks are instances in one renderer, not objects of their own.
 */
#include "app/demo_scene.h"

#include "app/scenes/machine_art.h"
#include "app/scenes/showcase_machine.h"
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
#include "engine/render/instanced_mesh_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

namespace app {
namespace {

using engine::Color;
using engine::ColorFromHex;
using engine::GameObject;
using engine::MeshBuilder;

// Turns its object about a local axis.
class Spinner : public engine::Component {
 public:
  Spinner(glm::vec3 axis, float degreesPerSecond) : axis_(axis), speed_(degreesPerSecond) {}

 protected:
  // Multiplying the step on the right applies it in the object's own space, so the axis turns with
  // the object. At -420 degrees per second a frame of 1/60 s adds -7 degrees.
  void Update() override {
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
  // The rest position has to be taken before the first Update, which overwrites the local position
  // from it every frame.
  void Start() override { origin_ = transform().LocalPosition(); }
  void Update() override {
    // Computed from the clock rather than added up, so the object cannot drift. The vertical sine
    // runs at twice the horizontal rate, which makes the eight; a full loop takes 2 pi / 0.9,
    // about 7 seconds.
    float t = static_cast<float>(engine::Time::GameTime());
    transform().SetLocalPosition(origin_ + glm::vec3(std::sin(t * 0.9f) * 0.35f, std::sin(t * 1.8f) * 0.18f, 0));
  }

 private:
  glm::vec3 origin_{0.0f};
};

// Fires its particle system's burst every few seconds.
class Repeater : public engine::Component {
 public:
  Repeater(engine::ParticleSystem* system, float intervalSeconds, int count)
      : system_(system), interval_(intervalSeconds), count_(count) {}

 protected:
  void Update() override {
    wait_ -= engine::Time::DeltaTime();
    if (wait_ > 0) return;
    // Restarts from the full interval and drops any overshoot, so a long frame gives one burst,
    // not several, and bursts are never closer than the interval.
    wait_ = interval_;
    system_->Emit(count_);
  }

 private:
  // Not owned; the system has to live as long as this component, which uses it without a null
  // check.
  engine::ParticleSystem* system_;
  float interval_;
  int count_;
  // Makes the first burst come shortly after the start instead of a whole interval later.
  float wait_ = 0.15f;
};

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
  // For these non-negative cells the remainder comes down to x % 3, because 7x leaves the same
  // remainder as x and 3y leaves none. The shade therefore runs in columns of 0, 0.04 and 0.08: x
  // = 4 gives 0.04 at any y.
  float shade = 0.04f * static_cast<float>((x * 7 + y * 3) % 3);
  switch (c) {
    case 'G': return ColorFromHex("#5cc46a") - Color(shade, shade, shade, 0);
    case 'Y': return ColorFromHex("#ffe08a");
    case 'R': return ColorFromHex("#f2545b") - Color(shade, shade * 0.5f, shade * 0.5f, 0);
    default: return Color(0.0f);
  }
}

// `origin` is the centre of the bottom left cell, and `size` is the spacing between cells. The
// material is white so that the colour comes from each instance.
void BuildWall(glm::vec3 origin, float size) {
  GameObject* wall = Object("Wall", origin);
  auto* bricks = wall->AddComponent<engine::InstancedMeshRenderer>();
  bricks->SetMesh(MeshBuilder::BeveledBox(glm::vec3(1.0f), 0.12f));
  bricks->SetMaterial(LitMaterial("Demo wall", "#ffffff", 0.35f));
  const int rows = static_cast<int>(std::size(kPicture));
  for (int row = 0; row < rows; ++row) {
    const std::string line = kPicture[row];
    for (int col = 0; col < static_cast<int>(line.size()); ++col) {
      if (line[static_cast<size_t>(col)] == '.') continue;
      // The picture is stored top row first while y grows upwards: row 0 becomes y = 13 and the
      // last row y = 0.
      int y = rows - 1 - row;
      glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(col * size, y * size, 0));
      // A repeatable tilt of -2.4 to 2.4 degrees, so the bricks look hand-laid yet the same on
      // each run. Column 6 at y = 13 gives 169 % 5 - 2 = 2, so 2.4 degrees.
      m = glm::rotate(m, glm::radians(static_cast<float>((col * 13 + y * 7) % 5 - 2) * 1.2f), glm::vec3(0, 0, 1));
      // Scale comes last in the product and so acts first, about the brick's own centre. The
      // factor 0.96 leaves a gap: 0.24 wide bricks on a 0.25 grid.
      m = glm::scale(m, glm::vec3(size * 0.96f));
      bricks->Add(m, PictureColor(line[static_cast<size_t>(col)], col, y));
    }
  }
}

// The showcase machine brought to life: the blade spins and sways, sparks
// fly where it bites, and coins burst from the magnet at the line's end.
void BuildMachine() {
  ShowcaseMachine machine = BuildShowcaseMachine();
  machine.sawHead->gameObject().AddComponent<Sway>();
  machine.blade->AddComponent<Spinner>(glm::vec3(0, 0, 1), -420.0f);
  GameObject* magnet = Object("Magnet", {0, 0, 0}, machine.crusherMount);
  engine::MeshRenderer::AddTo(magnet, MeshBuilder::Torus(0.26f, 0.1f, 40, 16, {0, 0, 1}),
                              LitMaterial("Demo magnet", "#e94b4b", 0.6f));

  // A child of the saw head, so the emitter follows the sway.
  GameObject* sparksObject = Object("Sparks", {-0.45f, -0.2f, -0.1f}, machine.sawHead);
  sparksObject->transform().SetLocalEulerAngles({-60, -30, 0});
  auto* sparks = sparksObject->AddComponent<engine::ParticleSystem>();
  auto& main = sparks->Main();
  main.startLifetime = {0.35f, 0.7f};
  main.startSpeed = {2.0f, 3.5f};
  main.startSize = {0.05f, 0.1f};
  main.startColor = ColorFromHex("#ffd36b");
  main.startColorAlt = ColorFromHex("#ff8a3d");
  main.gravityModifier = 0.6f;
  // Sparks already in flight stay on their own path instead of being dragged along with the
  // swaying head.
  main.simulationSpace = engine::ParticleSpace::World;
  // With lifetimes of 0.35 to 0.7 seconds this keeps roughly 20 to 40 sparks alive.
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

  GameObject* coinsObject = Object("CoinBurst", {0, 0.3f, -0.2f}, machine.crusherMount);
  coinsObject->transform().SetLocalEulerAngles({-90, 0, 0});
  auto* coins = coinsObject->AddComponent<engine::ParticleSystem>();
  // Together with the zero emission rate below, this leaves the Repeater as the only source of
  // coins.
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
  auto gold = LitMaterial("Demo gold", "#ffc93c", 0.8f);
  gold->SetEmissionColor(Color(0.12f, 0.08f, 0.0f, 1));
  coins->SetMaterial(gold);
  // The 1.4 second interval is longer than the longest coin lifetime of 1.2, so one burst is gone
  // before the next and about 14 coins exist at a time.
  coinsObject->AddComponent<Repeater>(coins, 1.4f, 14);
}

// The game's name over the scene, so the demo shows the UI drawing on top.
void BuildTitle() {
  engine::Canvas* canvas = engine::UiFactory::CreateCanvas("Demo Canvas");
  engine::Text* title = engine::UiFactory::CreateText("Title", &canvas->transform(), "BRICKMILL", 120,
                                                      ColorFromHex("#ffffff"));
  auto* rect = title->gameObject().GetComponent<engine::RectTransform>();
  // Stretched along the canvas's top edge: a zero width delta means full width, and the top pivot
  // with y = -140 puts the 220 high box 140 units below the edge.
  rect->SetAnchors({0, 1}, {1, 1});
  rect->SetPivot({0.5f, 1});
  rect->SetSizeDelta({0, 220});
  rect->SetAnchoredPosition({0, -140});
  title->gameObject().AddComponent<engine::Outline>();
}

}  // namespace

void BuildDemoScene(engine::Scene&) {
  GameObject* cameraObject = BuildShowcaseView({0, 3.6f, -13.5f}, 38);
  cameraObject->transform().LookAt({0, 1.85f, 0});

  // Sixteen columns of 0.25 put the cell centres from x = -1.9 to 1.85, nearly centred on the
  // camera's line, and fourteen rows from y = 0.55 to 3.8.
  BuildWall({-1.9f, 0.55f, 0.4f}, 0.25f);
  BuildMachine();
  BuildTitle();
}

}  // namespace app
