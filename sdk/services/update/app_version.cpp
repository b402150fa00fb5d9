/*
 * Turns dotted version text into a list of integers and orders two such lists number by number, so
 * 1.10 ranks above 1.9 although its text sorts lower.
 */
#include "sdk/services/update/app_version.h"

#include <charconv>

namespace sdk {

std::optional<AppVersion> AppVersion::Parse(std::string_view text) {
  AppVersion version;
  size_t start = 0;
  while (true) {
    size_t dot = text.find('.', start);
    std::string_view piece = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    int value = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // std::from_chars accepts a minus sign, so it is refused separately. This keeps components
    // non-negative, which the comparison relies on.
    if (piece.empty() || piece.front() == '-' || ec != std::errc() || end != piece.data() + piece.size())
      return std::nullopt;
    version.components_.push_back(value);
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (version.components_.size() < 2 || version.components_.size() > 4) return std::nullopt;
  return version;
}

std::string AppVersion::ToString() const {
  std::string text;
  for (size_t i = 0; i < components_.size(); ++i) text += (i ? "." : "") + std::to_string(components_[i]);
  return text;
}

std::strong_ordering AppVersion::operator<=>(const AppVersion& other) const {
  for (size_t i = 0; i < 4; ++i) {
    // Parsed components are at least 0, so -1 ranks a missing one below them: for 1.2 against
    // 1.2.0 the third step compares -1 with 0 and gives less.
    int mine = i < components_.size() ? components_[i] : -1;
    int theirs = i < other.components_.size() ? other.components_[i] : -1;
    if (mine != theirs) return mine <=> theirs;
  }
  return std::strong_ordering::equal;
}

}  // namespace sdk
