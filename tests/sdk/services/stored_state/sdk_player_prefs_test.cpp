/*
 * Covers how SDKPlayerPrefs encodes booleans, arrays and date-times in the plain integers and
 * strings of Prefs, and how it reads back entries that it did not write itself. Each test pairs a
 * typed call with a raw look at the same key, so the stored form is fixed as well as the round
 * trip. Unreadable text leads to a default and a warning, and the stored entry is left untouched.
 */
#include "sdk/services/stored_state/sdk_player_prefs.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "sdk/services/stored_state/my_player_prefs.h"
#include "support/time_zone.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::Prefs;
using sdk::SDKPlayerPrefs;

namespace {

class SDKPlayerPrefsTest : public testing::Test {
 protected:
  // A store in memory is opened before each test, so the tests leave no preferences behind on the
  // machine.
  void SetUp() override { Prefs::OpenInMemory(); }
};

}  // namespace

TEST_F(SDKPlayerPrefsTest, GetBooleanWritesTheDefaultOfAnAbsentKeyAndReadsOnlyOneAsTrue) {
  // The first read stores its default as 1, and that entry then outranks the default of false
  // passed by the second read.
  EXPECT_TRUE(SDKPlayerPrefs::GetBoolean("sound", true));
  EXPECT_EQ(Prefs::GetInt("sound", -1), 1);
  EXPECT_TRUE(SDKPlayerPrefs::GetBoolean("sound", false));

  EXPECT_FALSE(SDKPlayerPrefs::GetBoolean("music", false));
  EXPECT_EQ(Prefs::GetInt("music", -1), 0);

  // Only 1 means true. A stored 2 reads as false even with a default of true, and it is not
  // corrected in the store.
  Prefs::SetInt("odd", 2);
  EXPECT_FALSE(SDKPlayerPrefs::GetBoolean("odd", true));
  EXPECT_EQ(Prefs::GetInt("odd"), 2);

  SDKPlayerPrefs::SetBoolean("flag", true);
  EXPECT_EQ(Prefs::GetInt("flag"), 1);
  SDKPlayerPrefs::SetBoolean("flag", false);
  EXPECT_EQ(Prefs::GetInt("flag"), 0);
}

TEST_F(SDKPlayerPrefsTest, MyPlayerPrefsSharesTheEncodings) {
  EXPECT_TRUE(sdk::MyPlayerPrefs::GetBoolean("vibration", true));
  EXPECT_EQ(Prefs::GetInt("vibration"), 1);
  sdk::MyPlayerPrefs::SetBoolean("vibration", false);
  // The value written through one class is read through the other with the opposite default, so
  // the false can only come from the shared entry.
  EXPECT_FALSE(SDKPlayerPrefs::GetBoolean("vibration", true));
  sdk::MyPlayerPrefs::SetInt("n", 4);
  EXPECT_EQ(sdk::MyPlayerPrefs::GetInt("n", 0), 4);
  EXPECT_EQ(sdk::MyPlayerPrefs::GetInt("absent", 9), 9);
}

TEST_F(SDKPlayerPrefsTest, IntArraysEndEveryElementWithTheSeparator) {
  SDKPlayerPrefs::SetIntArray("a", std::vector<int>{3, 0, 12});
  // The separator follows each element, the last one included. A reader must therefore not take
  // the empty text after the final separator for a fourth element.
  EXPECT_EQ(Prefs::GetString("a"), "3|0|12|");
  EXPECT_EQ(SDKPlayerPrefs::GetIntArray("a"), (std::vector<int>{3, 0, 12}));

  // The vector type is spelled out because SetIntArray also takes floats and strings. An empty
  // array is stored as empty text under an existing key, and it reads the same as an absent key;
  // only HasKey tells them apart.
  SDKPlayerPrefs::SetIntArray("empty", std::vector<int>{});
  EXPECT_TRUE(Prefs::HasKey("empty"));
  EXPECT_EQ(Prefs::GetString("empty", "x"), "");
  EXPECT_TRUE(SDKPlayerPrefs::GetIntArray("empty").empty());
  EXPECT_TRUE(SDKPlayerPrefs::GetIntArray("absent").empty());

  Prefs::SetString("one", "5|");
  EXPECT_EQ(SDKPlayerPrefs::GetIntArray("one"), (std::vector<int>{5}));
  // The final separator is optional when reading: -6 ends at the end of the text and still counts.
  Prefs::SetString("unterminated", "5|-6");
  EXPECT_EQ(SDKPlayerPrefs::GetIntArray("unterminated"), (std::vector<int>{5, -6}));

  SDKPlayerPrefs::SetIntArray("values", std::vector<float>{1.5f, 2});
  EXPECT_EQ(Prefs::GetString("values"), "1.5|2|");
  SDKPlayerPrefs::SetIntArray("names", std::vector<std::string>{"a", "b"});
  EXPECT_EQ(Prefs::GetString("names"), "a|b|");
}

