/*
 * Holds a level picture as RGBA bytes with the bottom row first and converts it to and from image
 * files, which keep the top row first. Load reads a file and hands its bytes to Decode, which
 * flips the rows once on the way in; EncodePng flips them back on the way out. Everything between
 * these two ends can therefore use y as the grid row without converting it.
 */
#include "game/levels/picture.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "game/pictures/image_file.h"

namespace game {

Picture::Picture(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 0) {
  if (width < 0 || height < 0) throw std::invalid_argument("picture size");
}

Color32 Picture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("pixel");
  // Four bytes per pixel, row after row: in a picture 4 wide, pixel (1, 2) starts at byte (2 * 4 +
  // 1) * 4 = 36.
  const std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Picture::SetPixel(int x, int y, Color32 color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("pixel");
  std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = color.r;
  p[1] = color.g;
  p[2] = color.b;
  p[3] = color.a;
}

std::vector<glm::vec2> Picture::OpaquePositions() const {
  std::vector<glm::vec2> positions;
  for (int x = 0; x < width_; ++x) {
    for (int y = 0; y < height_; ++y) {
      if (IsOpaque(x, y)) positions.emplace_back(static_cast<float>(x), static_cast<float>(y));
    }
  }
  return positions;
}

int Picture::OpaqueCount() const {
  int count = 0;
  // Starts at byte 3, the first alpha, and steps a whole pixel; the comparison adds 1 or 0. The
  // 255 must match IsOpaque, or the count and OpaquePositions would disagree.
  for (size_t i = 3; i < pixels_.size(); i += 4) count += pixels_[i] == 255;
  return count;
}

std::optional<Picture> Picture::Decode(std::span<const std::uint8_t> bytes, std::string* error) {
  std::optional<DecodedImage> image = DecodeImage(bytes, error);
  if (!image) return std::nullopt;
  Picture picture(image->width, image->height);
  // The file stores the top row first; the picture keeps the bottom row first.
  const size_t row_bytes = static_cast<size_t>(image->width) * 4;
  for (int y = 0; y < image->height; ++y) {
    // With height 3, file row 0 lands in picture row 2 and file row 2 in row 0.
    std::memcpy(&picture.pixels_[static_cast<size_t>(image->height - 1 - y) * row_bytes],
                image->rgba.data() + static_cast<size_t>(y) * row_bytes, row_bytes);
  }
  return picture;
}

std::optional<Picture> Picture::Load(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open the file";
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Decode(bytes, error);
}

std::vector<std::uint8_t> EncodePng(const Picture& picture) {
  std::vector<std::uint8_t> bytes;
  if (picture.Empty()) return bytes;
  // The picture keeps its bottom row first; PNG wants the top row first.
  stbi_flip_vertically_on_write(1);
  stbi_write_png_compression_level = 9;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        // Appends, so the result is right however many pieces the encoder delivers.
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        auto* begin = static_cast<std::uint8_t*>(data);
        out->insert(out->end(), begin, begin + size);
      },
      &bytes, picture.Width(), picture.Height(), 4, picture.Pixels().data(), picture.Width() * 4);
  return bytes;
}

}  // namespace game
