/*
 * Checks the PNG encoder against stb_image as well as the game's own decoder, so a row flip made
 * by both of ours can't cancel out.
 */
#include "game/levels/picture.h"

#include <gtest/gtest.h>

#include "tests/support/picture_art.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace {

TEST(PngFile, EncodesTheTopRowFirstAndDecodesBackToTheSamePicture) {
  game::Picture picture = testing_support::PictureFromArt({"#.",
                                                           ".."});
  picture.SetPixel(1, 0, {0, 0, 255, 255});
  std::vector<std::uint8_t> png = game::EncodePng(picture);
  int w = 0, h = 0, n = 0;
  unsigned char* raw = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 4);
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(raw[3], 255) << "file row 0 is the picture's top row";
  // Byte 14: 8 skips file row 0 (two RGBA pixels), 4 the left pixel, 2 red and green. Picture y
  // counts upwards.
  EXPECT_EQ(raw[2 * 4 * 1 + 4 + 2], 255) << "the blue pixel is bottom right";
  stbi_image_free(raw);

  auto back = game::Picture::Decode(png);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Pixels(), picture.Pixels());
  EXPECT_EQ(game::EncodePng(*back), png);
}

}  // namespace
