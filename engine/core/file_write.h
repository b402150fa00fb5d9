#pragma once
// Whole-file writes that never leave a half-written file behind.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes bytes to a file beside `file` and renames it over `file`, so a crash
// or a full disk mid-write leaves the old file whole. Returns an empty string
// on success, else what went wrong (for the caller's log line).
std::string ReplaceFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace engine
