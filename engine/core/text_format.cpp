/*
 * Turns values into text with three independent functions that keep no state: placeholder
 * substitution, number formatting and shortened excerpts. Malformed patterns are copied through
 * instead of failing.
 */
#include "engine/core/text_format.h"

#include <charconv>
#include <cmath>

namespace engine::detail {

std::string FormatIndexed(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    // Doubled braces are tested before placeholders, so "{{0}}" gives the literal "{0}".
    if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out += '{';
      ++i;
    } else if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
      out += '}';
      ++i;
    } else if (c == '{') {
      size_t close = pattern.find('}', i);
      if (close == std::string_view::npos) {
        out.append(pattern.substr(i));
        break;
      }
      std::string_view inside = pattern.substr(i + 1, close - i - 1);
      size_t index = 0;
      bool numeric = !inside.empty();
      for (char d : inside) {
        if (d < '0' || d > '9') { numeric = false; break; }
        index = index * 10 + static_cast<size_t>(d - '0');
      }
      // With two arguments, "{1}" inserts the second, while "{7}", "{}" and "{x}" stay as written.
      if (numeric && index < args.size()) {
        out += args[index];
      } else {
        out.append(pattern.substr(i, close - i + 1));
      }
      // Continues after the closing brace, so braces inside an inserted argument are never
      // expanded.
      i = close;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace engine::detail

namespace engine {

std::string ShortestText(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Also catches negative zero, which to_chars would write as "-0".
  if (value == 0) return "0";
  char buffer[64];
  float magnitude = std::fabs(value);
  if (magnitude >= 1e15f || magnitude < 1e-5f) {
    // Scientific as "1.5E+20" / "1E-06": upper-case, at least two exponent digits.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    size_t e = text.find('e');
    if (e != std::string::npos) text[e] = 'E';
    return text;
  }
  // Without a precision, to_chars writes the fewest digits that read back as the same float, so
  // 0.1f gives "0.1".
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

std::string LogExcerpt(std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  // "aé" is three bytes: with a limit of 2 the cut lands inside "é" and steps back to 1, giving
  // "a... (3 bytes)". The suffix comes on top of maxBytes.
  size_t cut = maxBytes;
  // Step back over UTF-8 continuation bytes so no character is split.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace engine
