#pragma once
// Whole-file reads of files that come from outside the program (command-line
// files, the data folder), bounded: a huge file, or a device that never ends
// such as /dev/zero, is refused instead of filling memory.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The bytes of `file` when it holds at most `maxBytes`; otherwise nothing,
// with "cannot read <file>" or "<file> is larger than <maxBytes> bytes" in
// `error` (for the caller's log line).
std::optional<std::string> ReadFileUpTo(const std::filesystem::path& file, std::size_t maxBytes, std::string& error);

}  // namespace engine
