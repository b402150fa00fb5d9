/*
 * Decodes the text, breaks it into lines of character ranges, and then gives each remaining
 * character a pen position. Measure stops after the line breaking, while Layout may first try
 * several sizes, then drops surplus lines and aligns the block. Both share BreakLines and
 * BlockSize, so measured and laid-out sizes follow the same rules. Y grows upwards, so later lines
 * have smaller baselines.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/font.h"

namespace engine {
namespace {

struct Line {
  size_t begin = 0, end = 0;  // [begin, end) of the characters shown
  float width = 0;
};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

float WidthOf(Font& font, const std::u32string& text, size_t begin, size_t end, float size) {
  float width = 0;
  for (size_t i = begin; i < end; ++i) {
    width += font.Advance(text[i], size);
    if (i + 1 < end) width += font.Kerning(text[i], text[i + 1], size);
  }
  return width;
}

// Greedy line breaking; trailing spaces are not part of a line's width.
std::vector<Line> BreakLines(Font& font, const std::u32string& text, float size, float maxWidth) {
  std::vector<Line> lines;
  size_t start = 0;
  // The test includes the end of the text, so an empty string still gives one line, and "a\n"
  // gives two, the second one empty.
  while (start <= text.size()) {
    size_t hardEnd = text.find(U'\n', start);
    if (hardEnd == std::u32string::npos) hardEnd = text.size();
    size_t begin = start;
    while (true) {
      if (maxWidth <= 0) {
        lines.push_back({begin, hardEnd, WidthOf(font, text, begin, hardEnd, size)});
        break;
      }
      float width = 0;
      size_t i = begin, lastBreak = std::u32string::npos;
      for (; i < hardEnd; ++i) {
        float advance = font.Advance(text[i], size);
        if (i > begin) advance += font.Kerning(text[i - 1], text[i], size);
        if (IsSpace(text[i])) lastBreak = i;
        // Spaces may hang past the edge without forcing a break. Requiring i > begin puts at least
        // one character on a line, so the loop advances even when a single glyph is too wide.
        if (width + advance > maxWidth + 1e-3f && !IsSpace(text[i]) && i > begin) break;
        width += advance;
      }
      if (i >= hardEnd) {
        size_t end = hardEnd;
        while (end > begin && IsSpace(text[end - 1])) --end;
        lines.push_back({begin, hardEnd, WidthOf(font, text, begin, end, size)});
        break;
      }
      // Break at the last space, or inside the word when it has none.
      size_t end = lastBreak != std::u32string::npos && lastBreak > begin ? lastBreak : i;
      size_t shownEnd = end;
      while (shownEnd > begin && IsSpace(text[shownEnd - 1])) --shownEnd;
      lines.push_back({begin, shownEnd, WidthOf(font, text, begin, shownEnd, size)});
      begin = end;
      while (begin < hardEnd && IsSpace(text[begin])) ++begin;
      if (begin >= hardEnd) break;
    }
    start = hardEnd + 1;
  }
  return lines;
}

glm::vec2 BlockSize(Font& font, const std::vector<Line>& lines, float size, float lineSpacing) {
  float widest = 0;
  for (auto& l : lines) widest = std::max(widest, l.width);
  return {widest, lines.size() * font.LineHeight(size) * lineSpacing};
}

}  // namespace

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits tell how many bytes follow; -1 marks one that can't start a
    // character. For C3 A9, one byte follows, and 3 shifted by 6 plus 0x29 gives 0xE9.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    bool ok = extra >= 0 && i + extra < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      auto cc = static_cast<unsigned char>(s[i + k]);
      ok = (cc >> 6) == 0x2;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Skips just one byte, so decoding resumes at the next possible lead byte.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += size_t(extra) + 1;
  }
  return out;
}

glm::vec2 TextLayout::Measure(Font& font, std::string_view utf8, float fontSize, float maxWidth, float lineSpacing) {
  std::u32string text = DecodeUtf8(utf8);
  return BlockSize(font, BreakLines(font, text, fontSize, maxWidth), fontSize, lineSpacing);
}

TextLayoutResult TextLayout::Layout(Font& font, std::string_view utf8, const TextSettings& settings) {
  TextLayoutResult result;
  std::u32string text = DecodeUtf8(utf8);
  // Zero would turn wrapping off, so a rectangle without width gets a tiny limit and breaks after
  // almost every character.
  float maxWidth = settings.wrap ? std::max(settings.extents.x, 1e-3f) : 0;
  float size = settings.fontSize;
  std::vector<Line> lines;
  if (settings.bestFit) {
    // The largest whole size whose block fits the rectangle.
    int lo = int(std::floor(settings.minSize)), hi = int(std::floor(settings.maxSize));
    lo = std::max(lo, 1);
    hi = std::max(hi, lo);
    int best = lo;
    // Binary search, relying on larger sizes needing more room. From 10 to 40 with 30 the largest
    // that fits, it tries 25, 33, 29, 31 and 30. When nothing fits, the minimum stays.
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      auto trial = BreakLines(font, text, float(mid), maxWidth);
      glm::vec2 block = BlockSize(font, trial, float(mid), settings.lineSpacing);
      if (block.x <= settings.extents.x + 1e-3f && block.y <= settings.extents.y + 1e-3f) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    size = float(best);
  }
  lines = BreakLines(font, text, size, maxWidth);
  float lineHeight = font.LineHeight(size) * settings.lineSpacing;
  if (settings.truncateVertical && lineHeight > 0) {
    // A height of 100 with lines of 30 keeps three. A rectangle lower than one line keeps none.
    size_t fit = size_t(std::max(0.0f, std::floor((settings.extents.y + 1e-3f) / lineHeight)));
    if (lines.size() > fit) lines.resize(fit);
  }
  result.fontSize = size;
  result.size = BlockSize(font, lines, size, settings.lineSpacing);

  // Relies on the enum listing anchors row by row: MiddleRight is 5, giving column 2 and row 1.
  int column = int(settings.alignment) % 3, row = int(settings.alignment) / 3;
  float blockHeight = result.size.y;
  // The block's upper edge, measured from the rectangle's bottom. A block 60 high centred in 100
  // starts at 80 and ends at 20.
  float top = row == 0 ? settings.extents.y : row == 1 ? (settings.extents.y + blockHeight) * 0.5f : blockHeight;
  // Each line box holds the ascender-to-descender span centred in it.
  float ink = font.Ascender(size) - font.Descender(size);
  float firstBaseline = top - (lineHeight - ink) * 0.5f - font.Ascender(size);
  for (size_t n = 0; n < lines.size(); ++n) {
    const Line& line = lines[n];
    float x = column == 0 ? 0 : column == 1 ? (settings.extents.x - line.width) * 0.5f : settings.extents.x - line.width;
    float baseline = firstBaseline - n * lineHeight;
    result.lines.push_back({line.width, baseline});
    for (size_t i = line.begin; i < line.end; ++i) {
      if (text[i] == U'\n') continue;
      result.glyphs.push_back({text[i], {x, baseline}});
      x += font.Advance(text[i], size);
      if (i + 1 < line.end) x += font.Kerning(text[i], text[i + 1], size);
    }
  }
  return result;
}

}  // namespace engine
