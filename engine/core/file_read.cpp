#include "engine/core/file_read.h"

#include <fstream>

namespace engine {

std::optional<std::string> ReadFileUpTo(const std::filesystem::path& file, std::size_t maxBytes, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::string text;
  char chunk[64 * 1024];
  // Read in chunks so that a file without an end stops at the limit.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (text.size() > maxBytes) {
      error = file.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
      return std::nullopt;
    }
  }
  if (in.bad()) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  return text;
}

}  // namespace engine
