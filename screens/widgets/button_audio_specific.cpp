/*
 * Hooks `Play` to the button on the same object; `audioName` is read at each click, so it may be
 * changed after `Awake`.
 */
#include "screens/widgets/button_audio_specific.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/audio/audio_manager.h"

namespace screens {

void ButtonAudioSpecific::Awake() {
  if (auto* button = gameObject().GetComponent<engine::Button>()) button->onClick.AddListener([this] { Play(); });
}

void ButtonAudioSpecific::Play() {
  if (game::AudioManager::Exists()) game::AudioManager::Instance()->PlaySfx(audioName);
}

}  // namespace screens
