/*
 * Builds picture files in memory, sends them through PictureImport and checks the wall, or the
 * refusal, that comes out. A Drawing turns a colour function into PNG or JPEG bytes, Imported runs
 * the steps to the end, and Palette reduces a wall to its distinct brick colours. Damaged and
 * oversized files come from small helpers that truncate, overwrite or forge bytes, so no test
 * needs a file on disk. Failures are reported through the import object itself, which is why tests
 * that expect a wall assert that it has not failed before they read the result. The last tests
 * call the decoder and header reader directly, without an import around them.
 */
#include "game/pictures/picture_import.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <tuple>

#include <gtest/gtest.h>

#include "game/levels/wall_layout.h"
#include "game/pictures/custom_level.h"
#include "game/pictures/image_file.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

using game::Color32;
using game::Picture;
using game::PictureImport;
using game::PictureProblem;

// The PNG test compares these values exactly after the import, so a change here must be repeated
// in its expected palette.
constexpr Color32 kRed{220, 30, 30, 255};
constexpr Color32 kBlue{30, 60, 220, 255};
constexpr Color32 kYellow{250, 220, 40, 255};
constexpr Color32 kGreen{40, 180, 60, 255};
constexpr Color32 kClear{0, 0, 0, 0};

// An image as a file would hold it, drawn top row first: `draw(x, y)` gives each pixel.
struct Drawing {
  int width, height;
  // Here y counts down from the top, as in a file, while Picture counts rows up from the bottom.
  // Both encoders call this for each pixel, so it should depend on x and y alone.
  std::function<Color32(int x, int y)> draw;

  // As PNG bytes (the encoder wants the picture's bottom-up rows).
  std::vector<std::uint8_t> Png() const {
    // Row y of the drawing goes to row height - 1 - y of the picture: in a 48-row drawing, row 0
    // lands on row 47, the top one.
    Picture picture(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) picture.SetPixel(x, height - 1 - y, draw(x, y));
    return game::EncodePng(picture);
  }
  // Alpha is dropped here, so a kClear pixel is written as plain black. Rows go out top first, the
  // order the JPEG writer expects, so there is no flip as in Png().
  std::vector<std::uint8_t> Jpeg(int quality = 92) const {
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        Color32 c = draw(x, y);
        rgb.insert(rgb.end(), {c.r, c.g, c.b});
      }
    std::vector<std::uint8_t> bytes;
    // The writer may hand over its output in several pieces, so the callback appends each one to
    // the vector passed as its context.
    stbi_write_jpg_to_func(
        [](void* out, void* data, int size) {
          auto* v = static_cast<std::vector<std::uint8_t>*>(out);
          v->insert(v->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
        },
        &bytes, width, height, 3, rgb.data(), quality);
    return bytes;
  }
};

// A 64 × 48 file with an 8-pixel transparent margin all round: 48 × 32
// drawn pixels in four quadrants, red and yellow over blue and green. At 12
// bricks wide each brick is exactly 4 × 4 source pixels.
Drawing Flag() {
  return {64, 48, [](int x, int y) {
            // Columns 8 to 55 and rows 8 to 39 are drawn, which gives the 48 × 32 area.
            if (x < 8 || y < 8 || x >= 56 || y >= 40) return kClear;
            // Both splits fall on brick edges: 24 of the 48 columns make 6 bricks and 16 of the 32
            // rows make 4. No brick mixes two colours, so the averaged colours stay exact.
            const bool left = x < 32, top = y < 24;
            return top ? (left ? kRed : kYellow) : (left ? kBlue : kGreen);
          }};
}

// Pins saturation and island size to 1, so that the tests differ only in wall size and number of
// colours. The other fields keep their defaults.
game::PixelArtStyle Style(int size, int colours) {
  game::PixelArtStyle style;
  style.size = size;
  style.colours = colours;
  style.saturation = 1.0f;
  style.minIsland = 1;
  return style;
}

// Runs the whole import and returns it even when a step failed. Callers have to look at Failed()
// themselves before they trust the result.
PictureImport Imported(std::vector<std::uint8_t> bytes, const std::string& name, game::PixelArtStyle style,
                       game::PictureImportLimits limits = {}) {
  PictureImport import(std::move(bytes), name, style, limits);
  import.RunAll();
  return import;
}

