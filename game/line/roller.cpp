#include "game/line/roller.h"

#include <algorithm>
#include <cmath>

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
  const std::vector<BrickScript*> bricks = controller->fallingBricks->InPlay();
  FindHoldUps(bricks, min, max, controller->size);
  for (BrickScript* brick : bricks) {
    engine::Rigidbody* rb = brick->rb;
    if (!rb || !brick->gameObject().ActiveInHierarchy()) continue;
    const glm::vec3 p = rb->Position();
    if (brick->ridesBelt) {
      if (p.x > releaseX && speedRoller > 0.0f && !HeldUp(p, controller->size)) {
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
    const bool over = p.x > releaseX + 0.2f && p.x < max.x && p.z > min.z && p.z < max.z && p.y > max.y &&
                      p.y < max.y + rideHeight;
    // Bricks in a pile on the belt keep a slight wobble from their
    // neighbours (under half a radian a second, a degree in two steps), and
    // ride with it: riding stops the wobble and nothing else.
    const bool resting = over && speedRoller > 0.0f && !rb->IsKinematic() &&
                         glm::length(rb->Velocity() - velocity) < 0.05f && glm::length(rb->AngularVelocity()) < 0.5f;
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

void Roller::FindHoldUps(const std::vector<BrickScript*>& bricks, const glm::vec3& min, const glm::vec3& max,
                         float brickSize) {
  holdUps_.clear();
  const float beltVelocity = -speedRoller;
  for (BrickScript* brick : bricks) {
    engine::Rigidbody* rb = brick->rb;
    if (brick->ridesBelt || !rb || rb->IsKinematic() || !brick->gameObject().ActiveInHierarchy()) continue;
    const glm::vec3 p = rb->Position();
    if (p.x < min.x - brickSize || p.x > max.x || p.z < min.z || p.z > max.z || p.y < max.y ||
        p.y > max.y + rideHeight)
      continue;
    // Keeping up with the belt, it is in nobody's way.
    if (rb->Velocity().x < 0.8f * beltVelocity) continue;
    holdUps_.push_back(p);
  }
  std::sort(holdUps_.begin(), holdUps_.end(), [](const glm::vec3& a, const glm::vec3& b) { return a.x < b.x; });
}

bool Roller::HeldUp(const glm::vec3& p, float brickSize) const {
  // Ahead of it (towards -x) by up to two bricks, or under it.
  auto it = std::lower_bound(holdUps_.begin(), holdUps_.end(), p.x - 2.0f * brickSize,
                             [](const glm::vec3& a, float x) { return a.x < x; });
  for (; it != holdUps_.end() && it->x < p.x + 0.5f * brickSize; ++it)
    if (std::abs(it->z - p.z) < brickSize && it->y - p.y < brickSize && p.y - it->y < 1.5f * brickSize) return true;
  return false;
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
      PlayerprefsManager::SetSpeedRollerLevel(std::clamp(level + 1, 0, count));
      break;
    case BoosterUpdateType::ActiveTemp:
      speedRoller = info.GetBoosterSpeed(level);
      speedGroundDrag = 1;
      break;
  }
  SetBeltMaterialSpeed(speedRoller * -8.0f);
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
