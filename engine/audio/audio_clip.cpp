/*
 * Turns WAV files and in-memory samples into shared clips. Loading resolves the path regardless of
 * letter case, asks a cache of weak pointers for a living clip, and only then parses the file's
 * header for channels, rate and length; the samples stay on disk. Generated clips bypass the cache
 * and carry their own samples. Both kinds draw ids from one counter, and a clip's destructor
 * passes its id on so that whatever was made from it can be freed.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <fstream>
#include <map>
#include <optional>

#include "engine/audio/audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace engine {
namespace {

// Starts at 1, so no finished clip carries 0, the value id_ has before it is assigned.
std::atomic<uint64_t> g_nextId{1};
int g_diskLoads = 0;

// Alive file clips by resolved path; a clip leaves memory with its last user.
std::map<std::filesystem::path, std::weak_ptr<AudioClip>>& Cache() {
  // Weak pointers keep the cache from owning clips. An expired entry stays in the map until the
  // same file is loaded again and overwrites it.
  static std::map<std::filesystem::path, std::weak_ptr<AudioClip>> cache;
  return cache;
}

std::string Lower(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

struct WavFacts {
  int channels = 0;
  int frequencyHz = 0;
  int64_t frames = 0;
};

uint32_t ReadLe(const unsigned char* p, int bytes) {
  uint32_t v = 0;
  // Walks from the last byte down, so the bytes 44 AC 00 00 (hex) give 0xAC44 = 44100.
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// Reads the format and the data size from a RIFF/WAVE header; the samples
// themselves are read by the device that plays them.
std::optional<WavFacts> ReadWavFacts(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), 12)) return std::nullopt;
  if (std::string_view(reinterpret_cast<char*>(riff), 4) != "RIFF" ||
      std::string_view(reinterpret_cast<char*>(riff + 8), 4) != "WAVE")
    return std::nullopt;
  WavFacts facts;
  int blockAlign = 0;
  bool haveFormat = false;
  unsigned char header[8];
  while (in.read(reinterpret_cast<char*>(header), 8)) {
    std::string_view id(reinterpret_cast<char*>(header), 4);
    uint32_t size = ReadLe(header + 4, 4);
    if (id == "fmt ") {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return std::nullopt;
      facts.channels = static_cast<int>(ReadLe(fmt + 2, 2));
      facts.frequencyHz = static_cast<int>(ReadLe(fmt + 4, 4));
      blockAlign = static_cast<int>(ReadLe(fmt + 12, 2));
      haveFormat = facts.channels > 0 && facts.frequencyHz > 0 && blockAlign > 0;
      // Skips the rest of a longer format chunk plus the pad byte that RIFF puts after odd sizes:
      // size 18 skips 2 more bytes.
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (id == "data") {
      // The format must come first, since blockAlign divides below; haveFormat also guarantees it
      // is not zero.
      if (!haveFormat) return std::nullopt;
      // With 4 bytes per frame (16-bit stereo), 176400 data bytes make 44100 frames.
      facts.frames = size / blockAlign;
      return facts;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return std::nullopt;
}

}  // namespace

std::filesystem::path FindFileIgnoringCase(const std::filesystem::path& root, const std::filesystem::path& relative) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(root / relative, ec)) return root / relative;
  std::filesystem::path at = root;
  for (const auto& part : relative) {
    // An exact name wins over a case-insensitive match, and the folder is listed only when there
    // is none.
    if (std::filesystem::exists(at / part, ec)) {
      at /= part;
      continue;
    }
    std::string wanted = Lower(part.string());
    std::optional<std::filesystem::path> match;
    // Stepped with the error code: a range-for's step throws on a folder it cannot read on.
    for (std::filesystem::directory_iterator it(at, ec), end; !ec && it != end; it.increment(ec)) {
      if (Lower(it->path().filename().string()) == wanted) {
        match = it->path();
        break;
      }
    }
    if (!match) return {};
    at = *match;
  }
  return std::filesystem::is_regular_file(at, ec) ? at : std::filesystem::path();
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
  const auto& root = Resources::AssetRoot();
  std::filesystem::path relative(path);
  std::filesystem::path file = FindFileIgnoringCase(root, std::filesystem::path(std::string(path) + ".wav"));
  // The extension is tried first, so "a.wav" looks for "a.wav.wav" before the path as given.
  if (file.empty()) file = FindFileIgnoringCase(root, relative);
  if (file.empty()) {
    Log::Error("audio: no sound file for " + (root / relative).string());
    return nullptr;
  }
  if (auto alive = Cache()[file].lock()) return alive;

  // Counted before parsing, so a file that turns out unreadable counts too.
  ++g_diskLoads;
  auto facts = ReadWavFacts(file);
  if (!facts) {
    Log::Error("audio: " + file.string() + " is not a readable WAV file");
    return nullptr;
  }
  // The constructor is private, so std::make_shared could not call it.
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = file.stem().string();
  clip->file_ = file;
  clip->channels_ = facts->channels;
  clip->frequencyHz_ = facts->frequencyHz;
  clip->frames_ = facts->frames;
  clip->id_ = g_nextId++;
  Cache()[file] = clip;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequencyHz) {
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->channels_ = std::max(1, channels);
  clip->frequencyHz_ = std::max(1, frequencyHz);
  // Must run before the samples are moved away. The clamp above rules out division by zero; 5
  // stereo samples count as 2 frames.
  clip->frames_ = static_cast<int64_t>(samples.size()) / clip->channels_;
  clip->samples_ = std::move(samples);
  clip->id_ = g_nextId++;
  return clip;
}

int AudioClip::DiskLoads() { return g_diskLoads; }

AudioClip::~AudioClip() { detail::ForgetClip(id_); }

}  // namespace engine