// Skips empty cells, because their colour would otherwise count as one more entry. Returning a set
// lets a test compare palettes without caring about order.
std::set<std::tuple<int, int, int>> Palette(const Picture& picture) {
  std::set<std::tuple<int, int, int>> colours;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x)
      if (picture.IsOpaque(x, y)) {
        Color32 c = picture.GetPixel(x, y);
        colours.emplace(c.r, c.g, c.b);
      }
  return colours;
}

// Follows one file the whole way, from PNG bytes to a playable level. It calls RunStep() by hand
// instead of RunAll(), so that the number of steps can be checked too.
TEST(PictureImport, TurnsASmallPngIntoACroppedWallWithItsOwnColoursBoostersAndReach) {
  PictureImport import(Flag().Png(), "flag.png", Style(12, 4));
  int steps = 0;
  while (import.RunStep()) ++steps;
  ASSERT_FALSE(import.Failed()) << import.Message();
  // The call that completes the last step already returns false, so the loop counts one fewer than
  // the steps run.
  EXPECT_EQ(steps + 1, PictureImport::StepCount()) << "one step per call";

  const Picture& wall = import.Result();
  ASSERT_EQ(wall.Width(), 12) << "the transparent margin is cropped away";
  // Height follows from the cropped shape: 48 pixels over 12 bricks is 4 pixels a brick, and 32 /
  // 4 = 8. All 12 × 8 = 96 cells are filled.
  ASSERT_EQ(wall.Height(), 8);
  EXPECT_EQ(wall.OpaqueCount(), 96);
  EXPECT_EQ(Palette(wall),
            (std::set<std::tuple<int, int, int>>{{220, 30, 30}, {250, 220, 40}, {30, 60, 220}, {40, 180, 60}}));
  // Rows count from the bottom: the file's top-left is the wall's (0, 7).
  EXPECT_EQ(wall.GetPixel(0, 7), kRed);
  // The next checks sit on both sides of the quadrant borders: column 5 is the last on the left
  // and 6 the first on the right, row 4 is the lowest of the upper half and 3 the highest of the
  // lower. An import shifted by one brick fails here.
  EXPECT_EQ(wall.GetPixel(5, 4), kRed);
  EXPECT_EQ(wall.GetPixel(6, 4), kYellow);
  EXPECT_EQ(wall.GetPixel(11, 7), kYellow);
  EXPECT_EQ(wall.GetPixel(5, 3), kBlue);
  EXPECT_EQ(wall.GetPixel(0, 0), kBlue);
  EXPECT_EQ(wall.GetPixel(11, 0), kGreen);

  const game::WallLayout layout;
  game::CustomLevel level = game::MakeCustomLevel("flag.png", "pictures/flag.png", wall, layout, 6, 7u);
  EXPECT_EQ(level.info.totalBlock, 96);
  EXPECT_EQ(level.info.starPopupInfos.size(), 2u);
  ASSERT_EQ(level.info.boosterPosition.size(), 3u);
  // Booster positions are brick coordinates, so each must name a cell that holds a brick; one over
  // an empty cell could not be collected by cutting.
  for (const auto& [kind, list] : level.info.boosterPosition)
    for (const glm::vec2& p : list.lstPos) EXPECT_TRUE(wall.IsOpaque(int(p.x), int(p.y)));

  // Each reach set holds exactly the bricks that arm length reaches; the
  // sets stop at the first that holds the whole wall, which sets the arm to buy.
  ASSERT_FALSE(level.reach.empty());
  // The sets are keyed by segment count in ascending order, so the first entry belongs to the arm
  // the player starts with.
  EXPECT_EQ(level.reach.begin()->first, layout.baseSegmentCount);
  for (const auto& [segments, set] : level.reach) {
    int reachable = 0;
    // CanReach yields a bool, which adds 1 for each brick in reach. The equal count and the check
    // on each member below together show that no reachable brick is left out and no unreachable
    // one is let in.
    for (const glm::vec2& p : wall.OpaquePositions()) reachable += layout.CanReach(int(p.x), int(p.y), segments);
    EXPECT_EQ(static_cast<int>(set.lstPos.size()), reachable) << segments << " segments";
    for (const glm::vec2& p : set.lstPos) EXPECT_TRUE(layout.CanReach(int(p.x), int(p.y), segments));
  }
  const auto& [longest, whole] = *level.reach.rbegin();
  EXPECT_EQ(whole.lstPos.size(), 96u);
  // The level stores segments to add, not the total, so the starting count is subtracted from the
  // longest key.
  EXPECT_EQ(level.info.maxArmLength, longest - layout.baseSegmentCount);
}

