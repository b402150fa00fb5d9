#pragma once
// The conveyor under the wall. Its belt is a kinematic body that never goes
// anywhere: every physics step it is put one step ahead and moved back, so
// the step gives it a velocity of -right * speed and the bricks resting on it
// ride along at that speed. A second surface (the ground beside the belt) is
// dragged the same way while the speed booster runs.
//
// A broken brick that has come to rest on the running belt rides it: it
// becomes a kinematic body the roller moves at the belt's speed, so a pile
// on the belt costs no contact solving among its settled bricks, and looks
// the same. Riders turn back into loose bricks before the belt's end (where
// the drum and the magnet need them to be pushed and to touch).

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
  // Riding: how long a brick must rest on the belt first (fixed steps), how
  // far from the belt's magnet end riders are let go (world units), and how
  // high above the belt a pile rides. Five steps (83 ms) at the belt's own
  // speed already mean the brick has landed: a bouncing or tumbling brick
  // does not match the belt for that long, and every step sooner a pile
  // rides is a step its bricks cost no contact solving.
  int rideAfterSteps = 5;
  float rideReleaseDistance = 1.0f;
  float rideHeight = 0.6f;
  bool carrySettledBricks = true;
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
  void CarrySettledBricks();
  void SetBeltMaterialSpeed(float value);

  float beltMaterialSpeed_ = 0.0f;
};

}  // namespace game
