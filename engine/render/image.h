#pragma once
// A plain RGBA8 picture in memory. Row 0 is the bottom row, as texture
// coordinates count it (v = 0 at the bottom); PNG files store the top row
// first, so loading and saving flip.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/color.h"

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Color32> pixels;  // width * height, row by row from the bottom

  Image() = default;
  Image(int w, int h, Color32 fill = {0, 0, 0, 0});

  bool Empty() const { return width <= 0 || height <= 0; }
  Color32 At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
  Color32& At(int x, int y) { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
  void FlipVertically();

  // Decodes a PNG (or any format stb_image reads); nothing and an error line on failure.
  static std::optional<Image> LoadFile(const std::filesystem::path& path);
  static std::optional<Image> LoadMemory(const void* bytes, size_t size, const std::string& what = "image");
  // Writes a PNG; false and an error line on failure.
  bool SavePng(const std::filesystem::path& path) const;
};

}  // namespace engine
