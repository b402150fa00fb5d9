#pragma once
// A text label: UTF-8 text in the element's rectangle, with a font, a size
// in canvas units, nine-way alignment, wrapping and best fit. An Outline
// component beside it strokes the glyphs; a Shadow adds a drop shadow.

#include <memory>
#include <string>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine {

class Text : public Graphic {
 public:
  enum class HorizontalOverflow { Wrap, Overflow };
  enum class VerticalOverflow { Truncate, Overflow };

  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // The font; the default display font when none was set.
  const std::shared_ptr<Font>& GetFont();
  void SetFont(std::shared_ptr<Font> font) { font_ = std::move(font); }
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
  HorizontalOverflow GetHorizontalOverflow() const { return horizontal_; }
  void SetHorizontalOverflow(HorizontalOverflow mode) { horizontal_ = mode; }
  VerticalOverflow GetVerticalOverflow() const { return vertical_; }
  void SetVerticalOverflow(VerticalOverflow mode) { vertical_ = mode; }
  bool BestFit() const { return bestFit_; }
  // Shrinks the size (between min and max) until the text fits the rectangle.
  void SetBestFit(bool on, float minSize = 10, float maxSize = 0);
  float BestFitMinSize() const { return minSize_; }
  float BestFitMaxSize() const { return maxSize_; }

  // The layout for the current rectangle (cached until something changes).
  const TextLayoutResult& Layout();
  // Width the text needs on one line per paragraph, at the set size.
  float PreferredWidth();
  // Height the text needs wrapped at the rectangle's width.
  float PreferredHeight();

  UiTexture* MainTexture() override;

 protected:
  void PopulateMesh(UiMesh& mesh) override;

 private:
  TextSettings Settings();
  float PixelScale();

  std::string text_;
  std::shared_ptr<Font> font_;
  float fontSize_ = 40;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  float lineSpacing_ = 1;
  HorizontalOverflow horizontal_ = HorizontalOverflow::Wrap;
  VerticalOverflow vertical_ = VerticalOverflow::Overflow;
  bool bestFit_ = false;
  float minSize_ = 10, maxSize_ = 40;

  struct Cache {
    std::string text;
    const Font* font = nullptr;
    TextSettings settings;
    TextLayoutResult result;
    bool valid = false;
  } cache_;
};

}  // namespace engine