TEST_F(SDKPlayerPrefsTest, BoolArraysStoreTrueAndFalseWords) {
  SDKPlayerPrefs::SetBoolArray("claimed", {true, false});
  EXPECT_EQ(Prefs::GetString("claimed"), "True|False|");
  EXPECT_EQ(SDKPlayerPrefs::GetBoolArray("claimed"), (std::vector<bool>{true, false}));
  // Reading ignores case and the spaces around a word, although writing produces exactly "True"
  // and "False".
  Prefs::SetString("mixed", "TRUE|false| true |");
  EXPECT_EQ(SDKPlayerPrefs::GetBoolArray("mixed"), (std::vector<bool>{true, false, true}));
  SDKPlayerPrefs::SetBoolArray("none", {});
  EXPECT_EQ(Prefs::GetString("none", "x"), "");
  EXPECT_TRUE(SDKPlayerPrefs::GetBoolArray("none").empty());
}

TEST_F(SDKPlayerPrefsTest, ArrayPiecesThatDoNotParseReadAsDefaultsInPlaceAndTheKeyIsKept) {
  struct Case {
    const char* stored;
    std::vector<int> ints;
  };
  // A bad piece becomes 0 in its own place, so later elements keep their index: "7|x|9|" gives 7,
  // 0, 9. The empty piece in "1||2|" counts as bad too, 99999999999 does not fit an int, and "1.5"
  // is refused rather than cut to 1.
  for (Case c : {Case{"7|x|9|", {7, 0, 9}}, Case{"1||2|", {1, 0, 2}}, Case{"99999999999|4|", {0, 4}},
                 Case{"1.5|", {0}}}) {
    Prefs::SetString("ints", c.stored);
    // A new capture for each case keeps a warning from an earlier one from satisfying the check.
    engine::LogCapture log;
    EXPECT_EQ(SDKPlayerPrefs::GetIntArray("ints"), c.ints) << c.stored;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "prefs: 'ints' holds the piece")) << c.stored;
    EXPECT_EQ(Prefs::GetString("ints"), c.stored);
  }
  Prefs::SetString("bools", "True|maybe|True|");
  engine::LogCapture log;
  EXPECT_EQ(SDKPlayerPrefs::GetBoolArray("bools"), (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'maybe'"));
}

TEST_F(SDKPlayerPrefsTest, DateTimesAreStoredAsTheSignedBinaryFormInDecimal) {
  // A fixed zone makes the result independent of the machine's own setting. It is five hours
  // behind UTC, four in summer.
  testing_support::ScopedTimeZone tz("EST5EDT,M3.2.0,M11.1.0");
  DateTime local = DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc).ToLocalTime();
  SDKPlayerPrefs::SetDateTime("when", local);
  // A local time is stored as its UTC ticks with the top bit set, which makes the number negative:
  // 638396640000000000 - 9223372036854775808 = -8584975396854775808.
  EXPECT_EQ(Prefs::GetString("when"), "-8584975396854775808");

  // A tick is 100 nanoseconds, so the extra 4567 ticks are less than a millisecond and would
  // vanish if the value were stored in milliseconds. The date also falls in summer time, where the
  // offset differs from that of the January case.
  DateTime precise = DateTime(2024, 6, 30, 21, 15, 7, 321, DateTimeKind::Local).AddTicks(4567);
  SDKPlayerPrefs::SetDateTime("precise", precise);
  DateTime back = SDKPlayerPrefs::GetDateTime("precise", DateTime::MinValue());
  EXPECT_EQ(back.Ticks(), precise.Ticks());
  EXPECT_EQ(back.Kind(), DateTimeKind::Local);
}

TEST_F(SDKPlayerPrefsTest, DateTimeThatIsAbsentEmptyOrNotStoredFormGivesTheDefault) {
  DateTime def(2020, 2, 2);
  EXPECT_EQ(SDKPlayerPrefs::GetDateTime("absent", def), def);
  Prefs::SetString("empty", "");
  EXPECT_EQ(SDKPlayerPrefs::GetDateTime("empty", def), def);
  // The long number does parse as a 64-bit integer, but its ticks lie beyond the last date a
  // DateTime can hold, so parsing alone is not enough. The last entry is a readable date, which is
  // not the stored form either.
  for (const char* bad : {"yesterday", "12.5", "4611686018427387903", "01/05/2024 15:04:05"}) {
    Prefs::SetString("bad", bad);
    engine::LogCapture log;
    EXPECT_EQ(SDKPlayerPrefs::GetDateTime("bad", def), def) << bad;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not a date-time")) << bad;
    EXPECT_EQ(Prefs::GetString("bad"), bad);
  }
}
