#pragma once
// The conveyor under the wall. Its belt is a kinematic body that never goes
// anywhere: every physics step it is put one step ahead and moved back, so
// the step gives it a velocity of -right * speed and the bricks resting on it
// ride along at that speed. A second surface (the ground beside the belt) is
// dragged the same way while the speed booster runs.

#include "engine/core/component.h"
#include "game/events/event_callback.h"

namespace engine {
class MeshRenderer;
class Rigidbody;
}  // namespace engine

namespace game {

class CameraController;
class CrusherScript;

class Roller : public engine::Component {
 public:
  // Belt speed, world units per second.
  float speedRoller = 1.0f;
  // Speed of the second surface: 0 normally, 1 while the speed booster runs.
  float speedGroundDrag = 0.0f;
  engine::Rigidbody* rbRoller = nullptr;
  engine::Rigidbody* rbGround = nullptr;
  // The belt's renderer, whose material scrolls by its "_Speed".
  engine::MeshRenderer* myRend = nullptr;
  CrusherScript* crusherScript = nullptr;
  // Unset: the camera controller of the scene.
  CameraController* cameraController = nullptr;

  // The belt material's "_Speed": speedRoller * -8 (scrolls the belt texture).
  float BeltMaterialSpeed() const { return beltMaterialSpeed_; }

  // Handler of UpgrapeRollerSpeed.
  void UpgradeRollerSpeed(const EventParam& type);
  // Moves the belt, or the second surface, for one physics step.
  void SpeedRoller(float speed);
  void SpeedDrag(float speed);

 protected:
  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void Drive(engine::Rigidbody* body, float speed);
  void SetBeltMaterialSpeed(float value);

  float beltMaterialSpeed_ = 0.0f;
};

}  // namespace game
