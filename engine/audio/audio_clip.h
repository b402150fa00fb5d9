#pragma once
// A sound: PCM samples from a WAV file under the assets folder, or made in
// memory. Clips loaded from files are shared: loading the same path again
// while the first clip is alive returns it without touching the disk.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // The clip at `path` under the assets folder ("sounds/sfx/sfx_win"). The
  // ".wav" extension may be left out and letter case need not match the files.
  // Null, with an error line, when the file is missing or not a WAV file.
  static std::shared_ptr<AudioClip> Load(std::string_view path);
  // A clip made from interleaved samples in [-1, 1] (generated sounds, tests).
  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels,
                                           int frequencyHz);
  // Files read from disk since start-up (the cache answers the rest).
  static int DiskLoads();

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // The file name without its extension, or the name given to Create.
  const std::string& Name() const { return name_; }
  // The file, empty for a clip made in memory.
  const std::filesystem::path& File() const { return file_; }
  int Channels() const { return channels_; }
  int FrequencyHz() const { return frequencyHz_; }
  // Sample frames (one sample per channel each).
  int64_t Frames() const { return frames_; }
  double LengthSeconds() const { return frequencyHz_ > 0 ? static_cast<double>(frames_) / frequencyHz_ : 0.0; }
  // Interleaved samples of a clip made in memory; empty for a file clip.
  const std::vector<float>& Samples() const { return samples_; }
  // Unique for the life of the process; the audio device keys its buffers by it.
  uint64_t Id() const { return id_; }

 private:
  AudioClip() = default;

  std::string name_;
  std::filesystem::path file_;
  int channels_ = 1;
  int frequencyHz_ = 0;
  int64_t frames_ = 0;
  std::vector<float> samples_;
  uint64_t id_ = 0;
};

// Finds a file under `root` by a relative path whose letter case may differ
// from the names on disk. Empty when nothing matches.
std::filesystem::path FindFileIgnoringCase(const std::filesystem::path& root, const std::filesystem::path& relative);

}  // namespace engine
