/*
 * Keeps track of which side slot shows which booster kind and stages what follows a broken booster
 * brick. The map activeSideBooster, filled by SetBooster and read through SlotOf, ties kinds to
 * slots. Slots are assigned from two sides: by the temporary-upgrade events, heard while the
 * component is enabled, and by ActiveBooster, the coroutine that plays the effects from brick to
 * slot and then opens the offer. A slot's countdown is started separately, through
 * StartTimeBooster, when the booster is taken.
 */
#include "game/boosters/booster_panel_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/boosters/booster_icons.h"
#include "game/boosters/booster_panel.h"
#include "game/boosters/booster_suggest_effect.h"
#include "game/boosters/side_booster_info.h"
#include "game/bricks/brick_script.h"
#include "game/bricks/pool_manager.h"
#include "game/events/event_dispatcher.h"
#include "game/hud/reach_star_effect.h"
#include "game/state/playerprefs_manager.h"

namespace game {
namespace {

using P = PlayerprefsManager;
using ObjectPoolPatternExample::PoolManager;
using ObjectPoolPatternExample::PoolObject;

}  // namespace

BoosterPanelController* BoosterPanelController::Instance() {
  return engine::World::FindObjectOfType<BoosterPanelController>(true);
}

// Stored counts exist for the four timed kinds; other kinds read as 0 and SetOwnedAmount ignores
// them. The two switches have to list the same kinds.
int BoosterPanelController::OwnedAmount(BoosterType type) {
  switch (type) {
    case BoosterType::Treadmill: return P::AmountBoosterSpeed();
    case BoosterType::Multiplier: return P::AmountBoosterMoney();
    case BoosterType::Power: return P::AmountBoosterPower();
    case BoosterType::Size: return P::AmountBoosterSize();
    default: return 0;
  }
}

void BoosterPanelController::SetOwnedAmount(BoosterType type, int amount) {
  switch (type) {
    case BoosterType::Treadmill: P::SetAmountBoosterSpeed(amount); break;
    case BoosterType::Multiplier: P::SetAmountBoosterMoney(amount); break;
    case BoosterType::Power: P::SetAmountBoosterPower(amount); break;
    case BoosterType::Size: P::SetAmountBoosterSize(amount); break;
    default: break;
  }
}

void BoosterPanelController::Awake() { activeSideBooster.clear(); }

// OnDisable has to remove the same four pairs, or the dispatcher would go on calling a disabled or
// destroyed controller.
void BoosterPanelController::OnEnable() {
  auto* events = EventDispatcher::Instance();
  events->RegisterListener(EventID::TempUpgrapeMultiplier, EventCallback::Of<&BoosterPanelController::OnTempMultiplier>(this));
  events->RegisterListener(EventID::TempUpgrapeRollerSpeed, EventCallback::Of<&BoosterPanelController::OnTempRollerSpeed>(this));
  events->RegisterListener(EventID::TempUpgrapeSawPower, EventCallback::Of<&BoosterPanelController::OnTempPower>(this));
  events->RegisterListener(EventID::TempUpgrapeSawSize, EventCallback::Of<&BoosterPanelController::OnTempSize>(this));
}

void BoosterPanelController::OnDisable() {
  // Existing() may give null, and then there is nothing left to unregister from.
  auto* events = EventDispatcher::Existing();
  if (!events) return;
  events->RemoveListener(EventID::TempUpgrapeMultiplier, EventCallback::Of<&BoosterPanelController::OnTempMultiplier>(this));
  events->RemoveListener(EventID::TempUpgrapeRollerSpeed, EventCallback::Of<&BoosterPanelController::OnTempRollerSpeed>(this));
  events->RemoveListener(EventID::TempUpgrapeSawPower, EventCallback::Of<&BoosterPanelController::OnTempPower>(this));
  events->RemoveListener(EventID::TempUpgrapeSawSize, EventCallback::Of<&BoosterPanelController::OnTempSize>(this));
}

void BoosterPanelController::OnDestroy() { StopAllCoroutines(); }

// If a brick's announcement has already given the kind a slot, these four handlers change nothing.
void BoosterPanelController::OnTempSize(const EventParam&) { SetBooster(BoosterType::Size, 0); }
void BoosterPanelController::OnTempPower(const EventParam&) { SetBooster(BoosterType::Power, 0); }
void BoosterPanelController::OnTempRollerSpeed(const EventParam&) { SetBooster(BoosterType::Treadmill, 0); }
void BoosterPanelController::OnTempMultiplier(const EventParam&) { SetBooster(BoosterType::Multiplier, 0); }

SideBoosterInfo* BoosterPanelController::SlotOf(BoosterType type) const {
  auto it = activeSideBooster.find(type);
  return it == activeSideBooster.end() ? nullptr : it->second;
}

// A kind already in the map keeps its slot, and `time` is then ignored. Otherwise the first
// inactive slot is taken; null comes back when none is free.
engine::Transform* BoosterPanelController::SetBooster(BoosterType type, float time) {
  if (SideBoosterInfo* slot = SlotOf(type)) return &slot->transform();
  for (SideBoosterInfo* slot : lstBoosterInfo) {
    if (!slot || slot->gameObject().ActiveSelf()) continue;
    // A slot that showed another kind before it went hides that kind no more.
    std::erase_if(activeSideBooster, [slot](const auto& entry) { return entry.second == slot; });
    // Entered before Initialize, so code that runs from there already finds the slot through
    // SlotOf.
    activeSideBooster[type] = slot;
    slot->Initialize(type, time);
    return &slot->transform();
  }
  return nullptr;
}

void BoosterPanelController::StartTimeBooster(BoosterType type) {
  // The countdown runs on the slot, so it is not one of the coroutines that this controller's
  // OnDestroy stops. For a kind without a slot nothing happens.
  if (SideBoosterInfo* slot = SlotOf(type)) slot->StartCoroutine(slot->StartTime());
}

void BoosterPanelController::DisableSideBoosterShowOnStart() {
  for (SideBoosterInfo* slot : lstBoosterInfo)
    if (slot) slot->gameObject().SetActive(false);
}

void BoosterPanelController::DisableBoosterInteractable() {
  for (SideBoosterInfo* slot : lstBoosterInfo)
    if (slot) slot->DisableTakeButtonInteractable();
  if (lengthButton) lengthButton->DisableTakeButtonInteractable();
}

void BoosterPanelController::EnableBoosterInteractable() {
  for (SideBoosterInfo* slot : lstBoosterInfo)
    if (slot) slot->CorrectTakeButtonInteractable();
  if (lengthButton) lengthButton->CorrectTakeButtonInteractable();
}

glm::vec3 BoosterPanelController::ScreenPointOf(const BrickScript* brick) const {
  glm::vec2 screen = ReachStarEffect::WorldToScreen(brick->transform().Position());
  return {screen.x, screen.y, 0.0f};
}

void BoosterPanelController::AnnounceBooster(BrickScript* brick) { StartCoroutine(ActiveBooster(brick)); }

engine::Task<> BoosterPanelController::ActiveBooster(BrickScript* brick) {
  if (!brick) co_return;
  // Kind and position are copied before the first wait, because the brick may be gone by the time
  // the effects have played.
  const BoosterType kind = brick->type;
  const glm::vec3 from = ScreenPointOf(brick);
  // The slot is claimed before the effects so that the projectile has a target. With no slot free
  // there is none: the flight is skipped and the flash plays at the brick.
  engine::Transform* slotTransform = SetBooster(kind, kSlotDelaySeconds);
  SideBoosterInfo* slot = SlotOf(kind);
  // The projectile lands on the slot's icon.
  engine::Transform* target = slot && slot->boosterIcon ? &slot->boosterIcon->transform() : slotTransform;
  PoolManager* pools = PoolManager::Instance();
  if (!pools) co_return;
  // glm takes w first, so this is the identity: no rotation.
  const glm::quat still(1, 0, 0, 0);

  if (PoolObject* appear = pools->GetObjectFromPool(kAppearPool, from, still)) {
    if (auto* suggest = appear->gameObject().GetComponent<BoosterSuggestEffect>()) suggest->SetImage(BoosterIcon(kind));
    co_await engine::WaitForSeconds(kSuggestSeconds);
    pools->ReturnObjectToPool(appear);
  }

  PoolObject* moving = pools->GetObjectFromPool(kMovingPool, from, still);
  auto* projectile = moving ? moving->gameObject().GetComponent<BoosterSuggestEffect>() : nullptr;
  if (projectile && target) {
    projectile->SetImage(nullptr);
    co_await projectile->StartStraightMoveEffect(&projectile->transform(), target);
  }
  // Done outside the flight's condition, so the item goes back to its pool even when the flight
  // was skipped.
  if (moving) pools->ReturnObjectToPool(moving);

  if (PoolObject* flash = pools->GetObjectFromPool(kCollidePool, target ? target->Position() : from, still)) {
    if (auto* burst = flash->gameObject().GetComponent<BoosterSuggestEffect>()) burst->SetEmit(true);
  }
  // Looked up anew, since the waits above leave time for this booster to be started. With its
  // countdown running no offer is made.
  SideBoosterInfo* running = SlotOf(kind);
  if (running && running->IsTimeStart()) co_return;
  // Initialize gives null while the camera is zoomed, and the offer is then not opened.
  if (boosterPanel)
    if (BoosterPanel* panel = boosterPanel->Initialize(kind)) panel->Open();
}

}  // namespace game
