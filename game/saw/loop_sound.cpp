/*
 * Starts the source on demand and lets a restartable coroutine stop it.
 */
#include "game/saw/loop_sound.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "game/audio/audio_manager.h"

namespace game {

void LoopSound::Awake() {
  if (!source) source = gameObject().GetComponent<engine::AudioSource>();
}

void LoopSound::StartSound() {
  if (!source || !source->isActiveAndEnabled()) return;
  if (!source->IsPlaying()) {
    source->SetVolume(AudioManager::SfxVolume());
    source->Play();
  }
  // The pending stop must go first, or it would cut the sound early: requests at 0 and 0.2 s stop
  // it at 0.45 s, not 0.25 s.
  StopCoroutine(stopRoutine);
  stopRoutine = StartCoroutine(StopAfter(kHoldSeconds));
}

engine::Task<> LoopSound::StopAfter(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  if (source) source->Stop();
}

}  // namespace game
