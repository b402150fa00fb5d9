/*
 * Links three flows through the event dispatcher: temporary-upgrade events become timed
 * activate/deactivate posts, stored levels are re-announced on request, and broken booster bricks
 * pass through a queue to one callback. Awake copies the durations and subscribes, and OnDestroy
 * removes the same subscriptions. Each timed kind has its own routine handle, so restarting one
 * leaves the others running. Upgrades are not applied here; listeners react to the posted event
 * and its update type.
 */
#include "game/boosters/booster_controller.h"

#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "game/boosters/booster_info.h"
#include "game/bricks/brick_script.h"
#include "game/camera/camera_controller.h"
#include "game/events/event_dispatcher.h"
#include "game/levels/game_data_manager.h"
#include "game/levels/played_level.h"
#include "game/state/playerprefs_manager.h"

namespace game {
namespace {

void Post(EventID id, BoosterUpdateType type) { EventDispatcher::Instance()->PostEvent(id, type); }

struct Registration {
  EventID id;
  EventCallback callback;
};

// Both Awake and OnDestroy build their list here, so a handler added to it is registered and
// removed alike.
std::vector<Registration> RegistrationsOf(BoosterController* self) {
  return {{EventID::HitBooster, EventCallback::Of<&BoosterController::HitBooster>(self)},
          {EventID::TempUpgrapeSawSize, EventCallback::Of<&BoosterController::TempUpgrapeSize>(self)},
          {EventID::TempUpgrapeSawPower, EventCallback::Of<&BoosterController::TempUpgrapePower>(self)},
          {EventID::TempUpgrapeRollerSpeed, EventCallback::Of<&BoosterController::TempUpgrapeRollerSpeed>(self)},
          {EventID::TempUpgrapeMultiplier, EventCallback::Of<&BoosterController::TempUpgrapeMultiplier>(self)},
          {EventID::TempUpgrapeArmLength, EventCallback::Of<&BoosterController::TempUpgrapeArmLength>(self)}};
}

}  // namespace

void BoosterController::Awake() {
  const BoosterInfo& info = BoosterInfo::Instance();
  tempSizeTime = info.tempSizeTime;
  tempPowerTime = info.tempPowerTime;
  tempSpeedTime = info.tempSpeedTime;
  tempMultiphierTime = info.tempMultiphierTime;
  EventDispatcher* events = EventDispatcher::Instance();
  for (Registration& r : RegistrationsOf(this)) events->RegisterListener(r.id, r.callback);
  // Without a played level, boosterPosition keeps its previous contents, empty by default.
  if (const PictureInfo* picture = PlayedLevel::Info()) {
    boosterPosition = picture->boosterPosition;
  }
}

void BoosterController::OnDestroy() {
  EventDispatcher* events = EventDispatcher::Existing();
  if (!events) return;
  for (const Registration& r : RegistrationsOf(this)) events->RemoveListener(r.id, r.callback);
}

// Runs on every disable, not only at level end, so the stored arm level does not survive switching
// this component off.
void BoosterController::OnDisable() { PlayerprefsManager::SetArmLevel(0); }

void BoosterController::Update() {
  if (lstHitBooster.empty()) return;
  BrickScript* brick = lstHitBooster.front();
  // The brick leaves the queue before the callback runs, so a callback that queues another brick
  // cannot disturb this removal. With no callback set, the brick is dropped.
  lstHitBooster.erase(lstHitBooster.begin());
  if (onActiveBooster) onActiveBooster(brick);
}

void BoosterController::CheckCurrentUpgrape(bool isResetArmLevel) {
  CheckArmLevel(isResetArmLevel);
  CheckPowerLevel(PlayerprefsManager::PowerLevel());
  CheckSawSizeLevel(PlayerprefsManager::SawSizeLevel());
  CheckRollerSpeedLevel(PlayerprefsManager::SpeedRollerLevel());
  CheckMultiplierLevel(PlayerprefsManager::MultiplierLevel());
}

void BoosterController::CheckArmLevel(bool isResetArmLevel) {
  // The reset comes before the post so that listeners reading the stored level find 0.
  if (isResetArmLevel) PlayerprefsManager::SetArmLevel(0);
  Post(EventID::UpgrapeArmLength, BoosterUpdateType::CheckLevel);
}

void BoosterController::CheckPowerLevel(int) { Post(EventID::UpgrapeSawPower, BoosterUpdateType::CheckLevel); }
void BoosterController::CheckSawSizeLevel(int) { Post(EventID::UpgrapeSawSize, BoosterUpdateType::CheckLevel); }
void BoosterController::CheckRollerSpeedLevel(int) {
  Post(EventID::UpgrapeRollerSpeed, BoosterUpdateType::CheckLevel);
}
void BoosterController::CheckMultiplierLevel(int) {
  Post(EventID::UpgrapeMultiplier, BoosterUpdateType::CheckLevel);
}

void BoosterController::TempUpgrapeSize(const EventParam&) {
  Restart(_upgrapeSize, EventID::UpgrapeSawSize, tempSizeTime);
}
void BoosterController::TempUpgrapePower(const EventParam&) {
  Restart(_upgrapePower, EventID::UpgrapeSawPower, tempPowerTime);
}
void BoosterController::TempUpgrapeRollerSpeed(const EventParam&) {
  Restart(_upgrapeRollerSpeed, EventID::UpgrapeRollerSpeed, tempSpeedTime);
}
void BoosterController::TempUpgrapeMultiplier(const EventParam&) {
  Restart(_upgrapeMultiplier, EventID::UpgrapeMultiplier, tempMultiphierTime);
}

void BoosterController::TempUpgrapeArmLength(const EventParam&) {
  Post(EventID::UpgrapeArmLength, BoosterUpdateType::IncreaseLevel);
}

void BoosterController::HitBooster(const EventParam& brick) {
  // The pointer form of any_cast yields null for a payload of another type instead of throwing, so
  // such events are ignored.
  BrickScript* const* hit = std::any_cast<BrickScript*>(&brick);
  if (!hit || !*hit || (*hit)->type == BoosterType::None) return;
  BrickScript* b = *hit;
  engine::Log::Debug(engine::Format("Hit booster {0} {1} {2}", ToString(b->type), b->position.x, b->position.y));
  lstHitBooster.push_back(b);
}

CameraController* BoosterController::Camera() const {
  return cameraController ? cameraController : CameraController::Instance();
}

float BoosterController::ActiveSeconds(float duration) const {
  CameraController* camera = Camera();
  // Only whole seconds of the focus count: 1999 ms adds 1 s, 999 ms nothing.
  int focusMilliseconds = camera ? static_cast<int>(camera->totalTimeDelayInMilliseconds()) : 0;
  // The integer division drops the fraction before the conversion: 15 s with 2500 ms of focus
  // gives 17 s. Without a camera the duration is unchanged.
  return duration + static_cast<float>(focusMilliseconds / 1000);
}

void BoosterController::Restart(engine::RoutineHandle& handle, EventID upgradeEvent, float duration) {
  // The old timer must stop first, or its pending DeactiveTemp would end the new run early. With
  // 20 s and no focus, a booster retaken after 12 s ends at 32 s. Listeners then see ActiveTemp
  // twice with no DeactiveTemp between.
  StopCoroutine(handle);
  handle = StartCoroutine(TimedBooster(upgradeEvent, duration));
}

engine::Task<> BoosterController::TimedBooster(EventID upgradeEvent, float duration) {
  Post(upgradeEvent, BoosterUpdateType::ActiveTemp);
  // The focus time is read once, after the activation post, so later changes to it do not alter
  // this wait. A routine stopped here never posts DeactiveTemp.
  co_await engine::WaitForSeconds(ActiveSeconds(duration));
  Post(upgradeEvent, BoosterUpdateType::DeactiveTemp);
}

}  // namespace game
