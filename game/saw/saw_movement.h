#pragma once
// The saw's steering point. The joystick moves this invisible point, not the
// blade: the arm's inverse-kinematics solver bends the arm each frame so the
// blade at its tip follows it. The point stays within the arm's reach and
// above a floor bound, stops going down while the blade touches the ground,
// and moves slower while the blade cuts: every cut raises a friction that
// eats part of the motion and fades again once the cutting stops. Saw power
// lowers that friction against the hardness of the level.

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/events/event_callback.h"

namespace engine {
class AudioSource;
class FABRIK;
class Transform;
}  // namespace engine

namespace game {

class CameraController;
class SawScript;
class SteeringInput;

class SawMovement : public engine::Component {
 public:
  // Scene data.
  // Source of the two axis values.
  SteeringInput* joystick = nullptr;
  // World units per second at full deflection.
  float movementSpeed = 1.0f;
  // Share of the motion lost while cutting, at most (the scene value becomes
  // originFriction when created; InitParam scales it by hardness / power).
  float friction = 0.5f;
  // Rates per second towards friction while cutting and towards 0 after.
  float frictionIncreaseSpeed = 0.5f;
  float frictionDecreaseSpeed = 0.5f;
  // The saw's running sound (looping "sfx_saw_loop" unless the scene sets a clip).
  engine::AudioSource* audioSource = nullptr;
  // The point never goes below this transform's x or y.
  engine::Transform* lowerHardBound = nullptr;
  // Seconds isHit stays set after the last cut.
  float frictionTime = 2.0f;
  // The arm's solver; its transform is the arm's root. Unset: the blade's.
  engine::FABRIK* fabrik = nullptr;
  // Unset: the camera controller of the scene.
  CameraController* cameraController = nullptr;

  // Run-time state.
  float tempFriction = 0.0f;
  glm::vec3 offset{0.0f};
  // Reach: the summed length of the arm's bones, world units.
  float rodLength = 0.0f;
  // The blade touches the ground (set by the blade).
  bool isGround = false;
  // The blade cut a brick during the last frictionTime seconds.
  bool isHit = false;
  float originFrictionIncreaseSpeed = 0.0f;
  float originFrictionDecreaseSpeed = 0.0f;
  float originFriction = 0.0f;
  engine::RoutineHandle CoResetFriction;
  float power = 1.0f;
  float hardness = 0.0f;

  // rodLength = the summed bone length of the arm's solver.
  void AssignRodLength();
  // Power and hardness of the stored levels, and the friction they give.
  void InitParam();
  // Handler of UpgrapeSawPower; the parameter is a BoosterUpdateType.
  void UpgradeSawPower(const EventParam& _type);
  // Keeps isHit set until frictionTime seconds from now.
  void ResetFriction();
  // Starts (or resumes) the running sound at the effects volume.
  void PlaySound();
  // Pauses the running sound.
  void StopSound();
  // One frame of steering (run from Update).
  void HandleMovement();

  // The blade at the arm's tip (found in the scene when first asked).
  SawScript* Blade() const;
  // The arm's solver: `fabrik`, else the blade's.
  engine::FABRIK* Solver() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  engine::Task<> ResetFrictionAfter(float seconds);
  CameraController* Camera() const;

  mutable SawScript* blade_ = nullptr;
};

}  // namespace game
