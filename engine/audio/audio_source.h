#pragma once
// A sound source on a game object: one clip that it plays, loops, pauses and
// stops, plus any number of one-shots over it. Volume and mute apply to the
// clip and to the one-shots (a one-shot sounds at volume · its own scale),
// also while they play. Pitch and loop are taken when a sound starts.
// Disabling or destroying the source stops everything it plays.

#include <memory>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
 public:
  const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
  // Changing the clip stops the one playing.
  void SetClip(std::shared_ptr<AudioClip> clip);
  float Volume() const { return volume_; }
  // 0..1 (clamped).
  void SetVolume(float volume);
  float Pitch() const { return pitch_; }
  // Playback speed, 0.1..3 (clamped); 1 is the clip as recorded.
  void SetPitch(float pitch);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool Mute() const { return mute_; }
  void SetMute(bool mute);
  // Play the clip on the music stream (long loops such as background music).
  bool Music() const { return music_; }
  void SetMusic(bool music) { music_ = music; }
  // Start the clip whenever the source becomes enabled.
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  // Plays the clip from its start (restarting it if it plays).
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  // Pauses the clip and every one-shot; UnPause goes on where they were.
  void Pause();
  void UnPause();
  // Plays `clip` once over whatever plays, at Volume() · volumeScale.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
  // The clip plays (started, not paused, not at its end). One-shots do not count.
  bool IsPlaying() const;
  // Seconds into the clip.
  float Time() const;
  // One-shots of this source still sounding.
  int OneShotsPlaying();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct OneShot {
    VoiceId voice;
    float scale;
  };

  float Effective(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
  void ApplyVolume();
  void Prune();

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  bool music_ = false;
  bool playOnAwake_ = false;
  VoiceId voice_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
