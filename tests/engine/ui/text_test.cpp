/*
 * Text is checked from bytes to quads: UTF-8 decoding, font metrics, line breaking and alignment,
 * and finally the mesh of a Text component. The layout tests call TextLayout directly with a font
 * and settings and need no canvas, while the component test runs in the UI fixture. Expected
 * values are mostly derived from the font's own metrics, so they do not depend on fixed glyph
 * widths.
 */
#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_factory.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so the tests can dereference the
  // font without checking it again.
  void SetUp() override { ASSERT_NE(font, nullptr); }
  std::shared_ptr<Font> font = Font::Default();

  // Lays text out at size 40 in a box 400 high. Only the width, the alignment and the wrapping
  // vary between callers.
  TextLayoutResult Lay(const std::string& text, float width, TextAnchor align = TextAnchor::UpperLeft,
                       bool wrap = true) {
    TextSettings s;
    s.fontSize = 40;
    s.alignment = align;
    s.wrap = wrap;
    s.extents = {width, 400};
    return TextLayout::Layout(*font, text, s);
  }
};

TEST_F(TextLayoutTest, TheShippedDisplayFontLoadsWithItsAccents) {
  EXPECT_EQ(font->Name(), "Mplus1-Black.otf");
  // Going through a string leaves out the literal's terminating zero, which a loop over the array
  // itself would also test. The number printed on failure names the missing code point.
  for (char32_t c : std::u32string(U"éèàçôüÉÇñ€")) EXPECT_TRUE(font->HasGlyph(c)) << uint32_t(c);
}

TEST_F(TextLayoutTest, MeasuredWidthIsTheSumOfAdvancesAndScalesWithTheSize) {
  float a = font->Advance('A', 40), b = font->Advance('B', 40);
  glm::vec2 size = TextLayout::Measure(*font, "AB", 40);
  // Kerning between the pair is part of the width, so the advances alone would not match for a
  // font that kerns A and B.
  EXPECT_NEAR(size.x, a + b + font->Kerning('A', 'B', 40), 1e-3f);
  EXPECT_NEAR(size.y, font->LineHeight(40), 1e-3f);
  EXPECT_NEAR(TextLayout::Measure(*font, "AB", 80).x, 2 * size.x, 1e-2f);
  EXPECT_NEAR(TextLayout::Measure(*font, "A\nB", 40).y, 2 * font->LineHeight(40), 1e-3f);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndKeepsEveryLineWithinTheWidth) {
  const std::string text = "Watch a video to get fifteen times the coins";
  // One unit more than the first three words need lets them share a line without rounding pushing
  // the last one down.
  float width = TextLayout::Measure(*font, "Watch a video", 40).x + 1;
  auto result = Lay(text, width);
  ASSERT_GT(result.lines.size(), 2u);
  for (auto& line : result.lines) EXPECT_LE(line.width, width + 1e-3f);
  // No glyph is lost (spaces at breaks aside).
  size_t letters = 0;
  for (char c : text)
    if (c != ' ') ++letters;
  size_t shown = 0;
  for (auto& g : result.glyphs)
    if (g.codepoint != ' ') ++shown;
  EXPECT_EQ(shown, letters);
  // Successive lines go down by one line height.
  EXPECT_NEAR(result.lines[0].baseline - result.lines[1].baseline, font->LineHeight(40), 1e-3f);
}

// There is no space to break at, so the layout has to split the word to keep its lines within 100.
TEST_F(TextLayoutTest, AWordLongerThanTheLineIsBrokenInside) {
  auto result = Lay("Supercalifragilistic", 100);
  EXPECT_GT(result.lines.size(), 1u);
  for (auto& line : result.lines) EXPECT_LE(line.width, 100 + 1e-3f);
}

