/*
 * Checks the separate stages that turn a source image into bricks: cropping, area scaling,
 * thresholding, clean-up and colour reduction. SourceImage holds float pixels with colour
 * multiplied by alpha and its top row first, whereas Picture holds byte colours with row 0 at the
 * bottom; Threshold is where one becomes the other. Each test feeds a stage a tiny hand-made image
 * whose result can be worked out on paper.
 */
#include "game/pictures/pixel_art.h"

#include <set>

#include <gtest/gtest.h>

#include "tests/support/picture_art.h"

namespace {

using game::Color32;
using game::SourceImage;
using testing_support::PictureFromArt;

// Stores colour already multiplied by alpha, the form the scaling code averages. Writing plain
// colour here would make half-covered pixels too bright once Threshold divides the alpha out
// again.
void Put(SourceImage& image, int x, int y, float r, float g, float b, float a) {
  float* p = image.At(x, y);
  p[0] = r * a;
  p[1] = g * a;
  p[2] = b * a;
  p[3] = a;
}

TEST(PixelArt, DownscalingAveragesCoverageWithoutDarkeningEdges) {
  // Two red pixels beside two transparent ones become one half-covered,
  // still fully red pixel: transparent pixels add no black.
  SourceImage image(2, 2);
  Put(image, 0, 0, 1, 0, 0, 1);
  Put(image, 0, 1, 1, 0, 0, 1);
  // Alpha averages to 2 / 4 = 0.5 and the stored red to 0.5 as well. Dividing one by the other
  // gives back full red, 255, instead of a darkened edge.
  SourceImage small = game::AreaDownscale(image, 1, 1);
  EXPECT_FLOAT_EQ(small.At(0, 0)[3], 0.5f);
  game::Picture picture = game::Threshold(small, 0.5f);
  EXPECT_EQ(picture.GetPixel(0, 0), (Color32{255, 0, 0, 255}));
}

TEST(PixelArt, FractionalScalesWeighEachSourcePixelByItsOverlap) {
  // Three pixels into two: the middle one is split between both outputs.
  SourceImage image(3, 1);
  Put(image, 0, 0, 1, 1, 1, 1);
  Put(image, 1, 0, 1, 1, 1, 0.5f);
  SourceImage small = game::AreaDownscale(image, 2, 1);
  // Each output spans 1.5 source pixels. The first takes all of pixel 0 and half of pixel 1, (1 +
  // 0.25) / 1.5 ≈ 0.83; the second takes the other half and the empty pixel 2, 0.25 / 1.5 ≈ 0.17.
  EXPECT_NEAR(small.At(0, 0)[3], (1.0f * 1 + 0.5f * 0.5f) / 1.5f, 1e-6);
  EXPECT_NEAR(small.At(1, 0)[3], (0.5f * 0.5f) / 1.5f, 1e-6);
}

TEST(PixelArt, ThresholdMakesEveryPixelABrickOrEmptyAndPutsTheTopRowLast) {
  SourceImage image(1, 3);
  Put(image, 0, 0, 0, 0, 1, 0.9f);   // top row of the source
  Put(image, 0, 1, 0, 1, 0, 0.49f);  // just below the threshold
  Put(image, 0, 2, 1, 0, 0, 0.5f);   // bottom row, exactly on it
  // The comparison includes the threshold itself, so 0.5 becomes a brick and 0.49 does not. Bricks
  // come out fully opaque whatever alpha they had.
  game::Picture picture = game::Threshold(image, 0.5f);
  EXPECT_EQ(picture.GetPixel(0, 2), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(picture.GetPixel(0, 1), (Color32{0, 0, 0, 0}));
  EXPECT_EQ(picture.GetPixel(0, 0), (Color32{255, 0, 0, 255}));
}

TEST(PixelArt, CroppingKeepsOnlyTheDrawnPart) {
  SourceImage image(5, 4);
  Put(image, 1, 1, 1, 1, 1, 1);
  Put(image, 3, 2, 1, 1, 1, 0.5f);
  SourceImage cropped = game::CropToContent(image);
  // The drawn pixels at (1, 1) and (3, 2) span columns 1 to 3 and rows 1 to 2; a half-transparent
  // pixel counts as drawn.
  EXPECT_EQ(cropped.width, 3);
  EXPECT_EQ(cropped.height, 2);
  EXPECT_FLOAT_EQ(cropped.At(0, 0)[3], 1.0f);
  // With nothing drawn there is no box to keep, and a width of 0 is how callers can tell.
  EXPECT_EQ(game::CropToContent(SourceImage(3, 3)).width, 0);

  int w = 0, h = 0;
  // The longer side gets the full size and the other is rounded: 128 × 24 / 136 ≈ 22.6 becomes 23.
  game::FitSize(136, 128, 24, &w, &h);
  EXPECT_EQ(w, 24);
  EXPECT_EQ(h, 23);
  game::FitSize(50, 100, 32, &w, &h);
  EXPECT_EQ(w, 16);
  EXPECT_EQ(h, 32);
}

TEST(PixelArt, SpecksGoAndPinholesCloseButRealHolesStay) {
  game::Picture picture = PictureFromArt({"#......",
                                          ".......",
                                          "..###..",
                                          "..#.#..",
                                          "..###..",
                                          "......."});
  game::Picture ring = PictureFromArt({"####",
                                       "#..#",
                                       "####"});
  game::RemoveSpecks(picture);
  game::RemoveSpecks(ring);
  // The art is written top row first, so its first line is y = 5 and the hole in its fourth line
  // is y = 2.
  EXPECT_FALSE(picture.IsOpaque(0, 5)) << "the lone brick is gone";
  EXPECT_TRUE(picture.IsOpaque(3, 2)) << "the one-pixel hole is filled";
  EXPECT_EQ(picture.GetPixel(3, 2), (Color32{200, 40, 40, 255}));
  EXPECT_EQ(ring.OpaqueCount(), 10) << "a two-pixel hole is part of the picture";
}

TEST(PixelArt, SmallIslandsGoLargeOnesStay) {
  game::Picture picture = PictureFromArt({"##....#",
                                          "#.....#",
                                          "......#",
                                          "...#..#",
                                          "....#.."});
  // Islands below 4 bricks go and one of exactly 4 stays. The right-hand column has 4; the corner
  // piece has 3 and the diagonal pair 2.
  game::RemoveIslands(picture, 4);
  EXPECT_EQ(picture.OpaqueCount(), 4);
  EXPECT_TRUE(picture.IsOpaque(6, 1));
  EXPECT_FALSE(picture.IsOpaque(0, 4));
  EXPECT_FALSE(picture.IsOpaque(3, 1)) << "a diagonal pair is one island of two";
}

TEST(PixelArt, QuantizingLeavesAtMostThePaletteAndKeepsTheShape) {
  game::Picture picture(16, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      if ((x + y) % 5 == 0) continue;
      picture.SetPixel(x, y, {static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 16), 90, 255});
    }
  }
  const int bricks = picture.OpaqueCount();
  game::Picture again = picture;
  game::Quantize(picture, 6);
  // A second run on an equal copy exposes any dependence on chance or leftover state in the
  // palette choice.
  game::Quantize(again, 6);
  std::set<std::uint32_t> colours;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      Color32 c = picture.GetPixel(x, y);
      // Cells on every fifth diagonal were left empty, so this shows that recolouring neither
      // fills nor removes a brick.
      EXPECT_EQ(c.a == 255, (x + y) % 5 != 0);
      if (c.a == 255) colours.insert(c.r << 16 | c.g << 8 | c.b);
    }
  }
  EXPECT_LE(colours.size(), 6u);
  // The lower bound catches a quantizer that meets the limit by merging nearly everything into one
  // colour.
  EXPECT_GE(colours.size(), 4u);
  EXPECT_EQ(picture.OpaqueCount(), bricks);
  EXPECT_EQ(picture.Pixels(), again.Pixels()) << "the same picture always gets the same palette";
}

}  // namespace
