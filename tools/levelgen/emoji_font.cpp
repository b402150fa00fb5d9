/*
 * Turns code points into float RGBA images with FreeType. Open starts the library, loads the face
 * and fixes its size once; Render then reuses that face for each glyph and copies the pixels out.
 */
#include "tools/levelgen/emoji_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>

namespace levelgen {

// The face belongs to the library, so it is released first. The null checks let a half-finished
// Open clean up through this destructor.
struct EmojiFont::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~Impl() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

EmojiFont::EmojiFont(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
EmojiFont::~EmojiFont() = default;

std::unique_ptr<EmojiFont> EmojiFont::Open(const std::string& path, std::string* error) {
  auto impl = std::make_unique<Impl>();
  if (FT_Init_FreeType(&impl->library) != 0) {
    *error = "FreeType did not start";
    return nullptr;
  }
  if (FT_New_Face(impl->library, path.c_str(), 0, &impl->face) != 0) {
    *error = "cannot open font " + path;
    return nullptr;
  }
  // A bitmap font only renders at its stored strikes; take the largest.
  if (impl->face->num_fixed_sizes > 0) {
    int best = 0;
    for (int i = 1; i < impl->face->num_fixed_sizes; ++i) {
      if (impl->face->available_sizes[i].height > impl->face->available_sizes[best].height) best = i;
    }
    if (FT_Select_Size(impl->face, best) != 0) {
      *error = "cannot select the font's bitmap size";
      return nullptr;
    }
  } else if (FT_Set_Pixel_Sizes(impl->face, 0, 128) != 0) {
    *error = "cannot size the font";
    return nullptr;
  }
  return std::unique_ptr<EmojiFont>(new EmojiFont(std::move(impl)));
}

std::optional<game::SourceImage> EmojiFont::Render(char32_t codepoint, std::string* error) const {
  FT_Face face = impl_->face;
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(codepoint));
  FT_UInt glyph = FT_Get_Char_Index(face, codepoint);
  // FreeType returns index 0 for a character the font doesn't map.
  if (glyph == 0) {
    *error = std::string("the font has no glyph for ") + code;
    return std::nullopt;
  }
  if (FT_Load_Glyph(face, glyph, FT_LOAD_COLOR | FT_LOAD_RENDER) != 0) {
    *error = std::string("cannot render ") + code;
    return std::nullopt;
  }
  // This bitmap lives in the face's glyph slot, which the next load overwrites, so the pixels are
  // copied before returning.
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA || bitmap.width == 0 || bitmap.rows == 0) {
    *error = std::string("no colour bitmap for ") + code;
    return std::nullopt;
  }
  game::SourceImage image(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
  for (int y = 0; y < image.height; ++y) {
    // Rows are pitch bytes apart, which can differ from width * 4.
    const unsigned char* row = bitmap.buffer + static_cast<long>(y) * bitmap.pitch;
    for (int x = 0; x < image.width; ++x) {
      // FreeType's colour bitmaps are premultiplied BGRA.
      const unsigned char* p = row + x * 4;
      float* out = image.At(x, y);
      // Bytes come as B, G, R, A, so red is p[2]. The colours stay premultiplied.
      out[0] = p[2] / 255.0f;
      out[1] = p[1] / 255.0f;
      out[2] = p[0] / 255.0f;
      out[3] = p[3] / 255.0f;
    }
  }
  return image;
}

}  // namespace levelgen
