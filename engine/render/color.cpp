/*
 * Converts colours between hex text, 8-bit channels and floats.
 */
#include "engine/render/color.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Color ColorFromHex(std::string_view hex) {
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8) return Colors::White;
  // Alpha starts at 1, so six digits give an opaque colour. "FF8000" reads as 255, 128 and 0, or
  // 1, 0.502 and 0.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < hex.size() / 2; ++i) {
    int hi = HexDigit(hex[i * 2]);
    int lo = HexDigit(hex[i * 2 + 1]);
    if (hi < 0 || lo < 0) return Colors::White;
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

Color32 ToColor32(const Color& c) {
  // Clamping comes first, since emission above 1 would not fit in a byte; 0.5 becomes
  // lround(127.5) = 128.
  auto channel = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Color ToColor(const Color32& c) { return Color(c) / 255.0f; }

}  // namespace engine
