/*
 * Turns one toggle into a mute switch for effects and music, and supplies the knob slide that the
 * vibration switch also uses.
 */
#include "screens/settings/toggle_sound.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "game/audio/audio_manager.h"

namespace screens {

void SlideSwitchKnob(engine::RectTransform* handle, glm::vec2 handlePos, bool off) {
  if (!handle) return;
  // Only x changes: a knob resting at (20, 3) slides to (-20, 3) for off.
  glm::vec2 goal = off ? glm::vec2(-20.0f, handlePos.y) : handlePos;
  engine::Tweens::To(handle, &engine::RectTransform::AnchoredPosition, &engine::RectTransform::SetAnchoredPosition,
                     goal, 0.4f)
      .SetEase(engine::Ease::InOutBack);
}

void ToggleSound::Awake() {
  toggle_ = gameObject().GetComponent<engine::Toggle>();
  // The resting place must be read before Switch moves the knob, as it is the "on" goal from then
  // on.
  if (Handle) handlePos = Handle->AnchoredPosition();
  bool off = game::AudioManager::SfxVolume() == 0;
  if (toggle_) {
    // Set silently; the Switch call below applies the state once, and the music then follows the
    // effects' state.
    toggle_->SetIsOnWithoutNotify(off);
    toggle_->onValueChanged.AddListener([this](bool value) { Switch(value); });
  }
  Switch(off);
}

void ToggleSound::Switch(bool off) {
  SlideSwitchKnob(Handle, handlePos, off);
  float volume = off ? 0.0f : 1.0f;
  game::AudioManager::SetSfxVolume(volume);
  game::AudioManager::SetBgmVolume(volume);
  if (panOff) panOff->SetActive(off);
  if (panOn) panOn->SetActive(!off);
}

}  // namespace screens
