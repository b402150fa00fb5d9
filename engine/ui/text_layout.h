#pragma once
// Lays out UTF-8 text in a rectangle: lines broken at '\n' and, when
// wrapping, at spaces (or inside a word too long for a line); aligned in nine
// ways; optionally sized to fit (best fit). Canvas units throughout.

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font;

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

struct TextSettings {
  float fontSize = 40;
  float lineSpacing = 1;  // a multiple of the font's line height
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;                // break lines at the rectangle's width
  bool truncateVertical = false;   // drop lines that don't fit the height
  bool bestFit = false;            // the largest size in [minSize, maxSize] that fits
  float minSize = 10, maxSize = 40;
  glm::vec2 extents{0.0f};         // the rectangle's size
};

struct TextLayoutResult {
  struct Glyph {
    uint32_t codepoint;
    glm::vec2 pen;  // baseline position, relative to the rectangle's lower-left corner
  };
  struct Line {
    float width = 0;
    float baseline = 0;  // relative to the rectangle's lower-left corner
  };
  std::vector<Glyph> glyphs;
  std::vector<Line> lines;
  float fontSize = 0;      // the size used (best fit may shrink it)
  glm::vec2 size{0.0f};    // the text block: widest line × line count · line height
};

class TextLayout {
 public:
  static TextLayoutResult Layout(Font& font, std::string_view utf8, const TextSettings& settings);
  // Width and height a text needs at a size, wrapped at `maxWidth` (0 = no wrap).
  static glm::vec2 Measure(Font& font, std::string_view utf8, float fontSize, float maxWidth = 0,
                           float lineSpacing = 1);
};

// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace engine
