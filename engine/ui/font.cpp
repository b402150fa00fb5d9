/*
 * Opens font files through FreeType, measures characters and rasterises them on demand into an
 * RGBA atlas owned by each font. Measuring and drawing are separate paths that share one face, so
 * each selects its pixel size before loading a glyph. A glyph request is answered from a map when
 * possible; a miss renders, packs and copies the bitmap. Characters the font lacks come from the
 * fallback's face but land in the requesting font's own atlas and maps. Clearing the atlas raises
 * the generation, after which rectangles held by callers must be fetched again.
 */
#include "engine/ui/font.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace engine {
namespace {

constexpr int kReferencePixels = 64;
constexpr int kInitialAtlas = 1024;
constexpr int kMaximumAtlas = 2048;
constexpr int kPadding = 2;
constexpr const char* kDefaultFont = "fonts/Mplus1-Black.otf";
constexpr const char* kBodyFont = "fonts/Mplus1-Bold.otf";
constexpr const char* kSystemFallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

FT_Library Library() {
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) Log::Error("ui: FreeType failed to start");
    return lib;
  }();
  return library;
}

// Weak entries let a font die with its last user while repeated loads share a living one. The
// transparent comparator allows lookup by string_view without building a string.
std::map<std::string, std::weak_ptr<Font>, std::less<>>& Cache() {
  static std::map<std::string, std::weak_ptr<Font>, std::less<>> cache;
  return cache;
}

}  // namespace

struct Font::Impl {
  // FreeType reads from this buffer without copying it, so it must stay unchanged for as long as
  // the face is open. The destructor body closes the face before the members are destroyed.
  std::vector<uint8_t> bytes;
  FT_Face face = nullptr;
  int currentPixels = 0;

  ~Impl() {
    if (face) FT_Done_Face(face);
  }
  bool SetPixels(int pixels) {
    if (currentPixels == pixels) return true;
    if (FT_Set_Pixel_Sizes(face, 0, pixels) != 0) return false;
    currentPixels = pixels;
    return true;
  }
};

Font::Font(std::string name) : name_(std::move(name)), impl_(std::make_unique<Impl>()) {
  atlas_ = UiTexture::Create("font atlas " + name_, kInitialAtlas, kInitialAtlas);
}

Font::~Font() = default;

std::shared_ptr<Font> Font::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("ui: cannot read font " + path);
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto font = std::shared_ptr<Font>(new Font(std::filesystem::path(path).filename().string()));
  if (!font->Open(std::move(bytes))) {
    Log::Error("ui: not a usable font file " + path);
    return nullptr;
  }
  return font;
}

std::shared_ptr<Font> Font::Load(std::string_view relativePath) {
  auto& cache = Cache();
  if (auto it = cache.find(relativePath); it != cache.end())
    if (auto font = it->second.lock()) return font;
  auto font = LoadFile(Resources::PathOf(relativePath).string());
  // Failures are not stored, so a later call tries the file again; an expired entry is overwritten
  // here.
  if (font) cache[std::string(relativePath)] = font;
  return font;
}

// A font from the assets, or DejaVu Sans Bold when it is missing; DejaVu also
// supplies the characters the asset lacks.
std::shared_ptr<Font> Font::WithFallback(const char* relativePath) {
  std::shared_ptr<Font> f;
  if (Resources::Exists(relativePath)) f = Load(relativePath);
  if (!f) {
    Log::Warning(std::string("ui: font ") + relativePath + " missing, using DejaVu Sans Bold");
    f = LoadFile(kSystemFallback);
  }
  static std::shared_ptr<Font> fallback = [] {
    std::error_code unreadable;
    return std::filesystem::exists(kSystemFallback, unreadable) ? LoadFile(kSystemFallback) : nullptr;
  }();
  if (f && fallback && fallback.get() != f.get()) f->SetFallback(fallback);
  return f;
}

std::shared_ptr<Font> Font::Default() {
  static std::shared_ptr<Font> font = WithFallback(kDefaultFont);
  return font;
}

std::shared_ptr<Font> Font::Body() {
  static std::shared_ptr<Font> font = WithFallback(kBodyFont);
  return font;
}

