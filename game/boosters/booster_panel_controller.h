#pragma once
// The side slots of the gameplay screen: one slot per booster kind on offer,
// plus the permanent arm-length slot. A broken booster brick flies its icon
// into the slot of its kind and opens the offer panel; a taken booster
// starts its slot's count-down.

#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/boosters/booster_type.h"
#include "game/events/event_callback.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class BoosterPanel;
class BrickScript;
class SideBoosterInfo;

class BoosterPanelController : public engine::Component {
 public:
  // Pools of the effects of a broken booster brick.
  static constexpr const char* kAppearPool = "fx_appear_item";
  static constexpr const char* kMovingPool = "fx_moving_item";
  static constexpr const char* kCollidePool = "fx_collide_item";
  static constexpr float kSlotDelaySeconds = 4.0f;
  static constexpr float kSuggestSeconds = 2.0f;

  // The controller in the loaded scene, or null.
  static BoosterPanelController* Instance();

  // Scene data.
  std::vector<SideBoosterInfo*> lstBoosterInfo;
  SideBoosterInfo* lengthButton = nullptr;
  BoosterPanel* boosterPanel = nullptr;
  // Where the effects of a broken booster brick show (the HUD's effect layer).
  engine::RectTransform* effectLayer = nullptr;

  // Run-time state: which slot shows which kind.
  std::map<BoosterType, SideBoosterInfo*> activeSideBooster;

  // The slot of `type` (a free one is taken and shown, sliding in after
  // `time` seconds); null when every slot is in use.
  engine::Transform* SetBooster(BoosterType type, float time);
  SideBoosterInfo* SlotOf(BoosterType type) const;
  // Announces a broken booster brick: icon, projectile into the slot, flash, offer.
  engine::Task<> ActiveBooster(BrickScript* brick);
  // Starts ActiveBooster as a routine of this controller.
  void AnnounceBooster(BrickScript* brick);
  // Starts the count-down of the slot showing `type`.
  void StartTimeBooster(BoosterType type);
  // Hides every booster slot (play starts).
  void DisableSideBoosterShowOnStart();
  void DisableBoosterInteractable();
  void EnableBoosterInteractable();

  // The stored number of owned boosters of a kind (0 for the untimed kinds).
  static int OwnedAmount(BoosterType type);
  static void SetOwnedAmount(BoosterType type, int amount);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnTempSize(const EventParam& p);
  void OnTempPower(const EventParam& p);
  void OnTempRollerSpeed(const EventParam& p);
  void OnTempMultiplier(const EventParam& p);
  glm::vec3 ScreenPointOf(const BrickScript* brick) const;
};

}  // namespace game
