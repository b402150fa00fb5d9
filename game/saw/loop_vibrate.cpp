/*
 * Vibrates behind a flag that a restartable coroutine sets again.
 */
#include "game/saw/loop_vibrate.h"

#include "game/audio/haptic_manager.h"

namespace game {

void LoopVibrate::StartVibrate() {
  if (canVibrate) {
    HapticManager::Vibrate();
    canVibrate = false;
  }
  // Each request restarts the wait: after requests at 0 and 0.3 s the flag returns at 0.8 s.
  StopCoroutine(resetRoutine);
  resetRoutine = StartCoroutine(AllowAfter(kPauseSeconds));
}

engine::Task<> LoopVibrate::AllowAfter(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  canVibrate = true;
}

}  // namespace game