TEST(PictureImport, AJpegOfTheSamePictureKeepsItsShapeAndPalette) {
  PictureImport import = Imported(Flag().Jpeg(), "flag.jpg", Style(12, 4));
  ASSERT_FALSE(import.Failed()) << import.Message();
  // JPEG has no transparency: the margin comes out as the black background
  // it was saved on, which the border key takes away.
  EXPECT_EQ(import.Result().Width(), 12);
  EXPECT_EQ(import.Result().Height(), 8);
  // Lossy compression blurs the edge between drawing and margin, so a few border bricks may come
  // or go. The colours shift as well, which is why only their number is limited below.
  EXPECT_NEAR(import.Result().OpaqueCount(), 96, 4);
  EXPECT_LE(Palette(import.Result()).size(), 4u);
}

TEST(PictureImport, TakesAwayAFlatBackgroundButKeepsAPhotoWhole) {
  // A blue disc on white: the white that touches the border goes.
  Drawing logo{90, 90, [](int x, int y) {
                 // The strict comparison keeps offsets up to 29 on the axes, so the disc spans 16
                 // to 74 in both directions, 59 of the 90 pixels. Filling all 20 columns is
                 // therefore only possible after the white is removed and the rest cropped.
                 const int dx = x - 45, dy = y - 45;
                 return dx * dx + dy * dy < 30 * 30 ? kBlue : Color32{255, 255, 255, 255};
               }};
  PictureImport disc = Imported(logo.Jpeg(), "logo.jpg", Style(20, 4));
  ASSERT_FALSE(disc.Failed()) << disc.Message();
  EXPECT_EQ(disc.Result().Width(), 20) << "cropped to the disc";
  // A corner of the disc's bounding square lies outside the circle, so it must be empty, while the
  // middle must survive.
  EXPECT_FALSE(disc.Result().IsOpaque(0, 0));
  EXPECT_TRUE(disc.Result().IsOpaque(10, 10));

  // A photo's border changes colour all along it: every pixel is a brick.
  Drawing photo{80, 60, [](int x, int y) {
                  // The factors keep the gradient inside a byte: red ends at 79 × 3 = 237 and
                  // green at 100 + 59 × 2 = 218, so neither wraps round into a sudden jump.
                  return Color32{static_cast<std::uint8_t>(x * 3), static_cast<std::uint8_t>(100 + y * 2), 90, 255};
                }};
  PictureImport whole = Imported(photo.Jpeg(), "photo.jpg", Style(16, 8));
  ASSERT_FALSE(whole.Failed()) << whole.Message();
  // 80 × 60 at 16 bricks wide is 5 pixels a brick, hence 12 rows. A full count shows that no
  // border area was mistaken for background.
  EXPECT_EQ(whole.Result().OpaqueCount(), 16 * 12);
}

TEST(PictureImport, ALargePictureIsAveragedDownBeforeTheChainAndStillFillsTheWall) {
  // Squares of 100 pixels make a 30 × 20 chequerboard, one square for each brick. Square (0, 0)
  // has an even sum and is blue, its right neighbour red. The 6 million pixels stay below the 25
  // megapixel limit, so the picture is shrunk rather than refused.
  Drawing big{3000, 2000, [](int x, int y) { return (x / 100 + y / 100) % 2 ? kRed : kBlue; }};
  PictureImport import = Imported(big.Png(), "big.png", Style(30, 2));
  ASSERT_FALSE(import.Failed()) << import.Message();
  EXPECT_EQ(import.Result().Width(), 30);
  EXPECT_EQ(import.Result().Height(), 20);
  // Two colours: each square's brick is the mean of its box, so compare by hue.
  const Color32 topLeft = import.Result().GetPixel(0, 19), next = import.Result().GetPixel(1, 19);
  EXPECT_GT(topLeft.b, topLeft.r) << "the top-left square is blue";
  EXPECT_GT(next.r, next.b) << "the next one red";
  EXPECT_EQ(Palette(import.Result()).size(), 2u);
}

// A PNG header claiming a size, with no pixel data at all.
std::vector<std::uint8_t> PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  // PNG stores sizes with the high byte first, so the shift runs down from 24: a width of 640
  // becomes 0, 0, 2, 128.
  for (std::uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(v >> shift));
  bytes.insert(bytes.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
  bytes.insert(bytes.end(), {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82});
  return bytes;
}

