#pragma once
// PNG and JPEG files as bytes: what kind a file is, its size from the header
// alone (so a huge picture is refused before any pixel is decoded), whether
// the file is complete, and the decoded pixels.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace game {

enum class ImageFormat { Unknown, Png, Jpeg };

// The format by the file's signature (its first bytes), whatever its name.
ImageFormat SniffImageFormat(std::span<const std::uint8_t> bytes);

struct ImageHeader {
  int width = 0;
  int height = 0;
};

// Width and height from the header; nothing when the header can't be read.
std::optional<ImageHeader> ReadImageHeader(std::span<const std::uint8_t> bytes);

// Whether the file carries its end marker (PNG's IEND chunk, JPEG's end of
// image after the last scan): a file cut short in a download or a copy lacks it.
bool HasImageEnd(std::span<const std::uint8_t> bytes, ImageFormat format);

struct DecodedImage {
  int width = 0;
  int height = 0;
  // RGBA8, straight alpha, rows top-down as the file stores them.
  std::vector<std::uint8_t> rgba;
};

// The most pixels DecodeImage decodes (256 MB as RGBA8): a small file can
// name a huge picture, and the decoder would allocate it all before reading it.
inline constexpr std::int64_t kMaxDecodedPixels = 64'000'000;

// Decodes PNG or JPEG bytes; nothing, with the decoder's reason in `error`
// (a header naming more than kMaxDecodedPixels is refused before decoding).
std::optional<DecodedImage> DecodeImage(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

}  // namespace game
