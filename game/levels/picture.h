#pragma once
// A level picture as plain pixels: what the wall, its mask texture and the
// catalogue's authoring operations read. Rows run bottom-up (row 0 is the
// bottom row), which is how grid positions count them and how a GL texture is
// uploaded, so the pixel buffer can go to a texture as it is.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace game {

struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Color32&, const Color32&) = default;
};

class Picture {
 public:
  Picture() = default;
  // A fully transparent picture of the given size (pixels).
  Picture(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }

  // Pixel at column x (from the left) and row y (from the bottom).
  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 color);
  // A brick pixel: alpha exactly 1.0 (255).
  bool IsOpaque(int x, int y) const { return GetPixel(x, y).a == 255; }

  // RGBA8, width * height * 4 bytes, rows bottom-up.
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

  // Grid positions (column, row) of the opaque pixels, scanned column by
  // column: x from 0 to width - 1, within each column y from 0 to height - 1.
  std::vector<glm::vec2> OpaquePositions() const;
  int OpaqueCount() const;

  // Decodes PNG or JPEG bytes; nothing, with the
  // reason in `error`, when they are not a readable image.
  static std::optional<Picture> Decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
  static std::optional<Picture> Load(const std::filesystem::path& file, std::string* error = nullptr);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
};

// The picture as PNG bytes (top row first, as PNG stores it). The encoder is
// deterministic: the same picture always gives the same bytes.
std::vector<std::uint8_t> EncodePng(const Picture& picture);

}  // namespace game
