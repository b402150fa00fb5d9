/*
 * Drives the conveyor from the physics step and reacts to speed upgrades. Each fixed step moves
 * both surfaces first, then walks the bricks in play and decides whether each one starts, keeps or
 * stops riding. That decision is kept on the brick itself (ridesBelt, beltRestSteps). speedRoller
 * ties the two halves together: the upgrade handler writes it, and the belt, its riders and its
 * material take their speed from it.
 */
#include "game/line/roller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/camera/camera_controller.h"
#include "game/economy/upgrape_info.h"
#include "game/bricks/brick_script.h"
#include "game/bricks/falling_bricks.h"
#include "game/levels/game_controller.h"
#include "game/line/crusher_script.h"
#include "game/events/event_dispatcher.h"
#include "game/boosters/booster_update_param.h"
#include "game/state/playerprefs_manager.h"

namespace game {

// The speed comes from the saved level, so a value set on the field beforehand is replaced here.
void Roller::Awake() {
  EventDispatcher::Instance()->RegisterListener(EventID::UpgrapeRollerSpeed,
                                                EventCallback::Of<&Roller::UpgradeRollerSpeed>(this));
  speedRoller = UpgrapeInfo::Instance().GetCurrentSpeed(PlayerprefsManager::SpeedRollerLevel());
}

void Roller::OnDestroy() {
  if (auto* events = EventDispatcher::Existing())
    events->RemoveListener(EventID::UpgrapeRollerSpeed, EventCallback::Of<&Roller::UpgradeRollerSpeed>(this));
}

void Roller::FixedUpdate() {
  SpeedRoller(speedRoller);
  SpeedDrag(speedGroundDrag);
  CarrySettledBricks();
}

// Works with bounds along the world axes, so the belt is taken to lie unrotated with its load
// moving towards -x: release is measured from min.x.
void Roller::CarrySettledBricks() {
  GameController* controller = GameController::Instance();
  if (!carrySettledBricks || !rbRoller || !controller || !controller->fallingBricks) return;
  auto* belt = rbRoller->gameObject().GetComponent<engine::BoxCollider>();
  if (!belt) return;
  const engine::Transform& t = rbRoller->transform();
  const glm::vec3 half = belt->LocalHalfExtents() * glm::abs(t.LossyScale());
  const glm::vec3 centre = t.TransformPoint(belt->Center());
  const glm::vec3 min = centre - half, max = centre + half;
  // The belt moves its load towards -right (see Drive); its magnet end is there.
  const glm::vec3 velocity = -transform().Right() * speedRoller;
  const float releaseX = min.x + rideReleaseDistance;
  const float dt = engine::Time::FixedDeltaTime();
  for (BrickScript* brick : controller->fallingBricks->InPlay()) {
    engine::Rigidbody* rb = brick->rb;
    if (!rb || !brick->gameObject().ActiveInHierarchy()) continue;
    const glm::vec3 p = rb->Position();
    if (brick->ridesBelt) {
      // A rider is let go at the release line, and anywhere on the belt once the speed is zero or
      // less.
      if (p.x > releaseX && speedRoller > 0.0f) {
        rb->MovePosition(p + velocity * dt);
        continue;
      }
      // Loose again, moving on with the belt.
      brick->ridesBelt = false;
      brick->beltRestSteps = 0;
      rb->SetIsKinematic(false);
      rb->SetVelocity(velocity);
      continue;
    }
    // Boarding starts 0.2 beyond the release line: with rideReleaseDistance 1, riders leave at
    // min.x + 1 and board only past min.x + 1.2, so a brick just let go isn't caught again.
    const bool over = p.x > releaseX + 0.2f && p.x < max.x && p.z > min.z && p.z < max.z && p.y > max.y &&
                      p.y < max.y + rideHeight;
    // Bricks in a pile on the belt keep a slight wobble from their
    // neighbours (under half a radian a second, a degree in two steps), and
    // ride with it: riding stops the wobble and nothing else.
    const bool resting = over && speedRoller > 0.0f && !rb->IsKinematic() &&
                         glm::length(rb->Velocity() - velocity) < 0.05f && glm::length(rb->AngularVelocity()) < 0.5f;
    // One unsettled step sets the count back to zero, so the steps must be consecutive.
    brick->beltRestSteps = resting ? brick->beltRestSteps + 1 : 0;
    if (brick->beltRestSteps >= rideAfterSteps) {
      brick->ridesBelt = true;
      rb->SetIsKinematic(true);
      // It rides from this step on: held back for one, it would keep the
      // brick behind it a step's travel deep inside it for good (riders do
      // not push each other apart).
      rb->MovePosition(p + velocity * dt);
    }
  }
}

void Roller::SpeedRoller(float speed) { Drive(rbRoller, speed); }
void Roller::SpeedDrag(float speed) { Drive(rbGround, speed); }

void Roller::Drive(engine::Rigidbody* body, float speed) {
  if (!body || speed == 0.0f) return;
  glm::vec3 p = body->Position();
  body->SetPosition(p + transform().Right() * speed * engine::Time::FixedDeltaTime());
  body->MovePosition(p);
}

void Roller::UpgradeRollerSpeed(const EventParam& param) {
  if (!gameObject().ActiveInHierarchy()) return;
  auto type = UpdateTypeOf(param);
  if (!type) return;
  const UpgrapeInfo& info = UpgrapeInfo::Instance();
  const int level = PlayerprefsManager::SpeedRollerLevel();
  const int count = static_cast<int>(info.additionalSpeed.size());
  switch (*type) {
    case BoosterUpdateType::CheckLevel:
    case BoosterUpdateType::DeactiveTemp:
      speedRoller = info.GetCurrentSpeed(level);
      speedGroundDrag = 0;
      break;
    case BoosterUpdateType::IncreaseLevel:
      speedRoller = info.GetCurrentSpeed(level + 1);
      speedGroundDrag = 0;
      // Only this case writes the saved level, which stops at the number of additionalSpeed
      // entries.
      PlayerprefsManager::SetSpeedRollerLevel(std::clamp(level + 1, 0, count));
      break;
    case BoosterUpdateType::ActiveTemp:
      // The saved level is left alone, so DeactiveTemp can bring the normal speed back from it.
      speedRoller = info.GetBoosterSpeed(level);
      speedGroundDrag = 1;
      break;
  }
  SetBeltMaterialSpeed(speedRoller * -8.0f);
  // The callback holds its own copy of the type, so it doesn't depend on this handler's locals.
  const BoosterUpdateType posted = *type;
  auto announce = [posted] { EventDispatcher::Instance()->PostEvent(EventID::UpgrapeRollerSpeedEffect, posted); };
  CameraController* camera = cameraController ? cameraController : CameraController::Instance();
  if (posted == BoosterUpdateType::ActiveTemp && camera && crusherScript && crusherScript->conveyorTrans)
    camera->FocusOn(crusherScript->conveyorTrans, announce);
  else
    announce();
}

void Roller::SetBeltMaterialSpeed(float value) {
  beltMaterialSpeed_ = value;
  if (myRend) myRend->Material()->SetFloat("_Speed", value);
}

}  // namespace game
