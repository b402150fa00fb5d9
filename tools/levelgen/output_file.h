#pragma once
// The tool's outputs (pictures, catalogue) as files on disk.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace levelgen {

// Writes the bytes unless the file already holds exactly them (so unchanged
// pictures keep their timestamps); false with the reason on failure.
bool WriteFileIfChanged(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes,
                        std::string* error);

}  // namespace levelgen