bool Font::Open(std::vector<uint8_t> bytes) {
  impl_->bytes = std::move(bytes);
  FT_Library lib = Library();
  if (!lib) return false;
  if (FT_New_Memory_Face(lib, impl_->bytes.data(), FT_Long(impl_->bytes.size()), 0, &impl_->face) != 0) {
    impl_->face = nullptr;
    return false;
  }
  FT_Face face = impl_->face;
  // On this return the face stays open and is closed by Impl's destructor when the caller drops
  // the font.
  if (!FT_IS_SCALABLE(face)) return false;
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  // Face metrics are in font units; dividing by the em makes them per unit of size. With 1000
  // units per em, an ascender of 800 becomes 0.8, or 32 at size 40.
  float em = float(face->units_per_EM);
  ascender_ = face->ascender / em;
  descender_ = face->descender / em;
  lineHeight_ = face->height / em;
  return true;
}

uint32_t Font::GlyphIndex(uint32_t codepoint) const {
  return impl_->face ? FT_Get_Char_Index(impl_->face, codepoint) : 0;
}

bool Font::HasGlyph(uint32_t codepoint) const { return GlyphIndex(codepoint) != 0; }

// The cache holds the advance per unit of size, so one measurement serves all sizes.
// linearHoriAdvance is 16.16 fixed point: 32 pixels at the reference size of 64 gives 0.5, hence
// 20 at size 40. A glyph that fails to load is cached as 0.
float Font::Advance(uint32_t codepoint, float size) {
  if (auto it = advances_.find(codepoint); it != advances_.end()) return it->second * size;
  Font* owner = this;
  if (!HasGlyph(codepoint) && fallback_ && fallback_->HasGlyph(codepoint)) owner = fallback_.get();
  float advance = 0;
  FT_Face face = owner->impl_->face;
  if (face && owner->impl_->SetPixels(kReferencePixels) &&
      FT_Load_Glyph(face, owner->GlyphIndex(codepoint), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0)
    advance = float(face->glyph->linearHoriAdvance) / 65536.0f / kReferencePixels;
  advances_[codepoint] = advance;
  return advance * size;
}

// Only pairs found in this font's own face are kerned; a pair with a character from the fallback
// gets 0.
float Font::Kerning(uint32_t left, uint32_t right, float size) {
  FT_Face face = impl_->face;
  if (!face || !FT_HAS_KERNING(face)) return 0;
  uint32_t a = GlyphIndex(left), b = GlyphIndex(right);
  if (!a || !b) return 0;
  FT_Vector delta{};
  if (FT_Get_Kerning(face, a, b, FT_KERNING_UNSCALED, &delta) != 0) return 0;
  return float(delta.x) / float(face->units_per_EM) * size;
}

void Font::ClearAtlas() {
  glyphs_.clear();
  atlas_->Resize(kInitialAtlas, kInitialAtlas);
  shelfX_ = shelfY_ = 1;
  shelfHeight_ = 0;
  ++generation_;
}

// Fills shelves from left to right, each as tall as its tallest glyph plus padding. A 100 by 40
// glyph on a fresh atlas takes (1, 1), moves the next x to 103 and makes the shelf 42 high. When
// space runs out, the atlas is first doubled and, once at its maximum, cleared before another
// attempt.
bool Font::Pack(int width, int height, UiRect& out) {
  int w = width + kPadding, h = height + kPadding;
  for (int attempt = 0; attempt < 3; ++attempt) {
    int size = atlas_->Width();
    if (shelfX_ + w > size) {
      shelfX_ = 1;
      shelfY_ += shelfHeight_;
      shelfHeight_ = 0;
    }
    if (shelfY_ + h <= size && w <= size) {
      out = {float(shelfX_), float(shelfY_), float(width), float(height)};
      shelfX_ += w;
      shelfHeight_ = std::max(shelfHeight_, h);
      return true;
    }
    if (size < kMaximumAtlas) {
      // Grow, keeping what is packed: rectangles are in pixels, so they stay valid.
      std::vector<uint8_t> old = atlas_->Pixels();
      int grown = size * 2;
      atlas_->Resize(grown, grown);
      auto& pixels = atlas_->Pixels();
      // The row stride changes with the width, so rows are copied one at a time to keep each pixel
      // at the same x and y.
      for (int y = 0; y < size; ++y)
        std::copy_n(old.begin() + size_t(y) * size * 4, size * 4, pixels.begin() + size_t(y) * grown * 4);
      // New shelves start below the old square.
      shelfX_ = 1;
      shelfY_ = size + 1;
      shelfHeight_ = 0;
      continue;
    }
    Log::Warning("ui: glyph atlas of " + name_ + " full, starting it again");
    ClearAtlas();
  }
  return false;
}

// The returned reference survives later insertions into the map, but not a clearing of the atlas,
// which another call may trigger.
const Font::Glyph& Font::GetGlyph(uint32_t codepoint, int pixelSize, int strokePixels) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  strokePixels = std::clamp(strokePixels, 0, 64);
  // The clamps above keep size and stroke within 16 bits each, so the fields can't overlap and
  // distinct requests get distinct keys.
  uint64_t key = (uint64_t(codepoint) << 32) | (uint64_t(pixelSize) << 16) | uint64_t(strokePixels);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

  Glyph glyph;
  Font* owner = this;
  if (!HasGlyph(codepoint) && fallback_ && fallback_->HasGlyph(codepoint)) owner = fallback_.get();
  FT_Face face = owner->impl_->face;
  FT_Glyph ftGlyph = nullptr;
  if (face && owner->impl_->SetPixels(pixelSize) &&
      FT_Load_Glyph(face, owner->GlyphIndex(codepoint), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 &&
      FT_Get_Glyph(face->glyph, &ftGlyph) == 0) {
    if (strokePixels > 0 && ftGlyph->format == FT_GLYPH_FORMAT_OUTLINE) {
      FT_Stroker stroker = nullptr;
      if (FT_Stroker_New(Library(), &stroker) == 0) {
        // The radius is in 26.6 fixed point: 3 pixels become 192.
        FT_Stroker_Set(stroker, strokePixels * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        // The outer border filled: the glyph grown by the stroke radius.
        FT_Glyph_StrokeBorder(&ftGlyph, stroker, /*inside=*/false, /*destroy=*/true);
        FT_Stroker_Done(stroker);
      }
    }
    if (FT_Glyph_To_Bitmap(&ftGlyph, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) {
      auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(ftGlyph);
      const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
      int w = int(bitmap.width), h = int(bitmap.rows);
      UiRect slot;
      uint32_t generationBefore = generation_;
      if (w > 0 && h > 0 && Pack(w, h, slot)) {
        if (generation_ != generationBefore) glyphs_.clear();
        // Taken only after packing, which may have resized the atlas and changed its width.
        auto& pixels = atlas_->Pixels();
        int atlasWidth = atlas_->Width();
        for (int y = 0; y < h; ++y) {
          const uint8_t* row = bitmap.buffer + y * bitmap.pitch;
          uint8_t* dst = pixels.data() + (size_t(slot.y + y) * atlasWidth + size_t(slot.x)) * 4;
          for (int x = 0; x < w; ++x, dst += 4) {
            if (bitmap.pixel_mode == FT_PIXEL_MODE_BGRA) {
              const uint8_t* p = row + x * 4;
              uint8_t a = p[3];
              // Turns premultiplied colour into straight alpha: 64 at alpha 128 becomes 127. Zero
              // alpha gives 0 and avoids a division by zero.
              auto unpremultiply = [a](uint8_t c) { return a ? uint8_t(std::min(255, c * 255 / a)) : uint8_t(0); };
              dst[0] = unpremultiply(p[2]), dst[1] = unpremultiply(p[1]), dst[2] = unpremultiply(p[0]), dst[3] = a;
            } else {
              dst[0] = dst[1] = dst[2] = 255;
              dst[3] = row[x];
            }
          }
        }
        atlas_->MarkChanged();
        glyph.atlasRect = slot;
        // top is measured from the baseline up to the first row, so subtracting the height gives
        // the lower edge: top 30 and height 38 give -8.
        glyph.bearing = {float(bitmapGlyph->left), float(bitmapGlyph->top - h)};
        glyph.empty = false;
      }
    }
    // Releases the bitmap, or the unconverted glyph if the conversion failed.
    FT_Done_Glyph(ftGlyph);
  }
  // Blank and failed glyphs are stored too, as empty, so they are not rasterised again on the next
  // request.
  return glyphs_[key] = glyph;
}

}  // namespace engine
