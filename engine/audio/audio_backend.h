#pragma once
// Inside the audio module: what the device's voice table asks of the sound
// output. The null output does nothing; the mixer output (mixer_backend.cpp)
// drives SDL_mixer channels and its music stream. The voice table, not the
// output, decides when a voice has ended, so both behave the same to callers.

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

namespace detail {

struct VoiceStart {
  uint32_t id = 0;
  const AudioClip* clip = nullptr;
  float volume = 1;  // 0..1
  float pitch = 1;   // playback speed factor
  bool loop = false;
  bool music = false;  // the one streamed music voice
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Start(const VoiceStart& voice) = 0;
  virtual void Stop(uint32_t id) = 0;
  virtual void Pause(uint32_t id) = 0;
  virtual void Resume(uint32_t id) = 0;
  virtual void SetVolume(uint32_t id, float volume) = 0;
  // The voice table saw the voice reach its end; the output may still be
  // playing its last few milliseconds and should let them finish.
  virtual void Ended(uint32_t id) = 0;
  // The clip is gone; free whatever the output made from it.
  virtual void ForgetClip(uint64_t clipId) = 0;
};

// The SDL_mixer output, or null (with a warning line) when no audio device
// can be opened.
std::unique_ptr<AudioBackend> OpenMixerBackend(int channels);

// Called by ~AudioClip.
void ForgetClip(uint64_t clipId);

}  // namespace detail
}  // namespace engine
