/*
 * Keeps the table of voices and passes each change on to the sound output when one is open. Play
 * adds a voice; it leaves through Stop, through Advance at its end, when room is needed, or when
 * the device closes. Positions are computed here from frame time and clip length and never asked
 * of the output, so the table works the same without one. The first Play or OpenMixer registers
 * the frame hook that drives Advance.
 */
#include "engine/audio/audio_device.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Mixer channels beyond the voice limit: the output starts a sound a few
// milliseconds after the table does, so a channel may still be finishing the
// tail of a voice the table already counts as ended.
constexpr int kSpareChannels = 8;

// A table entry. Its shared pointer keeps the clip alive while the voice exists, which the raw
// clip pointer given to the output relies on.
struct Voice {
  VoiceId id = 0;
  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool music = false;
  bool paused = false;
  double time = 0;
};

struct DeviceState {
  std::unique_ptr<detail::AudioBackend> backend;  // null: the null device
  std::vector<Voice> voices;                      // oldest first
  VoiceId nextId = 1;
  long started = 0;
  int hook = 0;
};

// Never destroyed: clips held by other statics may still be released at exit.
DeviceState& S() {
  static DeviceState* state = new DeviceState();
  return *state;
}

void EnsureFrameHook() {
  // A nonzero hook means it is already registered. Close and Reset leave it in place, so a second
  // hook never makes voices advance twice per frame.
  if (S().hook) return;
  S().hook = MainLoop::AddHook(LoopPhase::FrameStart, [] { AudioDevice::Advance(Time::UnscaledDeltaTime()); });
}

// The pointer refers into the voices vector, so it must not be kept across a call that adds or
// removes voices.
Voice* Find(VoiceId id) {
  if (id == 0) return nullptr;
  for (Voice& v : S().voices)
    if (v.id == id) return &v;
  return nullptr;
}

void Remove(VoiceId id, bool ended) {
  auto& voices = S().voices;
  auto it = std::find_if(voices.begin(), voices.end(), [id](const Voice& v) { return v.id == id; });
  if (it == voices.end()) return;
  if (S().backend) {
    if (ended) S().backend->Ended(id);
    else S().backend->Stop(id);
  }
  // Erased after the output was told: this may release the last reference to the clip, whose
  // destructor calls back into ForgetClip.
  voices.erase(it);
}

// Makes room for one more sound voice by dropping the oldest one-shot (or,
// with only loops playing, the oldest loop).
void MakeRoom() {
  auto& voices = S().voices;
  int sounds = static_cast<int>(std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return !v.music; }));
  if (sounds < AudioDevice::kMaxVoices) return;
  // New voices go to the back of the table, so the first match is the oldest.
  auto victim = std::find_if(voices.begin(), voices.end(), [](const Voice& v) { return !v.music && !v.loop; });
  if (victim == voices.end())
    victim = std::find_if(voices.begin(), voices.end(), [](const Voice& v) { return !v.music; });
  Log::Debug("audio: all voices busy; dropped the oldest (" + victim->clip->Name() + ")");
  Remove(victim->id, false);
}

}  // namespace

namespace detail {
void ForgetClip(uint64_t clipId) {
  if (S().backend) S().backend->ForgetClip(clipId);
}
}  // namespace detail

bool AudioDevice::OpenMixer() {
  if (S().backend) return true;
  // Drops voices started on the null device, since the new output was never told to start them.
  Close();
  S().backend = detail::OpenMixerBackend(kMaxVoices + kSpareChannels);
  EnsureFrameHook();
  return S().backend != nullptr;
}

void AudioDevice::Close() {
  for (Voice& v : S().voices)
    if (S().backend) S().backend->Stop(v.id);
  // Cleared while the output is still open, so clips released here can still have their output
  // data freed through ForgetClip.
  S().voices.clear();
  S().backend.reset();
}

bool AudioDevice::IsNull() { return S().backend == nullptr; }