// The width of 100 no longer limits the line, and the reported size has to give the real extent,
// not the box.
TEST_F(TextLayoutTest, WithoutWrappingALineMayOverflow) {
  auto result = Lay("Watch a video to get fifteen times", 100, TextAnchor::UpperLeft, false);
  EXPECT_EQ(result.lines.size(), 1u);
  EXPECT_GT(result.size.x, 100);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheRectangle) {
  float w = TextLayout::Measure(*font, "MAX", 40).x;
  auto right = Lay("MAX", 300, TextAnchor::LowerRight);
  EXPECT_NEAR(right.glyphs.front().pen.x, 300 - w, 1e-3f);
  auto centre = Lay("MAX", 300, TextAnchor::MiddleCenter);
  EXPECT_NEAR(centre.glyphs.front().pen.x, (300 - w) / 2, 1e-3f);
  auto upper = Lay("MAX", 300, TextAnchor::UpperCenter);
  auto lower = Lay("MAX", 300, TextAnchor::LowerCenter);
  EXPECT_GT(upper.lines[0].baseline, centre.lines[0].baseline);
  EXPECT_GT(centre.lines[0].baseline, lower.lines[0].baseline);
  // Heights count up from the box's lower edge. The lowest line's descender must not go below 0,
  // and the highest line's ascender must not pass 400.
  EXPECT_GE(lower.lines[0].baseline + font->Descender(40), -1e-3f);
  EXPECT_LE(upper.lines[0].baseline + font->Ascender(40), 400 + 1e-3f);
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
  TextSettings s;
  s.bestFit = true;
  s.minSize = 10;
  s.maxSize = 120;
  s.extents = {300, 80};
  auto result = TextLayout::Layout(*font, "No thanks", s);
  EXPECT_LT(result.fontSize, 120);
  EXPECT_LE(result.size.x, 300 + 1e-3f);
  EXPECT_LE(result.size.y, 80 + 1e-3f);
  // Fitting alone would also be true of a needlessly small size. One unit larger, wrapped at the
  // same 300, must break at least one limit, which shows that the chosen size is the largest in
  // whole steps.
  glm::vec2 bigger = TextLayout::Measure(*font, "No thanks", result.fontSize + 1, 300);
  EXPECT_TRUE(bigger.x > 300 || bigger.y > 80);
}

TEST(Utf8, DecodesAccentsAndReplacesMalformedBytes) {
  EXPECT_EQ(DecodeUtf8("Ça va"), std::u32string(U"Ça va"));
  EXPECT_EQ(DecodeUtf8("€😀"), std::u32string(U"€😀"));
  // A lead byte with nothing after it becomes one replacement character. In the last case the
  // sequence breaks off after two bytes, and each of them gets its own.
  EXPECT_EQ(DecodeUtf8("a\xC3"), std::u32string(U"a\uFFFD"));
  // The literal is split because b is a hex digit and would otherwise be read as part of the
  // escape.
  EXPECT_EQ(DecodeUtf8("\xFF" "b"), std::u32string(U"\uFFFDb"));
  EXPECT_EQ(DecodeUtf8("\xE2\x82" "x"), std::u32string(U"\uFFFD\uFFFDx"));
}

class TextComponent : public testing_ui::UiFixture {};

TEST_F(TextComponent, BuildsOneQuadPerVisibleGlyphAndOutlinesDoubleThem) {
  Canvas* canvas = UiFactory::CreateCanvas("Canvas", 0, 0);
  Text* text = UiFactory::CreateText("Price", &canvas->transform(), "250 $", 48);
  text->Rect()->SetSizeDelta({400, 100});
  UiSystem::UpdateLayout();
  UiMesh mesh;
  text->BuildMesh(mesh);
  EXPECT_EQ(mesh.vertices.size(), 4u * 4);  // the space draws nothing
  text->gameObject().AddComponent<Outline>();
  // The same mesh is passed again and ends with 32 vertices, not 16 + 32, so BuildMesh replaces
  // what the mesh held.
  text->BuildMesh(mesh);
  EXPECT_EQ(mesh.vertices.size(), 8u * 4);
  // Texture coordinates point into the atlas.
  for (auto& v : mesh.vertices) {
    EXPECT_GE(v.uv.x, 0);
    EXPECT_LE(v.uv.x, 1);
  }
  EXPECT_GT(text->PreferredWidth(), 0);
  EXPECT_NEAR(text->PreferredHeight(), text->GetFont()->LineHeight(48), 1e-3f);
}

TEST(FontLoading, AMissingFontFileLogsAndGivesNothing) {
  LogCapture log;
  // The error is expected, so it is kept off the console while the capture still sees it. The
  // switch is global and has to be turned back on; the check in between is non-fatal, so that line
  // is reached.
  Log::SetConsoleEnabled(false);
  EXPECT_EQ(Font::Load("fonts/NoSuchFont.ttf"), nullptr);
  Log::SetConsoleEnabled(true);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ui: cannot read font"));
}

}  // namespace
}  // namespace engine
