/*
 * Tests the shelf that stores imported walls as PNG files beside a JSON index in one folder. The
 * folder is static state of PictureShelf, so the fixture points it at a temporary directory before
 * each test and clears it afterwards. Most tests add small one-colour walls and read them back
 * through List() and Load(); others overwrite the index or a wall on disk to see how bad data is
 * handled. The name tests cover how a raw file path becomes text that can be shown and stored.
 */
#include "game/pictures/picture_shelf.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "support/temp_dir.h"

namespace {

using game::Picture;
using game::PictureShelf;

// A distinct little wall for each seed.
Picture Wall(int seed) {
  // Only the red value depends on the seed: seed 7 gives 140. Seeds up to 12 fit in a byte without
  // wrapping. The same seed gives identical pixels, which the tests for repeated walls rely on.
  Picture picture(4, 3);
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 3; ++y) picture.SetPixel(x, y, {static_cast<std::uint8_t>(seed * 20), 90, 40, 255});
  return picture;
}

class PictureShelfTest : public ::testing::Test {
 protected:
  void SetUp() override { PictureShelf::SetFolder(dir_.path() / "pictures"); }
  // Clears the shared folder while dir_ still exists, so later tests do not inherit a path into a
  // directory that belonged to this one.
  void TearDown() override { PictureShelf::SetFolder({}); }
  testsupport::TempDir dir_;
};

TEST_F(PictureShelfTest, KeepsTheNewestFewFirstAndDropsTheOldestWithItsFile) {
  std::vector<std::string> ids;
  // The names expected below fix kKeep at 6: eight walls p0 to p7 are added, so p0 and p1 fall off
  // and p2 is the oldest left.
  for (int i = 0; i < PictureShelf::kKeep + 2; ++i) ids.push_back(PictureShelf::Add("p" + std::to_string(i) + ".png", Wall(i))->id);
  auto list = PictureShelf::List();
  ASSERT_EQ(list.size(), static_cast<size_t>(PictureShelf::kKeep));
  EXPECT_EQ(list.front().name, "p7.png");
  EXPECT_EQ(list.back().name, "p2.png");
  EXPECT_FALSE(PictureShelf::Load(ids[0])) << "the oldest went, file and all";
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "pictures" / ("wall-" + ids[0] + ".png")));
  auto back = PictureShelf::Load(ids[7]);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Pixels(), Wall(7).Pixels());
}

TEST_F(PictureShelfTest, TheSameWallMadeAgainMovesToTheFrontAndKeepsItsStars) {
  const std::string first = PictureShelf::Add("cat.png", Wall(1))->id;
  PictureShelf::Add("dog.png", Wall(2));
  PictureShelf::SetStars(first, 2);
  // The lower value is ignored, so the wall still has 2 stars when it is added again.
  PictureShelf::SetStars(first, 1);  // never fewer than reached
  auto again = PictureShelf::Add("cat copy.png", Wall(1));
  ASSERT_TRUE(again);
  // The wall is recognised by its pixels, not its name: the id stays the same while the entry
  // takes the newer name and moves to the front.
  EXPECT_EQ(again->id, first);
  EXPECT_EQ(again->stars, 2);
  auto list = PictureShelf::List();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].name, "cat copy.png");
  EXPECT_EQ(list[1].name, "dog.png");
}

TEST_F(PictureShelfTest, AnUnreadableIndexOrWallIsLoggedAndLeftOut) {
  const std::string id = PictureShelf::Add("cat.png", Wall(1))->id;
  // Replaces the stored wall behind the shelf's back; the index still lists it, so the failure has
  // to come from decoding the file.
  dir_.Write("pictures/wall-" + id + ".png", "not a png");
  engine::LogCapture log;
  EXPECT_FALSE(PictureShelf::Load(id));
  EXPECT_TRUE(log.Contains("picture: "));
  EXPECT_FALSE(PictureShelf::Load("../../prefs")) << "only the shelf's own ids name files";

  dir_.Write("pictures/pictures.json", "{ broken");
  EXPECT_TRUE(PictureShelf::List().empty());
  EXPECT_TRUE(log.Contains("is unreadable; the list starts empty"));
  EXPECT_TRUE(PictureShelf::Add("dog.png", Wall(2))) << "a new list is started";
}

