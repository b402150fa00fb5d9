/*
 * Maps one component's settings onto voices of the audio device. It holds only voice ids: one for
 * its clip and a list for the one-shots, each with its own scale. The device may end or drop a
 * voice at any time, and calls with such an id do nothing, so ids are cleaned up lazily by Prune.
 * Volume and mute changes are pushed to living voices through ApplyVolume.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again returns early so that it does not interrupt playback.
  if (clip == clip_) return;
  AudioDevice::Stop(voice_);
  voice_ = 0;
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume();
}

void AudioSource::SetPitch(float pitch) { pitch_ = std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.1f, 3.0f); }

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyVolume();
}

void AudioSource::Play() {
  // Stops before the checks below, so a call that ends in a warning still silences the clip's
  // earlier voice.
  AudioDevice::Stop(voice_);
  voice_ = 0;
  if (!clip_) {
    Log::Warning("audio: " + gameObject().Path() + " has no clip to play");
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning("audio: cannot play a disabled audio source (" + gameObject().Path() + ")");
    return;
  }
  // A muted source still starts its voice at volume 0, so unmuting later lets it be heard at its
  // current position.
  voice_ = AudioDevice::Play(clip_, {Effective(1), pitch_, loop_, music_});
}

void AudioSource::Stop() {
  AudioDevice::Stop(voice_);
  voice_ = 0;
  for (const OneShot& s : oneShots_) AudioDevice::Stop(s.voice);
  oneShots_.clear();
}

void AudioSource::Pause() {
  AudioDevice::Pause(voice_);
  for (const OneShot& s : oneShots_) AudioDevice::Pause(s.voice);
}

void AudioSource::UnPause() {
  AudioDevice::Resume(voice_);
  for (const OneShot& s : oneShots_) AudioDevice::Resume(s.voice);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip) {
    Log::Warning("audio: PlayOneShot on " + gameObject().Path() + " without a clip");
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning("audio: cannot play a disabled audio source (" + gameObject().Path() + ")");
    return;
  }
  Prune();
  // Scales above 1 are kept: volume 0.5 with scale 1.5 plays at 0.75. The device clamps the
  // product to 1.
  float scale = std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale);
  VoiceId voice = AudioDevice::Play(std::move(clip), {Effective(scale), pitch_, false, false});
  // The scale is stored, not the product, so ApplyVolume can work out the level again after a
  // volume or mute change.
  oneShots_.push_back({voice, scale});
}

bool AudioSource::IsPlaying() const { return AudioDevice::IsPlaying(voice_); }

float AudioSource::Time() const { return static_cast<float>(AudioDevice::TimeSeconds(voice_)); }

int AudioSource::OneShotsPlaying() {
  Prune();
  return static_cast<int>(oneShots_.size());
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::ApplyVolume() {
  AudioDevice::SetVolume(voice_, Effective(1));
  Prune();
  for (const OneShot& s : oneShots_) AudioDevice::SetVolume(s.voice, Effective(s.scale));
}

void AudioSource::Prune() {
  std::erase_if(oneShots_, [](const OneShot& s) { return !AudioDevice::Exists(s.voice); });
}

}  // namespace engine
