/*
 * Writes a mono float buffer as a 44-byte RIFF header followed by 16-bit samples. Put sends every
 * number low byte first, so the host's own byte order has no effect on the result.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace synth {
namespace {

void Put(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

bool WriteWav(const std::filesystem::path& file, const Mono& samples) {
  std::ofstream out(file, std::ios::binary);
  if (!out) return false;
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size omits its own first 8 bytes: 36 remaining header bytes plus the samples.
  Put(out, 36 + data, 4);
  out.write("WAVEfmt ", 8);
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, 1, 2);  // mono
  Put(out, kRate, 4);
  Put(out, kRate * 2, 4);
  Put(out, 2, 2);
  Put(out, 16, 2);
  out.write("data", 4);
  Put(out, data, 4);
  for (float v : samples) {
    long s = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    Put(out, static_cast<uint32_t>(static_cast<int16_t>(s)) & 0xffff, 2);
  }
  return static_cast<bool>(out);
}

}  // namespace synth
