/*
 * Converts between encoded picture bytes and bottom-up RGBA8 pixels through the stb libraries.
 * Loading from a path reads the whole file and passes it to the memory decoder, so both routes
 * share one conversion. The rows are flipped once on the way in and, on a copy, once on the way
 * out.
 */
#include "engine/render/image.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/log.h"

namespace engine {

// Negative sizes become 0. The pixel count uses the clamped members, so width and height must stay
// declared before pixels.
Image::Image(int w, int h, Color32 fill)
    : width(std::max(0, w)), height(std::max(0, h)), pixels(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}

void Image::FlipVertically() {
  // Stopping at half the height keeps pairs from being swapped back: with 5 rows, 0 and 4 then 1
  // and 3 trade places, and row 2 stays.
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(pixels.begin() + static_cast<ptrdiff_t>(y) * width,
                     pixels.begin() + static_cast<ptrdiff_t>(y + 1) * width,
                     pixels.begin() + static_cast<ptrdiff_t>(height - 1 - y) * width);
}

std::optional<Image> Image::LoadMemory(const void* bytes, size_t size, const std::string& what) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb return RGBA whatever the source holds, which the copy into Color32 below
  // relies on.
  stbi_uc* data = stbi_load_from_memory(static_cast<const stbi_uc*>(bytes), static_cast<int>(size), &w, &h,
                                        &channels, 4);
  if (!data) {
    Log::Error("render: cannot decode " + what + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
    return std::nullopt;
  }
  Image image(w, h);
  std::copy_n(reinterpret_cast<const Color32*>(data), image.pixels.size(), image.pixels.begin());
  stbi_image_free(data);
  image.FlipVertically();
  return image;
}

std::optional<Image> Image::LoadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("render: cannot read image " + path.string());
    return std::nullopt;
  }
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return LoadMemory(bytes.data(), bytes.size(), path.string());
}

bool Image::SavePng(const std::filesystem::path& path) const {
  if (Empty()) {
    Log::Error("render: no picture to write to " + path.string());
    return false;
  }
  Image top = *this;
  top.FlipVertically();
  if (!stbi_write_png(path.string().c_str(), width, height, 4, top.pixels.data(), width * 4)) {
    Log::Error("render: cannot write " + path.string());
    return false;
  }
  return true;
}

}  // namespace engine
