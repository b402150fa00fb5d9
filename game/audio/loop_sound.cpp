/*
 * Restarts a stop timer on every contact, so the source is stopped kHoldSeconds after the last
 * one.
 */
#include "game/audio/loop_sound.h"

#include "engine/audio/audio_source.h"
#include "game/audio/audio_manager.h"

namespace game {

void LoopSound::StartSound() {
  if (!source) return;
  if (!source->IsPlaying()) {
    source->SetVolume(AudioManager::SfxVolume());
    source->Play();
  }
  // With contacts at 0 s and 0.2 s the first timer is cancelled and the sound stops at about 0.45
  // s.
  StopCoroutine(routine_);
  routine_ = StartCoroutine(StopLater());
}

engine::Task<> LoopSound::StopLater() {
  co_await engine::WaitForSeconds(kHoldSeconds);
  if (source) source->Stop();
}

}  // namespace game
