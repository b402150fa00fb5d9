#pragma once
// Writes small WAV files for the audio tests.

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace engine::testing_wav {

inline void WriteLe(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A 16-bit PCM WAV of `frames` silent frames, with an extra chunk before the
// data as some editors write.
inline void WriteWav(const std::filesystem::path& file, int frames, int channels, int frequency) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  uint32_t data = static_cast<uint32_t>(frames * channels * 2);
  out.write("RIFF", 4);
  WriteLe(out, 4 + 8 + 16 + 8 + 4 + 8 + data, 4);
  out.write("WAVEfmt ", 8);
  WriteLe(out, 16, 4);
  WriteLe(out, 1, 2);
  WriteLe(out, channels, 2);
  WriteLe(out, frequency, 4);
  WriteLe(out, frequency * channels * 2, 4);
  WriteLe(out, channels * 2, 2);
  WriteLe(out, 16, 2);
  out.write("LIST", 4);
  WriteLe(out, 4, 4);
  out.write("INFO", 4);
  out.write("data", 4);
  WriteLe(out, data, 4);
  for (uint32_t i = 0; i < data; ++i) out.put(0);
}

}  // namespace engine::testing_wav