TEST(PictureShelfNames, ShowOnlyTheFileNameWithoutControlCharactersOrExcess) {
  EXPECT_EQ(PictureShelf::DisplayName("/home/me/Pictures/cat.png"), "cat.png");
  EXPECT_EQ(PictureShelf::DisplayName("C:\\Users\\me\\dog.jpg"), "dog.jpg");
  EXPECT_EQ(PictureShelf::DisplayName("bad\nname\x1b.png"), "badname.png");
  EXPECT_EQ(PictureShelf::DisplayName(""), "picture");
  // The limit is 40 bytes, not characters. In the next case the two-byte letter would end at byte
  // 41, so it is dropped whole and 39 remain.
  EXPECT_EQ(PictureShelf::DisplayName(std::string(60, 'a')).size(), 40u);
  // A cut never splits a character: 39 ASCII letters then "é" (two bytes).
  EXPECT_EQ(PictureShelf::DisplayName(std::string(39, 'a') + "\xC3\xA9" + "b").size(), 39u);
}

TEST_F(PictureShelfTest, NamesThatAreNotUtf8AreKeptAsLatin1AndTheIndexStaysReadable) {
  // File names from older systems or other locales arrive as raw bytes; the index is JSON, which takes only UTF-8.
  struct Case {
    std::string file, shown;
  };
  // Valid UTF-8 passes through, and a byte that fits no valid sequence is read as one Latin-1
  // character: E9 becomes C3 A9. Bytes 80 to 9F turn into control characters that way and are
  // removed, which can leave nothing but the fallback name.
  const Case cases[] = {
      {"caf\xE9.png", "caf\xC3\xA9.png"},                 // Latin-1 e-acute
      {"\xC3\xA9t\xE9.jpg", "\xC3\xA9t\xC3\xA9.jpg"},     // UTF-8 and Latin-1 mixed
      {"cut\xE2\x82.png", "cut\xC3\xA2.png"},              // a sequence cut short; the stray continuation is a C1 byte
      {"over\xC0\xAF.png", "over\xC3\x80\xC2\xAF.png"},    // an overlong slash is not a slash
      {"sur\xED\xA0\x80.png", "sur\xC3\xAD\xC2\xA0.png"},  // a UTF-16 surrogate
      {"\x85\x9F", "picture"},                           // nothing but C1 controls
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(PictureShelf::DisplayName(c.file), c.shown);
    // The same wall is added each time, so its one entry is renamed and must be at the front with
    // the new name.
    auto kept = PictureShelf::Add(c.file, Wall(3));
    ASSERT_TRUE(kept);
    auto list = PictureShelf::List();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front().name, c.shown);
  }
}

TEST_F(PictureShelfTest, StarsOutsideTheirRangeInTheIndexAreHeldToIt) {
  const std::string id = PictureShelf::Add("cat.png", Wall(1))->id;
  // The first value is 2^32 + 1 and would shrink to 1 if cut to 32 bits; the second is 2^64 - 1
  // and could turn into -1. Both must end at the upper bound of 10. Fractions and quoted numbers
  // are not integers and count as 0.
  const std::pair<const char*, int> cases[] = {{"4294967297", 10}, {"18446744073709551615", 10}, {"-7", 0},
                                               {"3", 3},           {"2.5", 0},                   {"\"3\"", 0}};
  for (const auto& [stars, expected] : cases) {
    SCOPED_TRACE(stars);
    dir_.Write("pictures/pictures.json", "[{\"id\":\"" + id + "\",\"name\":\"cat.png\",\"stars\":" + stars + "}]");
    auto list = PictureShelf::List();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].stars, expected);
  }
  // The brackets balance, so this is well-formed JSON and depth is the only ground for refusing
  // it.
  dir_.Write("pictures/pictures.json", std::string(100, '[') + std::string(100, ']'));
  EXPECT_TRUE(PictureShelf::List().empty()) << "an index nested past the JSON limits is refused";
}

TEST(PictureShelfNames, WithoutAFolderNothingIsKept) {
  // Set explicitly because this test runs without the fixture and the folder is shared static
  // state.
  PictureShelf::SetFolder({});
  EXPECT_FALSE(PictureShelf::Add("cat.png", Wall(1)));
  EXPECT_TRUE(PictureShelf::List().empty());
}

}  // namespace
