#pragma once
// The saw as the level scene builds it, for scenario tests: an arm root with
// its FABRIK solver, a chain of joints 0.9 units apart (each a child of the
// previous), the blade at the tip (trigger sphere, kinematic body,
// SawScript), the steering point at the blade and the steering input.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/ik/fabrik.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/saw/saw_movement.h"
#include "game/saw/saw_script.h"
#include "game/saw/steering_input.h"

namespace game_testing {

struct SawRig {
  engine::GameObject* root = nullptr;
  engine::FABRIK* fabrik = nullptr;
  std::vector<engine::Transform*> bones;
  game::SawScript* saw = nullptr;
  game::SawMovement* movement = nullptr;
  game::SteeringInput* steering = nullptr;
  engine::AudioSource* runSound = nullptr;

  // `segments` bones of 0.9 below the blade; the root at `rootPosition`.
  static SawRig Build(glm::vec3 rootPosition, int segments, float bladeRadius = 0.15f) {
    SawRig rig;
    rig.root = engine::GameObject::Create("Arm");
    rig.root->transform().SetPosition(rootPosition);
    rig.fabrik = rig.root->AddComponent<engine::FABRIK>();
    engine::Transform* parent = &rig.root->transform();
    for (int i = 0; i <= segments; ++i) {
      bool tip = i == segments;
      engine::GameObject* joint = engine::GameObject::Create(tip ? "Blade" : "Joint", parent);
      joint->transform().SetLocalPosition(i == 0 ? glm::vec3(0.0f) : glm::vec3(0.0f, 0.9f, 0.0f));
      rig.bones.push_back(&joint->transform());
      parent = &joint->transform();
    }
    rig.fabrik->solver.SetChain(rig.bones);

    engine::GameObject* blade = &rig.bones.back()->gameObject();
    auto* sphere = blade->AddComponent<engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(bladeRadius);
    blade->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    rig.saw = blade->AddComponent<game::SawScript>();
    rig.saw->fabrik = rig.fabrik;

    engine::GameObject* joystick = engine::GameObject::Create("Joystick");
    rig.steering = joystick->AddComponent<game::SteeringInput>();

    engine::GameObject* point = engine::GameObject::Create("SawTarget");
    point->transform().SetPosition(blade->transform().Position());
    rig.runSound = point->AddComponent<engine::AudioSource>();
    rig.runSound->SetClip(engine::AudioClip::Create("run", std::vector<float>(8000, 0.0f), 1, 8000));
    rig.runSound->SetLoop(true);
    rig.movement = point->AddComponent<game::SawMovement>();
    rig.movement->joystick = rig.steering;
    rig.movement->audioSource = rig.runSound;
    rig.movement->fabrik = rig.fabrik;
    rig.saw->movement = rig.movement;
    rig.movement->AssignRodLength();
    return rig;
  }

  engine::Transform& Point() const { return movement->transform(); }
  engine::Transform& Blade() const { return saw->transform(); }
};

}  // namespace game_testing
