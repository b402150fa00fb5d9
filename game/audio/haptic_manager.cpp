/*
 * Reads the stored switch on every call; any value other than 1 means no vibration.
 */
#include "game/audio/haptic_manager.h"

#include "engine/platform/prefs.h"
#include "engine/platform/vibration.h"

namespace game {

void HapticManager::Vibrate() {
  if (engine::Prefs::GetInt(PREF_VIBRATION, 1) == 1) engine::Vibration::Peek();
}

}  // namespace game