// `keep` is the fraction of the file to leave, rounded down to whole bytes. The header survives a
// cut at 0.5, so the file is still recognised and fails as cut short.
std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, double keep) {
  bytes.resize(static_cast<size_t>(static_cast<double>(bytes.size()) * keep));
  return bytes;
}

// The pixel data of a PNG overwritten, its chunks and end still in place.
std::vector<std::uint8_t> Garbled(std::vector<std::uint8_t> png) {
  const std::uint8_t idat[4] = {'I', 'D', 'A', 'T'};
  auto at = std::search(png.begin(), png.end(), idat, idat + 4);
  // Starts behind the four letters of the chunk name and overwrites at most 20 bytes. The last 12
  // bytes are the closing IEND chunk and stay as they are, so the file looks complete and only
  // decoding can find the damage.
  for (auto it = at + 4; it < at + 24 && it < png.end() - 12; ++it) *it = 0xFF;
  return png;
}

// Each case pairs one bad file with the problem and the wording it must produce. All run through
// the same import, so the order of the checks matters too: a file with several faults reports the
// one found first.
TEST(PictureImport, RefusesEachBadFileWithItsOwnMessage) {
  const Drawing clear{16, 16, [](int, int) { return kClear; }};
  const Drawing flat{16, 16, [](int, int) { return kRed; }};
  // Cropping leaves just the 2 × 2 red block, and enlarging that to the wall size gives one plain
  // colour. That is why the expected problem is SingleColour and not TooLittle.
  const Drawing speck{64, 64, [](int x, int y) { return x >= 30 && x < 32 && y >= 30 && y < 32 ? kRed : kClear; }};
  // The crop keeps all 64 × 64 pixels, so at 24 bricks each covers 64 / 24 ≈ 2.67 pixels a side. A
  // line one pixel wide fills at most 3/8 of such a brick.
  const Drawing hairline{64, 64, [](int x, int y) { return x == y ? kRed : kClear; }};
  const Drawing dot{1, 1, [](int, int) { return kRed; }};
  // The blue term jumps from pixel to pixel, which keeps the PNG from shrinking to almost nothing:
  // it has to exceed the 100-byte limit below and have enough data to cut and garble.
  const Drawing photo{200, 150, [](int x, int y) {
                        return Color32{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                       static_cast<std::uint8_t>((x * 37 + y * 91) % 256), 255};
                      }};
  game::PictureImportLimits smallFiles;
  // A tiny limit makes an ordinary picture count as too heavy, which saves building a really large
  // file.
  smallFiles.maxFileBytes = 100;

  struct Case {
    const char* what;
    std::string name;
    std::vector<std::uint8_t> bytes;
    PictureProblem problem;
    // Only the start of the message is compared, so a case may leave out an ending that varies,
    // such as a byte count.
    std::string message;
    // Cases that leave this out run with the normal limits; only the byte limit case passes its
    // own.
    game::PictureImportLimits limits = {};
  };
  const std::string text = "just some words";
  const Case cases[] = {
      {"a text file", "notes.txt", {text.begin(), text.end()}, PictureProblem::NotAnImage,
       "notes.txt is not a PNG or JPEG picture."},
      {"an empty file", "empty.png", {}, PictureProblem::NotAnImage, "empty.png is not a PNG or JPEG picture."},
      {"a GIF", "anim.gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, PictureProblem::NotAnImage,
       "anim.gif is not a PNG or JPEG picture."},
      {"a PNG signature over garbage", "odd.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 1, 2, 3},
       PictureProblem::Damaged, "odd.png is damaged: its header can't be read."},
      {"a PNG cut in half", "half.png", Cut(photo.Png(), 0.5), PictureProblem::Damaged,
       "half.png is cut short: the file ends before the picture does."},
      {"a JPEG cut in half", "half.jpg", Cut(photo.Jpeg(), 0.5), PictureProblem::Damaged,
       "half.jpg is cut short: the file ends before the picture does."},
      {"a PNG with garbled pixel data", "garbled.png", Garbled(photo.Png()), PictureProblem::Damaged,
       "garbled.png is damaged and can't be read"},
      {"a header claiming 30000 x 30000", "bomb.png", PngHeaderOnly(30000, 30000), PictureProblem::TooLarge,
       "bomb.png is too large: 30000 x 30000 pixels (at most 25 megapixels)."},
      {"a side over the limit", "strip.png", PngHeaderOnly(20000, 10), PictureProblem::TooLarge,
       "strip.png is too large: 20000 x 10 pixels"},
      {"a file over the byte limit", "heavy.png", photo.Png(), PictureProblem::TooLarge, "heavy.png is too large: ",
       smallFiles},
      {"a 1 x 1 pixel", "dot.png", dot.Png(), PictureProblem::TooSmall,
       "dot.png is too small: 1 x 1 pixels (at least 4 x 4)."},
      {"a fully transparent picture", "clear.png", clear.Png(), PictureProblem::Transparent,
       "clear.png is fully transparent: there is nothing to build a wall of."},
      {"a single colour", "red.png", flat.Png(), PictureProblem::SingleColour,
       "red.png is a single colour: there is no picture to build a wall of."},
      {"a single colour as JPEG", "red.jpg", flat.Jpeg(70), PictureProblem::SingleColour,
       "red.jpg is a single colour"},
      {"a speck on a transparent page, blown up to a plain block", "speck.png", speck.Png(),
       PictureProblem::SingleColour, "speck.png is a single colour"},
      {"a hairline thinner than a brick", "line.png", hairline.Png(), PictureProblem::TooLittle,
       "line.png has too little drawn in it to make a wall."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PictureImport import = Imported(c.bytes, c.name, Style(24, 8), c.limits);
    EXPECT_TRUE(import.Failed());
    EXPECT_EQ(import.Problem(), c.problem);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(import.Message().rfind(c.message, 0), 0u) << import.Message();
    EXPECT_TRUE(import.Result().Empty());
  }
}

TEST(PictureImport, AHugeHeaderIsRefusedAtTheCheckBeforeAnyPixelIsDecoded) {
  // The two sides multiply to 10,000,000,000, more than 32 bits can hold, so a product computed in
  // that width would wrap instead of exceeding the limit.
  PictureImport import(PngHeaderOnly(100000, 100000), "bomb.png", Style(24, 8));
  EXPECT_EQ(import.NextStep(), PictureImport::Step::Check);
  EXPECT_FALSE(import.RunStep());
  EXPECT_EQ(import.Problem(), PictureProblem::TooLarge);
  // A failed step does not advance, so NextStep() still names the step that refused the file.
  EXPECT_EQ(import.NextStep(), PictureImport::Step::Check) << "the decoder never ran";
}

TEST(ImageFile, TheDecoderRefusesAHeaderPastItsCeilingBeforeAllocatingThePixels) {
  // Level pictures and shelved walls are decoded without the import's checks; this ceiling is theirs.
  const std::pair<std::uint32_t, std::uint32_t> tooLarge[] = {{10000, 10000}, {16'000'000, 5}, {8001, 8000}};
  // The last pair is 64,008,000 pixels and 8000 × 8000 further down is exactly 64,000,000, so the
  // two sit closely on either side of the ceiling. The 16,000,000 × 5 strip shows that one very
  // short side does not help.
  for (const auto& [width, height] : tooLarge) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    std::string error;
    EXPECT_FALSE(game::DecodeImage(PngHeaderOnly(width, height), &error));
    EXPECT_EQ(error, "picture too large");
    // Without this the second check could pass on the text left by the first decoder.
    error.clear();
    EXPECT_FALSE(game::Picture::Decode(PngHeaderOnly(width, height), &error));
    EXPECT_EQ(error, "picture too large");
  }
  std::string error;
  EXPECT_FALSE(game::DecodeImage(PngHeaderOnly(8000, 8000), &error)) << "under the ceiling, no pixel data";
  // This header gets past the size check and fails later for lack of pixels, so only the reason is
  // tested, not success.
  EXPECT_NE(error, "picture too large");
}

TEST(ImageFile, ReadsTheSizeFromTheHeaderAlone) {
  // The bytes contain no pixel data, so getting a size back shows that nothing beyond the header
  // is needed.
  auto header = game::ReadImageHeader(PngHeaderOnly(640, 480));
  ASSERT_TRUE(header);
  EXPECT_EQ(header->width, 640);
  EXPECT_EQ(header->height, 480);
  EXPECT_EQ(game::SniffImageFormat(Flag().Jpeg()), game::ImageFormat::Jpeg);
  EXPECT_TRUE(game::HasImageEnd(Flag().Jpeg(), game::ImageFormat::Jpeg));
}

}  // namespace
