#pragma once
// Level pictures as PNG files.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/levels/picture.h"

namespace levelgen {

// The picture as PNG bytes (top row first, as PNG stores it). The encoder is
// deterministic: the same picture always gives the same bytes.
std::vector<std::uint8_t> EncodePng(const game::Picture& picture);

// Writes the bytes unless the file already holds exactly them (so unchanged
// pictures keep their timestamps); false with the reason on failure.
bool WriteFileIfChanged(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes,
                        std::string* error);

}  // namespace levelgen
