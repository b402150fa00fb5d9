#pragma once
// The sound output and its voice table. Windowed runs open the SDL_mixer
// device; headless runs and tests keep the null device, which opens nothing
// but tracks every voice (position, pause, loop, end) exactly as the real one,
// so game logic that asks whether a sound still plays behaves the same.
//
// Voices advance with real (unscaled) time at the start of every frame.
// At most MaxVoices() sound voices play at once; starting another drops the
// oldest non-looping voice (or the oldest at all) instead of failing.
// One more voice, the music, streams from its file.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

using VoiceId = uint32_t;  // 0 means no voice

struct VoiceParams {
  float volume = 1;  // 0..1, clamped
  float pitch = 1;   // playback speed, clamped to [0.1, 3]; taken when the voice starts
  bool loop = false;
  bool music = false;  // play on the music stream (one at a time: a new one stops the old; pitch 1)
};

// What a voice is doing, for tools and tests.
struct VoiceInfo {
  VoiceId id = 0;
  std::string clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool music = false;
  bool paused = false;
  double timeSeconds = 0;  // position in the clip
};

class AudioDevice {
 public:
  static constexpr int kMaxVoices = 32;

  // Opens the mixer for a windowed run; false (and the null device, with a
  // warning line) when the machine has no usable audio output.
  static bool OpenMixer();
  // Closes the mixer (if open) and returns to the null device. Every voice stops.
  static void Close();
  static bool IsNull();
  static int MaxVoices() { return kMaxVoices; }

  // Starts a voice; 0 when `clip` is null.
  static VoiceId Play(std::shared_ptr<AudioClip> clip, const VoiceParams& params);
  static void Stop(VoiceId id);
  static void Pause(VoiceId id);
  static void Resume(VoiceId id);
  static void SetVolume(VoiceId id, float volume);
  // The voice exists (started, not stopped, not yet at its end).
  static bool Exists(VoiceId id);
  // Exists and is not paused.
  static bool IsPlaying(VoiceId id);
  static bool IsPaused(VoiceId id);
  // Seconds into the clip, 0 for a voice that does not exist.
  static double TimeSeconds(VoiceId id);
  // The voice currently on the music stream, or 0.
  static VoiceId MusicVoice();
  // Every voice, oldest first.
  static std::vector<VoiceInfo> Voices();
  // Voices started since start-up (tests count one-shots with it).
  static long VoicesStarted();

  // Moves every playing voice on by `realSeconds`; voices that reach the end
  // of a non-looping clip end. The main loop calls it at the start of each
  // frame; tests call it directly.
  static void Advance(double realSeconds);
  // Stops everything and returns to the null device (tests).
  static void Reset();
};

}  // namespace engine
