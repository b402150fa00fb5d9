// The SDL_mixer output: sound voices on mixer channels, the music voice on the
// mixer's music stream. Everything runs on the main thread.

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace engine::detail {
namespace {

// A chunk and, when the chunk does not own it, the buffer it plays from.
struct OwnedChunk {
  Mix_Chunk* chunk = nullptr;
  // The chunk points into this storage, so the vector must not grow or be replaced while the chunk
  // exists.
  std::vector<Uint8> buffer;
};

// What the output has made from one clip, each part built when first needed and kept for later
// plays until the clip is forgotten.
struct ClipData {
  OwnedChunk base;
  std::map<int, OwnedChunk> pitched;  // by pitch in hundredths
  Mix_Music* music = nullptr;
};

// The chunk goes first: freeing it stops the channels that read the buffer, and only then may the
// buffer be cleared.
void Free(OwnedChunk& c) {
  if (c.chunk) Mix_FreeChunk(c.chunk);  // halts the channels still playing it
  c.chunk = nullptr;
  c.buffer.clear();
}

// Turns voice ids into mixer channels or the music stream. channelVoice_ and voiceChannel_ mirror
// each other and must change together. A voice that could not start has no mapping, so later calls
// for it do nothing.
class MixerBackend : public AudioBackend {
 public:
  MixerBackend(int frequencyHz, Uint16 format, int channels, int mixChannels)
      : frequencyHz_(frequencyHz), format_(format), channels_(channels), channelVoice_(mixChannels, 0) {}

  // Playback stops first, then the clips are freed while the mixer is still open, and last the
  // audio subsystem that OpenMixerBackend started is shut down.
  ~MixerBackend() override {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [id, data] : clips_) FreeClip(data);
    clips_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void Start(const VoiceStart& voice) override {
    ClipData& data = clips_[voice.clip->Id()];
    // Music made in memory has no file to stream, so it falls through and plays on a channel like
    // any sound.
    if (voice.music && !voice.clip->File().empty()) {
      StartMusic(voice, data);
      return;
    }
    Mix_Chunk* chunk = ChunkFor(*voice.clip, data, voice.pitch);
    if (!chunk) return;
    int channel = Mix_PlayChannel(-1, chunk, voice.loop ? -1 : 0);
    if (channel < 0) {
      // Every channel is still finishing a tail; cut the oldest.
      if (!voiceChannel_.empty()) Mix_HaltChannel(voiceChannel_.begin()->second);
      channel = Mix_PlayChannel(-1, chunk, voice.loop ? -1 : 0);
    }
    // Also keeps the index into channelVoice_ within range.
    if (channel < 0 || channel >= static_cast<int>(channelVoice_.size())) {
      Log::Warning(std::string("audio: cannot play ") + voice.clip->Name() + ": " + Mix_GetError());
      return;
    }
    // The mixer may hand out a channel whose sound has finished while its voice is still mapped.
    // Without this erase, stopping the old voice would halt the new sound.
    if (uint32_t previous = channelVoice_[channel]) voiceChannel_.erase(previous);
    channelVoice_[channel] = voice.id;
    voiceChannel_[voice.id] = channel;
    // A channel keeps the volume of its previous sound, so it is set on each start.
    Mix_Volume(channel, ToMixVolume(voice.volume));
  }

  void Stop(uint32_t id) override {
    if (id == musicVoice_) {
      Mix_HaltMusic();
      musicVoice_ = 0;
      return;
    }
    if (int ch = ChannelOf(id); ch >= 0) {
      Mix_HaltChannel(ch);
      Unmap(id);
    }
  }

  void Pause(uint32_t id) override {
    if (id == musicVoice_) Mix_PauseMusic();
    else if (int ch = ChannelOf(id); ch >= 0) Mix_Pause(ch);
  }

  void Resume(uint32_t id) override {
    if (id == musicVoice_) Mix_ResumeMusic();
    else if (int ch = ChannelOf(id); ch >= 0) Mix_Resume(ch);
  }

  void SetVolume(uint32_t id, float volume) override {
    if (id == musicVoice_) Mix_VolumeMusic(ToMixVolume(volume));
    else if (int ch = ChannelOf(id); ch >= 0) Mix_Volume(ch, ToMixVolume(volume));
  }

  // Drops the mapping without halting anything; the mixer can reuse the channel once its sound is
  // over.
  void Ended(uint32_t id) override {
    if (id == musicVoice_) musicVoice_ = 0;
    else Unmap(id);
  }

  void ForgetClip(uint64_t clipId) override {
    auto it = clips_.find(clipId);
    if (it == clips_.end()) return;
    // Halts the stream only when it plays this clip's music, so forgetting another clip leaves it
    // running.
    if (it->second.music && Mix_PlayingMusic() && playingMusic_ == it->second.music) {
      Mix_HaltMusic();
      musicVoice_ = 0;
    }
    FreeClip(it->second);
    clips_.erase(it);
  }

 private:
  static int ToMixVolume(float volume) {
    // MIX_MAX_VOLUME is 128, so 0.5 becomes 64.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  }

  int ChannelOf(uint32_t id) const {
    auto it = voiceChannel_.find(id);
    return it == voiceChannel_.end() ? -1 : it->second;
  }

  void Unmap(uint32_t id) {
    auto it = voiceChannel_.find(id);
    if (it == voiceChannel_.end()) return;
    if (channelVoice_[it->second] == id) channelVoice_[it->second] = 0;
    voiceChannel_.erase(it);
  }

  void FreeClip(ClipData& data) {
    for (auto& [key, c] : data.pitched) Free(c);
    data.pitched.clear();
    Free(data.base);
    if (data.music) {
      // Cleared so that a later stream allocated at the same address is not mistaken for this one.
      if (playingMusic_ == data.music) playingMusic_ = nullptr;
      Mix_FreeMusic(data.music);
      data.music = nullptr;
    }
  }

  void StartMusic(const VoiceStart& voice, ClipData& data) {
    if (!data.music) data.music = Mix_LoadMUS(voice.clip->File().string().c_str());
    if (!data.music) {
      Log::Warning("audio: cannot stream " + voice.clip->File().string() + ": " + Mix_GetError());
      return;
    }
    // Set before playback so the stream does not begin at the previous music's level.
    Mix_VolumeMusic(ToMixVolume(voice.volume));
    // The counts differ from those of channels: here 1 plays once, while Mix_PlayChannel takes 0
    // for that.
    if (Mix_PlayMusic(data.music, voice.loop ? -1 : 1) != 0) {
      Log::Warning("audio: cannot play music " + voice.clip->Name() + ": " + Mix_GetError());
      return;
    }
    playingMusic_ = data.music;
    musicVoice_ = voice.id;
  }

  Mix_Chunk* ChunkFor(const AudioClip& clip, ClipData& data, float pitch) {
    if (!data.base.chunk && !LoadBase(clip, data.base)) return nullptr;
    // Rounding limits the number of copies: 1.004 gives key 100 and uses the base chunk. The
    // device clamps pitch to 0.1..3, so keys run from 10 to 300.
    int key = static_cast<int>(std::lround(pitch * 100));
    // Resample works on signed 16-bit samples only, so with another device format the base chunk
    // is used as it is.
    if (key == 100 || format_ != AUDIO_S16SYS) return data.base.chunk;
    OwnedChunk& pitched = data.pitched[key];
    // Built from the rounded key and not the exact pitch, so the copy suits each pitch that shares
    // it.
    if (!pitched.chunk) Resample(*data.base.chunk, key / 100.0, pitched);
    return pitched.chunk;
  }

  bool LoadBase(const AudioClip& clip, OwnedChunk& out) {
    if (!clip.File().empty()) {
      // The mixer converts the file to the device format while loading, so both branches leave a
      // base chunk that Resample can read.
      out.chunk = Mix_LoadWAV(clip.File().string().c_str());
      if (!out.chunk) Log::Warning("audio: cannot decode " + clip.File().string() + ": " + Mix_GetError());
      return out.chunk != nullptr;
    }
    // A clip made in memory: convert its float samples to the device format.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip.Channels()), clip.FrequencyHz(), format_,
                          static_cast<Uint8>(channels_), frequencyHz_) < 0) {
      Log::Warning(std::string("audio: cannot convert ") + clip.Name() + ": " + SDL_GetError());
      return false;
    }
    const auto& samples = clip.Samples();
    cvt.len = static_cast<int>(samples.size() * sizeof(float));
    // SDL converts in place and needs len * len_mult bytes to work in. The extra byte keeps the
    // buffer non-empty for a clip without samples.
    out.buffer.assign(static_cast<size_t>(cvt.len) * cvt.len_mult + 1, 0);
    std::memcpy(out.buffer.data(), samples.data(), static_cast<size_t>(cvt.len));
    cvt.buf = out.buffer.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
      Log::Warning(std::string("audio: cannot convert ") + clip.Name() + ": " + SDL_GetError());
      out.buffer.clear();
      return false;
    }
    // Cuts the work space down to the real result and must come before the chunk takes the
    // pointer. len_cvt is used only when a conversion ran.
    out.buffer.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    out.chunk = Mix_QuickLoad_RAW(out.buffer.data(), static_cast<Uint32>(out.buffer.size()));
    return out.chunk != nullptr;
  }

  // Plays `pitch` times faster by linear interpolation of the 16-bit frames.
  void Resample(const Mix_Chunk& base, double pitch, OwnedChunk& out) {
    const auto* in = reinterpret_cast<const Sint16*>(base.abuf);
    const size_t frames = base.alen / (sizeof(Sint16) * channels_);
    // At pitch 2, 1000 frames become 500; the minimum of 1 avoids an empty chunk.
    const size_t outFrames = std::max<size_t>(1, static_cast<size_t>(frames / pitch));
    out.buffer.assign(outFrames * channels_ * sizeof(Sint16), 0);
    auto* dst = reinterpret_cast<Sint16*>(out.buffer.data());
    for (size_t i = 0; i < outFrames && frames > 0; ++i) {
      double at = i * pitch;
      // At pitch 1.5, output frame 3 reads position 4.5: halfway between frames 4 and 5. Both
      // indices stop at the last frame, so nothing is read past the end.
      size_t i0 = std::min(static_cast<size_t>(at), frames - 1);
      size_t i1 = std::min(i0 + 1, frames - 1);
      double t = at - static_cast<double>(i0);
      for (int c = 0; c < channels_; ++c) {
        double v = in[i0 * channels_ + c] * (1 - t) + in[i1 * channels_ + c] * t;
        dst[i * channels_ + c] = static_cast<Sint16>(std::lround(v));
      }
    }
    out.chunk = Mix_QuickLoad_RAW(out.buffer.data(), static_cast<Uint32>(out.buffer.size()));
  }

  int frequencyHz_;
  Uint16 format_;
  int channels_;
  std::vector<uint32_t> channelVoice_;      // voice on each mixer channel, 0 = none
  std::map<uint32_t, int> voiceChannel_;    // by voice id, so the first is the oldest
  // Keyed by clip id because ids are not reused, while a new clip could get a freed clip's
  // address.
  std::map<uint64_t, ClipData> clips_;
  // Stays set after Ended clears musicVoice_, so ForgetClip can still tell whose stream is
  // sounding.
  Mix_Music* playingMusic_ = nullptr;
  uint32_t musicVoice_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenMixerBackend(int channels) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("audio: no audio output (") + SDL_GetError() + "); playing silently");
    return nullptr;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(std::string("audio: cannot open the mixer (") + Mix_GetError() + "); playing silently");
    // Undoes the successful init above, since no backend will exist to do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0;
  Uint16 format = 0;
  int outChannels = 0;
  // The device may differ from what was requested, so conversion and resampling use the values
  // reported here.
  Mix_QuerySpec(&frequency, &format, &outChannels);
  int allocated = Mix_AllocateChannels(channels);
  Log::Debug("audio: mixer open at " + std::to_string(frequency) + " Hz, " + std::to_string(outChannels) +
             " channels, " + std::to_string(allocated) + " voices");
  return std::make_unique<MixerBackend>(frequency, format, outChannels, allocated);
}

}  // namespace engine::detail
