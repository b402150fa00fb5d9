#pragma once
// The upgrade panel of the main screen: saw power, saw size, roller speed
// and income multiplier. A tap buys the track's next level with money, or,
// when the player is short of it, offers the level for a rewarded video.
// Bought levels apply at once through the upgrade events; the panel shines
// the bought button, floats its note, and now and then shakes an affordable
// button as a reminder until the first purchase of the scene.

#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/boosters/booster_type.h"
#include "game/events/event_callback.h"

namespace engine {
class Shine;
}

namespace game {

class UpgrapeButton;

class UpgrapePanel : public engine::Component {
 public:
  static constexpr int kReminderRounds = 500;
  static constexpr float kReminderPeriodSeconds = 4.0f;

  // Scene data.
  UpgrapeButton* power = nullptr;
  UpgrapeButton* size = nullptr;
  UpgrapeButton* rollerSpeed = nullptr;
  UpgrapeButton* multiplier = nullptr;
  engine::Shine* lightpower = nullptr;
  engine::Shine* lightsize = nullptr;
  engine::Shine* lightrollerSpeed = nullptr;
  engine::Shine* lightmultiplier = nullptr;

  // The four button actions.
  void UpgradeSawPower();
  void UpgradeSawSize();
  void UpgradeRollerSpeed();
  void UpgrapeMultiplier();

  // Handler of UpdatePrice: refreshes all four buttons.
  void UpdatePrice(const EventParam& p);
  // (Re)starts the reminder loop.
  void ShakeButton();
  engine::Task<> LoopShake();
  // Waits `time` seconds, then wiggles the button.
  engine::Task<> EffectCO(UpgrapeButton* button, float time);
  // Carries the next level's base price over (see UpgrapePurchase).
  static void SavePreBaseCostUpgrape();

  // The rewarded-video position of a track ("UpgrapeSize").
  static std::string RewardedPosition(BoosterType track);
  // The note a purchase floats up: 5 (percent) for the saw and the roller, 10 for income.
  static int NotePercent(BoosterType track);
  UpgrapeButton* ButtonOf(BoosterType track) const;
  engine::Shine* ShineOf(BoosterType track) const;

  bool IsReminderRunning() const { return loopRoutine_.IsRunning(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Buy(BoosterType track);
  void Refresh(BoosterType track);
  engine::RoutineHandle effectRoutine_;
  engine::RoutineHandle loopRoutine_;
};

}  // namespace game
