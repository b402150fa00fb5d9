/*
 * Turns a string into glyph quads in two stages. Layout places the glyphs in canvas units and is
 * reused while its inputs stay equal; PopulateMesh then rasterises them at a pixel size suited to
 * the current scale and maps them back to canvas units. The setters just store values, because
 * Layout finds changes by comparing them with its cached copy.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/rect_transform.h"

namespace engine {

const std::shared_ptr<Font>& Text::GetFont() {
  if (!font_) font_ = Font::Default();
  return font_;
}

void Text::SetBestFit(bool on, float minSize, float maxSize) {
  bestFit_ = on;
  minSize_ = minSize;
  // A maximum of 0 takes the font size as it is at this call; a later SetFontSize leaves the limit
  // alone.
  maxSize_ = maxSize > 0 ? maxSize : fontSize_;
}

TextSettings Text::Settings() {
  TextSettings s;
  s.fontSize = fontSize_;
  s.lineSpacing = lineSpacing_;
  s.alignment = alignment_;
  s.wrap = horizontal_ == HorizontalOverflow::Wrap;
  s.truncateVertical = vertical_ == VerticalOverflow::Truncate;
  s.bestFit = bestFit_;
  s.minSize = minSize_;
  s.maxSize = maxSize_;
  s.extents = Rect()->Rect().size();
  return s;
}

const TextLayoutResult& Text::Layout() {
  static const TextLayoutResult empty;
  Font* font = GetFont().get();
  if (!font) return empty;
  TextSettings s = Settings();
  auto same = [](const TextSettings& a, const TextSettings& b) {
    return a.fontSize == b.fontSize && a.lineSpacing == b.lineSpacing && a.alignment == b.alignment &&
           a.wrap == b.wrap && a.truncateVertical == b.truncateVertical && a.bestFit == b.bestFit &&
           a.minSize == b.minSize && a.maxSize == b.maxSize && a.extents == b.extents;
  };
  // The rectangle's size is among the settings, so resizing the element also lays the text out
  // again. The returned reference points into the cache, and the next rebuild overwrites what it
  // shows.
  if (!cache_.valid || cache_.font != font || cache_.text != text_ || !same(cache_.settings, s)) {
    cache_.result = TextLayout::Layout(*font, text_, s);
    cache_.text = text_;
    cache_.font = font;
    cache_.settings = s;
    cache_.valid = true;
  }
  return cache_.result;
}

float Text::PreferredWidth() {
  Font* font = GetFont().get();
  return font ? TextLayout::Measure(*font, text_, fontSize_, 0, lineSpacing_).x : 0;
}

float Text::PreferredHeight() {
  Font* font = GetFont().get();
  if (!font) return 0;
  // Zero tells Measure not to wrap, so a rectangle without width is measured as unwrapped text.
  // Best fit plays no part here: the set font size is used.
  float width = horizontal_ == HorizontalOverflow::Wrap ? Rect()->Rect().width : 0;
  return TextLayout::Measure(*font, text_, fontSize_, std::max(width, 0.0f), lineSpacing_).y;
}

UiTexture* Text::MainTexture() {
  Font* font = GetFont().get();
  return font ? font->Atlas() : nullptr;
}

// Pixels per canvas unit for rasterising: the canvas scale times the
// element's own scale in quarter steps, so a popup scaling in from zero
// rasterises a handful of sizes rather than one per frame.
float Text::PixelScale() {
  Canvas* canvas = Rect()->GetCanvas();
  float canvasScale = canvas ? canvas->ScaleFactor() : 1.0f;
  // Dividing by the canvas scale leaves the element's own share. With a canvas scale of 2 and a
  // total of 1.2, that is 0.6, which rounds to 0.5, and the result is 1.0.
  float relative = std::abs(transform().LossyScale().y) / std::max(canvasScale, 1e-6f);
  float quantised = std::clamp(std::round(relative * 4.0f) / 4.0f, 0.25f, 4.0f);
  return canvasScale * quantised;
}

void Text::PopulateMesh(UiMesh& mesh) {
  Font* font = GetFont().get();
  if (!font || text_.empty()) return;
  const TextLayoutResult& layout = Layout();
  if (layout.glyphs.empty() || layout.fontSize <= 0) return;
  UiRect rect = Rect()->Rect();
  float pixelScale = PixelScale();
  int pixelSize = std::max(1, int(std::lround(layout.fontSize * pixelScale)));
  // Undoes the rounding to whole pixels, so the text keeps its laid-out size. Size 40 at scale
  // 1.33 rasterises at 53 pixels, and each pixel then covers 40 / 53 units.
  float unitsPerPixel = layout.fontSize / float(pixelSize);

  auto* outline = gameObject().GetComponent<Outline>();
  int stroke = 0;
  if (outline && outline->isActiveAndEnabled())
    stroke = std::max(1, int(std::lround(outline->Thickness() * pixelScale)));

  // Texture coordinates stay in atlas pixels until every glyph is packed:
  // packing may grow the atlas.
  size_t first = mesh.vertices.size();
  auto emit = [&](int strokePixels, glm::u8vec4 color) {
    for (const auto& g : layout.glyphs) {
      if (g.codepoint == U' ' || g.codepoint == U'\t') continue;
      Font::Glyph glyph = font->GetGlyph(g.codepoint, pixelSize, strokePixels);
      if (glyph.empty) continue;
      glm::vec2 p0 = rect.min() + g.pen + glyph.bearing * unitsPerPixel;
      glm::vec2 p1 = p0 + glyph.atlasRect.size() * unitsPerPixel;
      // The atlas counts y downwards, so the quad's lower corner takes the rectangle's yMax.
      glm::vec2 uv0(glyph.atlasRect.xMin(), glyph.atlasRect.yMax());
      glm::vec2 uv1(glyph.atlasRect.xMax(), glyph.atlasRect.yMin());
      mesh.AddRect(p0, p1, uv0, uv1, color);
    }
  };
  // The stroked glyphs go in first so that the fill is drawn over them.
  if (stroke > 0) {
    glm::vec4 c = outline->EffectColor();
    if (outline->UseGraphicAlpha()) c.a *= Color().a;
    emit(stroke, ToBytes(c));
  }
  emit(0, ToBytes(Color()));
  glm::vec2 atlasSize(float(font->Atlas()->Width()), float(font->Atlas()->Height()));
  // Starts at the first vertex added here, leaving any that were already in the mesh untouched.
  for (size_t i = first; i < mesh.vertices.size(); ++i) mesh.vertices[i].uv /= atlasSize;
}

}  // namespace engine
