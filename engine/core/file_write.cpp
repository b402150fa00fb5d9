/*
 * Puts new contents in place by filling a ".tmp" sibling first and renaming it over the target
 * once the stream reports success.
 */
#include "engine/core/file_write.h"

#include <fstream>
#include <system_error>

namespace engine {

std::string ReplaceFile(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::path temp = file;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Buffered bytes are pushed out before the check, so a write that fails late still shows in
    // the stream state.
    out.flush();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return "cannot write " + temp.string();
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return "cannot replace " + file.string() + ": " + ec.message();
  }
  return {};
}

}  // namespace engine
