#pragma once
// 16-bit PCM WAV output.

#include <filesystem>

#include "dsp.h"

namespace synth {

// Writes mono samples in [-1, 1]; false when the file cannot be written.
bool WriteWav(const std::filesystem::path& file, const Mono& samples);

}  // namespace synth
