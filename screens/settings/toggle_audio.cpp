/*
 * Hooks the toggle on the same object and plays the tap sound for either new value, provided an
 * AudioManager exists.
 */
#include "screens/settings/toggle_audio.h"

#include "engine/core/game_object.h"
#include "engine/ui/toggle.h"
#include "game/audio/audio_manager.h"

namespace screens {

void ToggleAudio::Awake() {
  if (auto* toggle = gameObject().GetComponent<engine::Toggle>()) toggle->onValueChanged.AddListener([this](bool) { Play(); });
}

void ToggleAudio::Play() {
  if (game::AudioManager::Exists()) game::AudioManager::Instance()->PlayButtonTapSfx();
}

}  // namespace screens
