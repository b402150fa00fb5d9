/*
 * Checks the CPU side of a Texture: reading and writing pixels, addressing outside its edges, bulk
 * loads, the area handed to an upload, and PNG files. Pixel (0, 0) is the bottom-left corner, and
 * rows run upwards in lists and raw bytes alike. Writes show at once to readers, but reach the
 * upload region only through Apply. Refused input is checked by its error line in a LogCapture,
 * which has to exist before the failing call.
 */
#include "engine/render/texture.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/log.h"

using engine::Color;
using engine::Texture;

namespace {

TEST(Texture, PixelsWrittenAreReadBackAtOnceWithoutApply) {
  Texture t(20, 10);
  EXPECT_EQ(t.GetPixel(3, 4), Color(0, 0, 0, 0));
  t.SetPixel(3, 4, Color(1, 0.5f, 0.25f, 1));
  Color c = t.GetPixel(3, 4);
  // Channels are stored in 8 bits, and 0.5 x 255 = 127.5 has no exact byte, so a value may come
  // back up to one step off.
  EXPECT_NEAR(c.r, 1.0f, 1.0f / 255);
  EXPECT_NEAR(c.g, 0.5f, 1.0f / 255);
  EXPECT_NEAR(c.b, 0.25f, 1.0f / 255);
  EXPECT_EQ(c.a, 1.0f);
  // Neighbours are untouched.
  EXPECT_EQ(t.GetPixel(4, 4).a, 0.0f);
  EXPECT_EQ(t.GetPixel(3, 5).a, 0.0f);
}

TEST(Texture, CoordinatesOutsideWrapOrClampByTheWrapMode) {
  Texture t(4, 4);
  t.SetPixel32(0, 0, {10, 0, 0, 255});
  t.SetPixel32(3, 3, {20, 0, 0, 255});
  // Under repeat, 4 wraps to 0 and -1 wraps to 3. Under clamp below, 9 becomes 3 and -5 becomes 0,
  // so the same two pixels answer the other way round.
  EXPECT_EQ(t.GetPixel32(4, 4).r, 10);  // repeat
  EXPECT_EQ(t.GetPixel32(-1, -1).r, 20);
  t.SetWrapMode(engine::WrapMode::Clamp);
  EXPECT_EQ(t.GetPixel32(9, 9).r, 20);
  EXPECT_EQ(t.GetPixel32(-5, -5).r, 10);
  // Writes outside the texture are dropped.
  t.SetPixel32(4, 0, {99, 0, 0, 255});
  EXPECT_EQ(t.GetPixel32(0, 0).r, 10);
}

TEST(Texture, SetPixelsReplacesEverythingAndRefusesAListOfTheWrongSize) {
  Texture t(3, 2);
  std::vector<Color> colors(6, Color(0, 1, 0, 1));
  // Index 5 is row 1, column 2 of a 3-wide texture: 1 x 3 + 2.
  colors[5] = Color(1, 0, 0, 1);
  t.SetPixels(colors);
  EXPECT_EQ(t.GetPixel(2, 1), Color(1, 0, 0, 1));  // the last entry is the top-right pixel
  EXPECT_EQ(t.GetPixel(0, 0), Color(0, 1, 0, 1));
  engine::LogCapture log;
  // A list of the wrong length is refused whole, so the earlier pixels must survive.
  t.SetPixels(std::vector<Color>(5, Color(1.0f)));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SetPixels got 5 colours for a 3x2 texture"));
  EXPECT_EQ(t.GetPixel(0, 0), Color(0, 1, 0, 1));
}

TEST(Texture, RawBytesFillRowsFromTheBottom) {
  Texture t(2, 2);
  std::vector<uint8_t> bytes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  t.LoadRawTextureData(bytes);
  EXPECT_EQ(t.GetPixel32(0, 0), (engine::Color32{1, 2, 3, 4}));
  // Four bytes make a pixel, so (1, 1) begins at offset (1 x 2 + 1) x 4 = 12, where the value 13
  // stands.
  EXPECT_EQ(t.GetPixel32(1, 1), (engine::Color32{13, 14, 15, 16}));
  engine::LogCapture log;
  t.LoadRawTextureData(std::span<const uint8_t>(bytes.data(), 15));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LoadRawTextureData got 15 bytes for a 2x2 texture"));
}

TEST(Texture, ApplyHandsOnlyTheWrittenAreaToTheUpload) {
  Texture t(16, 16);
  // Taking the region also empties it. Without this first take, the whole-texture region would
  // hide the small one tested below.
  EXPECT_EQ(t.TakeUploadRegion().x1, 16);  // a new texture uploads whole
  uint64_t version = t.Version();
  t.Apply();
  EXPECT_EQ(t.Version(), version) << "nothing written, nothing to apply";
  t.SetPixel(2, 3, Color(1.0f));
  t.SetPixel(5, 4, Color(1.0f));
  // Taking before Apply must not lose the pending writes; the next Apply still delivers both.
  EXPECT_TRUE(t.TakeUploadRegion().Empty()) << "not applied yet";
  t.Apply();
  EXPECT_GT(t.Version(), version);
  Texture::Region r = t.TakeUploadRegion();
  // The region is the box around both writes with exclusive upper ends: columns 2 to 5 give x1 =
  // 6, rows 3 and 4 give y1 = 5.
  EXPECT_EQ(r.x0, 2);
  EXPECT_EQ(r.y0, 3);
  EXPECT_EQ(r.x1, 6);
  EXPECT_EQ(r.y1, 5);
  EXPECT_TRUE(t.TakeUploadRegion().Empty());
}

TEST(Texture, APngKeepsItsPixelsAndItsBottomRowThroughSaveAndLoad) {
  Texture t(5, 3);
  t.SetPixel32(0, 0, {255, 0, 0, 255});   // bottom-left
  t.SetPixel32(4, 2, {0, 0, 255, 128});   // top-right, half transparent
  auto path = std::filesystem::temp_directory_path() / "brickmill_texture_test.png";
  ASSERT_TRUE(t.SavePng(path));
  auto image = engine::Image::LoadFile(path);
  ASSERT_TRUE(image);
  // PNG rows start at the top: the first stored pixel is our top-left.
  EXPECT_EQ(image->width, 5);
  EXPECT_EQ(image->height, 3);
  auto loaded = Texture::LoadFile(path);
  ASSERT_TRUE(loaded);
  // Two different opposite corners show up a vertical flip on one side only, since the file stores
  // rows from the top and the texture from the bottom.
  EXPECT_EQ(loaded->GetPixel32(0, 0), (engine::Color32{255, 0, 0, 255}));
  EXPECT_EQ(loaded->GetPixel32(4, 2), (engine::Color32{0, 0, 255, 128}));
  EXPECT_EQ(loaded->GetPixel32(2, 1).a, 0);
  std::filesystem::remove(path);
}

TEST(Texture, AMissingOrBrokenFileGivesNothingAndAnErrorLine) {
  engine::LogCapture log;
  EXPECT_EQ(Texture::LoadFile("/nonexistent/picture.png"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot read image /nonexistent/picture.png"));
  const char junk[] = "not a png at all";
  EXPECT_FALSE(engine::Image::LoadMemory(junk, sizeof(junk), "junk"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot decode junk"));
}

TEST(Texture, ACloneIsAnIndependentCopy) {
  Texture t(2, 2);
  t.SetFilterMode(engine::FilterMode::Point);
  t.SetPixel(1, 1, Color(1.0f));
  auto copy = t.Clone();
  // Settings and pixels are copied, but the clone has an identity of its own.
  EXPECT_NE(copy->Id(), t.Id());
  EXPECT_EQ(copy->GetFilterMode(), engine::FilterMode::Point);
  EXPECT_EQ(copy->GetPixel(1, 1), Color(1.0f));
  copy->SetPixel(1, 1, Color(0.0f));
  EXPECT_EQ(t.GetPixel(1, 1), Color(1.0f));
}

}  // namespace
