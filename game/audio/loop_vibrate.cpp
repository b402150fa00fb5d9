/*
 * Vibrates on a contact only while armed, then rearms through a timer that every contact restarts.
 */
#include "game/audio/loop_vibrate.h"

#include "game/audio/haptic_manager.h"

namespace game {

void LoopVibrate::StartVibrate() {
  if (canVibrate) {
    HapticManager::Vibrate();
    canVibrate = false;
  }
  // Contacts 0.3 s apart keep cancelling the timer, so canVibrate stays false throughout the run.
  StopCoroutine(routine_);
  routine_ = StartCoroutine(AllowLater());
}

engine::Task<> LoopVibrate::AllowLater() {
  co_await engine::WaitForSeconds(kPauseSeconds);
  canVibrate = true;
}

}  // namespace game
