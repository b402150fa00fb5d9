/*
 * Mirrors the stored vibration setting in a toggle and writes it back on each change, sliding the
 * knob with SlideSwitchKnob.
 */
#include "screens/settings/toggle_vibration.h"

#include "engine/core/game_object.h"
#include "engine/platform/prefs.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "game/audio/haptic_manager.h"
#include "screens/settings/toggle_sound.h"

namespace screens {

void ToggleVibration::Awake() {
  toggle_ = gameObject().GetComponent<engine::Toggle>();
  if (Handle) handlePos = Handle->AnchoredPosition();
  // A missing key reads as 1, so vibration starts on. Any stored value other than 1 counts as off,
  // and the Switch call below then stores it as 0.
  bool off = engine::Prefs::GetInt(game::HapticManager::PREF_VIBRATION, 1) != 1;
  if (toggle_) {
    toggle_->SetIsOnWithoutNotify(off);
    toggle_->onValueChanged.AddListener([this](bool value) { Switch(value); });
  }
  Switch(off);
}

void ToggleVibration::Switch(bool off) {
  SlideSwitchKnob(Handle, handlePos, off);
  engine::Prefs::SetInt(game::HapticManager::PREF_VIBRATION, off ? 0 : 1);
  if (panOff) panOff->SetActive(off);
  if (panOn) panOn->SetActive(!off);
}

}  // namespace screens
