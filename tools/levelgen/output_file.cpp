/*
 * Writes bytes to a file, first reading what is there and leaving it untouched when it is the
 * same.
 */
#include "tools/levelgen/output_file.h"

#include <fstream>
#include <iterator>

namespace levelgen {

bool WriteFileIfChanged(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes,
                        std::string* error) {
  {
    std::ifstream in(file, std::ios::binary);
    if (in) {
      std::vector<std::uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (old == bytes) return true;
    }
  }
  // Passing ec keeps a filesystem error from throwing; if the folder is still missing, opening the
  // file below fails and is reported.
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    *error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace levelgen
