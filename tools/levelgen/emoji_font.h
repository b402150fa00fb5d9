#pragma once
// Rasterises single emoji from a colour bitmap font (the Noto colour emoji
// font) through FreeType.

#include <memory>
#include <optional>
#include <string>

#include "game/pictures/source_image.h"

namespace levelgen {

class EmojiFont {
 public:
  // Opens the font; nothing, with the reason in `error`, when it can't.
  static std::unique_ptr<EmojiFont> Open(const std::string& path, std::string* error);
  ~EmojiFont();

  // The glyph of one code point at the font's own bitmap size (136 px wide
  // for Noto); nothing when the font has no colour glyph for it.
  std::optional<game::SourceImage> Render(char32_t codepoint, std::string* error) const;

 private:
  struct Impl;
  explicit EmojiFont(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace levelgen
