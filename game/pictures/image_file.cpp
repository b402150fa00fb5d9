#include "game/pictures/image_file.h"

#include <algorithm>
#include <climits>
#include <cstring>

// Static, so the decoder stays private to this file whatever other layers
// build of stb_image.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace game {
namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool FitsDecoder(std::span<const std::uint8_t> bytes) { return !bytes.empty() && bytes.size() <= INT_MAX; }

}  // namespace

ImageFormat SniffImageFormat(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSignature, 8) == 0) return ImageFormat::Png;
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return ImageFormat::Jpeg;
  return ImageFormat::Unknown;
}

// Read here rather than by the decoder's own probe, which refuses the very
// sizes a caller wants to name in its message.
std::optional<ImageHeader> ReadImageHeader(std::span<const std::uint8_t> bytes) {
  auto be16 = [&](size_t at) { return static_cast<std::uint32_t>(bytes[at] << 8 | bytes[at + 1]); };
  auto be32 = [&](size_t at) { return be16(at) << 16 | be16(at + 2); };
  auto header = [](std::uint32_t w, std::uint32_t h) -> std::optional<ImageHeader> {
    if (w == 0 || h == 0 || w > INT_MAX || h > INT_MAX) return std::nullopt;
    return ImageHeader{static_cast<int>(w), static_cast<int>(h)};
  };
  switch (SniffImageFormat(bytes)) {
    case ImageFormat::Png:
      // The first chunk is IHDR: width and height, big-endian.
      if (bytes.size() < 24 || std::memcmp(&bytes[12], "IHDR", 4) != 0) return std::nullopt;
      return header(be32(16), be32(20));
    case ImageFormat::Jpeg:
      // Walk the marker segments to the frame header (SOF0..SOF15 but DHT, JPG and DAC).
      for (size_t at = 2; at + 9 < bytes.size();) {
        if (bytes[at] != 0xFF) return std::nullopt;
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {
          ++at;
          continue;
        }
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
          return header(be16(at + 7), be16(at + 5));
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;
        at += 2 + be16(at + 2);
      }
      return std::nullopt;
    case ImageFormat::Unknown:
      return std::nullopt;
  }
  return std::nullopt;
}

bool HasImageEnd(std::span<const std::uint8_t> bytes, ImageFormat format) {
  if (format == ImageFormat::Png) {
    // The IEND chunk: length 0, type, CRC; nothing may follow but padding some tools add.
    static constexpr std::uint8_t kEnd[4] = {'I', 'E', 'N', 'D'};
    const size_t tail = std::min<size_t>(bytes.size(), 64);
    auto from = bytes.end() - static_cast<long>(tail);
    return std::search(from, bytes.end(), kEnd, kEnd + 4) != bytes.end();
  }
  if (format == ImageFormat::Jpeg) {
    // Markers can't hide in the coded data (a 0xFF there is followed by 0),
    // so the last start of scan belongs to the main picture (an embedded
    // thumbnail ends before it) and its end-of-image marker must follow.
    size_t lastScan = 0;
    for (size_t i = 0; i + 1 < bytes.size(); ++i)
      if (bytes[i] == 0xFF && bytes[i + 1] == 0xDA) lastScan = i;
    if (lastScan == 0) return false;
    for (size_t i = lastScan + 2; i + 1 < bytes.size(); ++i)
      if (bytes[i] == 0xFF && bytes[i + 1] == 0xD9) return true;
    return false;
  }
  return false;
}

std::optional<DecodedImage> DecodeImage(std::span<const std::uint8_t> bytes, std::string* error) {
  if (!FitsDecoder(bytes)) {
    if (error) *error = bytes.empty() ? "empty file" : "file too large";
    return std::nullopt;
  }
  if (std::optional<ImageHeader> header = ReadImageHeader(bytes);
      header && static_cast<std::int64_t>(header->width) * header->height > kMaxDecodedPixels) {
    if (error) *error = "picture too large";
    return std::nullopt;
  }
  int width = 0, height = 0, channels = 0;
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  if (!data) {
    if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable";
    return std::nullopt;
  }
  DecodedImage image;
  image.width = width;
  image.height = height;
  image.rgba.assign(data, data + static_cast<size_t>(width) * height * 4);
  stbi_image_free(data);
  return image;
}

}  // namespace game
