/*
 * Lays out a motionless display model and the view onto it, as two separate builders that share no
 * state. The machine builder creates its parts at fixed coordinates and returns pointers to the
 * ones a caller can move, repaint or build onto; the conveyor, bricks, joint and arm base are not
 * handed back. The view builder overwrites the current render settings, then adds the camera and
 * the sun and returns the camera's object.
 */
#include "app/scenes/showcase_machine.h"

#include <utility>

#include "app/scenes/machine_art.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"

namespace app {

using engine::ColorFromHex;
using engine::GameObject;
using engine::MeshBuilder;

ShowcaseMachine BuildShowcaseMachine() {
  ShowcaseMachine machine;
  AddPart("Ground", nullptr, {0, 0, 0}, MeshBuilder::Plane(30, 30, 1), LitMaterial("Showcase ground", "#9fd49a", 0.05f));
  // The heights stack up from the ground: the frame spans 0 to 0.24, the belt 0.24 to 0.40, and
  // bricks centred at 0.53 with a half height of 0.12 start at 0.41. Changing one height means
  // shifting those above it.
  AddPart("Conveyor", nullptr, {0.2f, 0.32f, -1.1f}, MeshBuilder::BeveledBox({4.2f, 0.16f, 0.9f}, 0.04f),
          LitMaterial("Showcase belt", "#3b3f58", 0.2f));
  AddPart("ConveyorFrame", nullptr, {0.2f, 0.12f, -1.1f}, MeshBuilder::BeveledBox({4.4f, 0.24f, 1.0f}, 0.05f),
          LitMaterial("Showcase frame", "#5f86c9", 0.3f));
  // The rollers sit at the belt's two ends: centre 0.2 minus and plus half of 4.2 gives -1.9 and
  // 2.3.
  for (float x : {-1.9f, 2.3f})
    AddPart("Roller", nullptr, {x, 0.32f, -1.1f}, MeshBuilder::Cylinder(0.14f, 0.95f, 24, {0, 0, 1}),
            LitMaterial("Showcase roller", "#f5b940", 0.5f));
  const char* colors[] = {"#f2545b", "#5cc46a", "#ffe08a", "#7cc7ff"};
  for (int i = 0; i < 4; ++i) {
    GameObject* brick = AddPart("Brick", nullptr, {-1.0f + i * 0.7f, 0.53f, -1.05f + (i % 2) * 0.2f},
                                MeshBuilder::BeveledBox(glm::vec3(0.24f), 0.03f),
                                LitMaterial("Showcase brick", colors[i], 0.35f));
    brick->transform().SetLocalEulerAngles({0, i * 23.0f, i * 11.0f});
  }

  GameObject* crusher = GameObject::Create("CrusherMount");
  crusher->transform().SetLocalPosition({-2.75f, 1.45f, -1.1f});
  crusher->transform().SetLocalScale(glm::vec3(0.8f));
  machine.crusherMount = &crusher->transform();

  glm::vec3 base(2.3f, 0.45f, 0.3f), elbow = base + glm::vec3(0, 1.1f, 0), head(0.9f, 2.45f, -0.6f);
  AddPart("ArmBase", nullptr, base, MeshBuilder::Cylinder(0.3f, 0.2f, 32), LitMaterial("Showcase arm base", "#3b3f58", 0.4f));
  AddPart("Joint", nullptr, elbow, MeshBuilder::Sphere(0.14f), LitMaterial("Showcase joint", "#f5b940", 0.5f));
  // Each segment's mesh is built between two points in scene coordinates while its object stays at
  // the origin, so rotating that object swings it about the origin, not about the joint. The
  // second segment stops 0.45 in front of the head on z, clear of the blade.
  for (auto [from, to] : {std::pair{base, elbow}, std::pair{elbow, head + glm::vec3(0, 0, 0.45f)}})
    machine.armSegments.push_back(AddPart("ArmSegment", nullptr, {0, 0, 0}, MeshBuilder::RoundedSegment(from, to, 0.09f),
                                          LitMaterial("Showcase arm segment", "#ffffff", 0.4f)));
  GameObject* sawHead = GameObject::Create("SawHead");
  sawHead->transform().SetLocalPosition(head);
  machine.sawHead = &sawHead->transform();
  // The blade is a child of the saw head, so moving the head carries it along; the arm segments
  // have no parent and stay behind.
  machine.blade = AddPart("SawBlade", machine.sawHead, {0, 0, 0}, MeshBuilder::SawDisc(0.48f, 18, 0.1f, 0.05f),
                          LitMaterial("Showcase blade", "#c9d1dc", 0.85f));
  machine.bladeRenderer = machine.blade->GetComponent<engine::MeshRenderer>();
  return machine;
}

GameObject* BuildShowcaseView(const glm::vec3& cameraPosition, float fieldOfView) {
  // The reset has to come before the assignments, or it would discard them.
  engine::RenderSettings::Reset();
  auto& look = engine::RenderSettings::Current();
  look.skyTop = ColorFromHex("#7fb6ef");
  look.skyHorizon = ColorFromHex("#dcebf7");
  look.skyBottom = ColorFromHex("#efe3d3");
  look.fog = true;
  look.fogColor = ColorFromHex("#e6eef5");
  look.fogStart = 16;
  look.fogEnd = 42;

  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->transform().SetLocalPosition(cameraPosition);
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<engine::Camera>()->SetFieldOfView(fieldOfView);
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetLocalPosition({0, 10, 0});
  sun->transform().SetEulerAngles({40, 25, 0});
  sun->AddComponent<engine::Light>()->SetIntensity(0.85f);
  return cameraObject;
}

}  // namespace app
