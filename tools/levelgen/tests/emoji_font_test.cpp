/*
 * Takes one emoji through the whole path, from font file to glyph to brick picture, and checks
 * that a glyph or font that can't be had gives an empty result and an error text naming it.
 */
#include "tools/levelgen/emoji_font.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "game/pictures/pixel_art.h"

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

TEST(EmojiFont, RendersAColourGlyphThatBecomesABrickPicture) {
  // The font comes from the system, so a machine without it skips instead of failing at Open.
  if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "fonts-noto-color-emoji is not installed";
  std::string error;
  auto font = levelgen::EmojiFont::Open(kFont, &error);
  ASSERT_TRUE(font) << error;
  auto cherries = font->Render(U'\U0001F352', &error);
  ASSERT_TRUE(cherries) << error;
  EXPECT_GE(cherries->width, 100);

  game::PixelArtStyle style;
  style.size = 24;
  style.colours = 8;
  game::Picture picture = game::MakePixelArt(*cherries, style);
  EXPECT_EQ(std::max(picture.Width(), picture.Height()), 24);
  EXPECT_GT(picture.OpaqueCount(), 100);

  // A variation selector has no picture of its own, so it stands in for an unrenderable glyph.
  EXPECT_FALSE(font->Render(U'\U000E0100', &error));
  EXPECT_NE(error.find("U+E0100"), std::string::npos) << error;
}

TEST(EmojiFont, AMissingFontIsReported) {
  std::string error;
  EXPECT_FALSE(levelgen::EmojiFont::Open("/nonexistent/font.ttf", &error));
  EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
}

}  // namespace
