#pragma once
// A TrueType font rasterised with FreeType into a glyph atlas.
//
// Layout uses unhinted metrics scaled linearly from one reference size, so a
// text measures the same on every screen; glyph bitmaps are rasterised at the
// pixel size they are shown at and packed into an RGBA atlas (white, alpha =
// coverage), optionally stroked for outlines. Everything here works without
// a GL context.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_texture.h"

namespace engine {

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // A font file under the assets folder, cached by path; null (and an error
  // line) when it can't be read.
  static std::shared_ptr<Font> Load(std::string_view relativePath);
  static std::shared_ptr<Font> LoadFile(const std::string& path);
  // The game's display font (M+ 1 Black), falling back to the system's
  // DejaVu Sans Bold when the asset is missing.
  static std::shared_ptr<Font> Default();
  // The body-text font (M+ 1 Bold), with the same fallback.
  static std::shared_ptr<Font> Body();

  const std::string& Name() const { return name_; }
  // Vertical metrics for a font size in canvas units.
  float Ascender(float size) const { return ascender_ * size; }
  float Descender(float size) const { return descender_ * size; }  // negative
  float LineHeight(float size) const { return lineHeight_ * size; }
  // Horizontal advance of a character at a size.
  float Advance(uint32_t codepoint, float size);
  // Kerning between two characters at a size (usually negative).
  float Kerning(uint32_t left, uint32_t right, float size);
  bool HasGlyph(uint32_t codepoint) const;
  // A font asked for characters this one lacks.
  void SetFallback(std::shared_ptr<Font> fallback) { fallback_ = std::move(fallback); }

  // A rasterised glyph: its atlas rectangle (pixels) and the offset of the
  // bitmap's lower-left corner from the pen on the baseline (pixels, y up).
  struct Glyph {
    UiRect atlasRect;
    glm::vec2 bearing{0.0f};
    bool empty = true;
  };
  // The glyph at a pixel size, stroked by `strokePixels` when above 0.
  const Glyph& GetGlyph(uint32_t codepoint, int pixelSize, int strokePixels = 0);
  // The atlas the glyphs live in; it grows, and is cleared when full.
  UiTexture* Atlas() const { return atlas_.get(); }
  const std::shared_ptr<UiTexture>& AtlasTexture() const { return atlas_; }
  // Changes whenever the atlas was cleared (cached glyph rectangles are void).
  uint32_t AtlasGeneration() const { return generation_; }

 private:
  struct Impl;
  explicit Font(std::string name);
  static std::shared_ptr<Font> WithFallback(const char* relativePath);
  bool Open(std::vector<uint8_t> bytes);
  uint32_t GlyphIndex(uint32_t codepoint) const;
  bool Pack(int width, int height, UiRect& out);
  void ClearAtlas();

  std::string name_;
  std::unique_ptr<Impl> impl_;
  std::shared_ptr<Font> fallback_;
  float ascender_ = 0.8f, descender_ = -0.2f, lineHeight_ = 1.2f;  // per unit of size
  std::unordered_map<uint32_t, float> advances_;                     // per unit of size
  std::unordered_map<uint64_t, Glyph> glyphs_;
  std::shared_ptr<UiTexture> atlas_;
  uint32_t generation_ = 0;
  int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
};

}  // namespace engine
