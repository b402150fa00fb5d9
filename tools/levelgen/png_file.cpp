/*
 * Encodes pictures to PNG in memory and writes byte buffers to disk. Keeping the two apart lets
 * WriteFileIfChanged compare the finished bytes with the file before touching it.
 */
#include "tools/levelgen/png_file.h"

#include <fstream>
#include <iterator>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace levelgen {

std::vector<std::uint8_t> EncodePng(const game::Picture& picture) {
  std::vector<std::uint8_t> bytes;
  // An empty picture yields no bytes at all.
  if (picture.Empty()) return bytes;
  // The picture keeps its bottom row first; PNG wants the top row first.
  stbi_flip_vertically_on_write(1);
  // This and the flip flag are globals of stb, so they are set before each encode.
  stbi_write_png_compression_level = 9;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        // stb may call this several times for one image, so each chunk is appended.
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        auto* begin = static_cast<std::uint8_t*>(data);
        out->insert(out->end(), begin, begin + size);
      },
      &bytes, picture.Width(), picture.Height(), 4, picture.Pixels().data(), picture.Width() * 4);
  return bytes;
}

bool WriteFileIfChanged(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes,
                        std::string* error) {
  {
    // The inner scope closes the reader before the same file is opened for writing.
    std::ifstream in(file, std::ios::binary);
    if (in) {
      std::vector<std::uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (old == bytes) return true;
    }
  }
  std::error_code ec;
  // The error code is ignored because a missing folder makes the write below fail anyway.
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
