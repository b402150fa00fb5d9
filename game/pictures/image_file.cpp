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

std::optional<ImageHeader> ReadImageHeader(std::span<const std::uint8_t> bytes) {
  if (!FitsDecoder(bytes)) return std::nullopt;
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels)) {
    return std::nullopt;
  }
  return ImageHeader{width, height};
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
