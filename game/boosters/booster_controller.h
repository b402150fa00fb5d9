#pragma once
// Boosters in play: temporary versions of the upgrades. Taking a booster
// posts its "temp" event; the controller turns that into the upgrade's
// active state for the booster's duration (plus the whole seconds of the
// camera's focus) and then back. Taking the same kind again starts its time
// over; different kinds run side by side. The arm-length booster is not
// timed: it adds one segment for the rest of the level.
//
// The controller also announces broken booster bricks to the booster panel,
// at most one per frame in the order they broke, resets the level's arm
// length at level start and makes the scene apply the stored upgrade levels
// (CheckCurrentUpgrape).

#include <functional>
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/boosters/booster_type.h"
#include "game/events/event_callback.h"
#include "game/events/event_id.h"
#include "game/levels/list_position.h"

namespace game {

class BrickScript;
class CameraController;
class SawMovement;

class BoosterController : public engine::Component {
 public:
  // Seconds each timed booster lasts; taken from BoosterInfo when created
  // (the scene may change them afterwards).
  float tempSizeTime = 20.0f;
  float tempPowerTime = 15.0f;
  float tempSpeedTime = 45.0f;
  float tempMultiphierTime = 45.0f;
  // The running timer of each kind.
  engine::RoutineHandle _upgrapeSize;
  engine::RoutineHandle _upgrapePower;
  engine::RoutineHandle _upgrapeRollerSpeed;
  engine::RoutineHandle _upgrapeMultiplier;
  // The current picture's booster bricks.
  std::map<BoosterType, ListPosition> boosterPosition;
  // Broken booster bricks waiting to be announced.
  std::vector<BrickScript*> lstHitBooster;
  // Scene data.
  SawMovement* sawMovement = nullptr;
  // Unset: the camera controller of the scene.
  CameraController* cameraController = nullptr;
  // Receives each announced brick (the booster panel's ActiveBooster).
  std::function<void(BrickScript* brick)> onActiveBooster;

  // Level start: resets the arm length if asked, then makes every component
  // apply the stored levels (saw power, saw size, roller speed, multiplier).
  void CheckCurrentUpgrape(bool isResetArmLevel);
  void CheckArmLevel(bool isResetArmLevel);
  // Post the kind's upgrade event with CheckLevel (the level is not used).
  void CheckPowerLevel(int level);
  void CheckSawSizeLevel(int level);
  void CheckRollerSpeedLevel(int level);
  void CheckMultiplierLevel(int level);

  // Handlers of the temp events: (re)start the kind's timer.
  void TempUpgrapeSize(const EventParam& p);
  void TempUpgrapePower(const EventParam& p);
  void TempUpgrapeRollerSpeed(const EventParam& p);
  void TempUpgrapeMultiplier(const EventParam& p);
  // Handler of TempUpgrapeArmLength: one more arm segment.
  void TempUpgrapeArmLength(const EventParam& p);
  // Handler of HitBooster: queues a broken booster brick.
  void HitBooster(const EventParam& brick);

  // Seconds a timed booster of `duration` stays active: the duration plus
  // the whole seconds of the camera's focus.
  float ActiveSeconds(float duration) const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Restart(engine::RoutineHandle& handle, EventID upgradeEvent, float duration);
  engine::Task<> TimedBooster(EventID upgradeEvent, float duration);
  CameraController* Camera() const;
};

}  // namespace game