VoiceId AudioDevice::Play(std::shared_ptr<AudioClip> clip, const VoiceParams& params) {
  if (!clip) return 0;
  EnsureFrameHook();
  if (params.music) {
    if (VoiceId old = MusicVoice()) Remove(old, false);
  } else {
    MakeRoom();
  }
  Voice voice;
  voice.id = S().nextId++;
  // After 4294967295 the counter wraps to 0, which means no voice, so that value is skipped.
  if (S().nextId == 0) S().nextId = 1;
  voice.clip = std::move(clip);
  voice.volume = std::clamp(params.volume, 0.0f, 1.0f);
  voice.pitch = std::clamp(params.pitch, 0.1f, 3.0f);
  // std::clamp returns NaN unchanged because its comparisons are false, so NaN is replaced
  // afterwards: silence for volume, recorded speed for pitch.
  if (std::isnan(params.volume)) voice.volume = 0;
  // The stream plays as recorded, so the table times it that way too.
  if (std::isnan(params.pitch) || params.music) voice.pitch = 1;
  voice.loop = params.loop;
  voice.music = params.music;
  S().voices.push_back(voice);
  ++S().started;
  if (S().backend) {
    detail::VoiceStart start;
    start.id = voice.id;
    start.clip = voice.clip.get();
    start.volume = voice.volume;
    start.pitch = voice.pitch;
    start.loop = voice.loop;
    start.music = voice.music;
    S().backend->Start(start);
  }
  return voice.id;
}

void AudioDevice::Stop(VoiceId id) { Remove(id, false); }

void AudioDevice::Pause(VoiceId id) {
  Voice* v = Find(id);
  if (!v || v->paused) return;
  v->paused = true;
  if (S().backend) S().backend->Pause(id);
}

void AudioDevice::Resume(VoiceId id) {
  Voice* v = Find(id);
  if (!v || !v->paused) return;
  v->paused = false;
  if (S().backend) S().backend->Resume(id);
}

void AudioDevice::SetVolume(VoiceId id, float volume) {
  Voice* v = Find(id);
  if (!v) return;
  v->volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  if (S().backend) S().backend->SetVolume(id, v->volume);
}

bool AudioDevice::Exists(VoiceId id) { return Find(id) != nullptr; }

bool AudioDevice::IsPlaying(VoiceId id) {
  Voice* v = Find(id);
  return v && !v->paused;
}

bool AudioDevice::IsPaused(VoiceId id) {
  Voice* v = Find(id);
  return v && v->paused;
}

double AudioDevice::TimeSeconds(VoiceId id) {
  Voice* v = Find(id);
  return v ? v->time : 0.0;
}

VoiceId AudioDevice::MusicVoice() {
  for (const Voice& v : S().voices)
    if (v.music) return v.id;
  return 0;
}

std::vector<VoiceInfo> AudioDevice::Voices() {
  std::vector<VoiceInfo> out;
  for (const Voice& v : S().voices)
    out.push_back({v.id, v.clip->Name(), v.volume, v.pitch, v.loop, v.music, v.paused, v.time});
  return out;
}

long AudioDevice::VoicesStarted() { return S().started; }

void AudioDevice::Advance(double realSeconds) {
  if (realSeconds <= 0) return;
  // Ids are collected first because Remove erases from the vector this loop walks.
  std::vector<VoiceId> ended;
  for (Voice& v : S().voices) {
    if (v.paused) continue;
    double length = v.clip->LengthSeconds();
    // Position is in clip seconds: half a real second at pitch 2 moves it by 1.
    v.time += realSeconds * v.pitch;
    if (v.time < length) continue;
    // Keeps the overshoot: a 2-second loop that reaches 2.4 goes on at 0.4, and a step longer than
    // the clip also lands inside it. A clip of zero length ends even when looping.
    if (v.loop && length > 0) v.time = std::fmod(v.time, length);
    else ended.push_back(v.id);
  }
  for (VoiceId id : ended) Remove(id, true);
}

void AudioDevice::Reset() {
  Close();
  // The id counter goes on counting, so an id kept from before the reset does not match the next
  // voices.
  S().started = 0;
}

}  // namespace engine
