/*
 * Checks a date value counted in ticks: its 64-bit binary form, conversion between UTC and local
 * time, text in both directions, and calendar arithmetic. Tests that depend on the zone set one
 * for their own scope and compare against instants worked out by hand. A tick is 100 ns, which
 * makes a day 864000000000 of them.
 */
#include "engine/platform/date_time.h"

#include <gtest/gtest.h>

#include "support/time_zone.h"

using engine::DateTime;
using engine::DateTimeKind;
using testing_support::ScopedTimeZone;

namespace {

// POSIX rules, so the tests need no zone database.
constexpr const char* kZones[] = {"UTC0", "EST5EDT,M3.2.0,M11.1.0", "IST-5:30", "NZST-12NZDT,M9.5.0,M4.1.0/3"};

}  // namespace

TEST(DateTime, LocalValueStoresItsUtcInstantWithTheLocalBit) {
  for (const char* zone : kZones) {
    ScopedTimeZone tz(zone);
    DateTime local = DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc).ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    // 738885 days of 864000000000 ticks give 638396640000000000; with the top bit set, the signed
    // value is that minus 2^63. The UTC instant is stored, so the number does not depend on the
    // zone.
    EXPECT_EQ(local.ToBinary(), -8584975396854775808LL) << zone;
  }
}

TEST(DateTime, BinaryFormRoundTripsToTheTickInEveryKind) {
  for (const char* zone : kZones) {
    ScopedTimeZone tz(zone);
    for (DateTimeKind kind : {DateTimeKind::Unspecified, DateTimeKind::Utc, DateTimeKind::Local}) {
      // The extra 1234 ticks are 123.4 microseconds, so a form that keeps just milliseconds would
      // fail.
      DateTime value = DateTime(2023, 7, 14, 18, 30, 15, 250, kind).AddTicks(1234);
      auto back = DateTime::FromBinary(value.ToBinary());
      ASSERT_TRUE(back.has_value());
      EXPECT_EQ(back->Ticks(), value.Ticks()) << zone;
      EXPECT_EQ(back->Kind(), kind);
    }
  }
  DateTime utc(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
  // UTC is marked by bit 62; an unspecified kind has no mark, so its binary form equals its ticks.
  EXPECT_EQ(utc.ToBinary(), utc.Ticks() | 0x4000000000000000LL);
  EXPECT_EQ(DateTime(2024, 1, 1).ToBinary(), DateTime(2024, 1, 1).Ticks());
}

TEST(DateTime, StoredLocalInstantSurvivesAChangeOfTimeZone) {
  int64_t binary;
  {
    ScopedTimeZone tz("IST-5:30");
    DateTime local(2024, 3, 1, 12, 0, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(local.ToUniversalTime(), DateTime(2024, 3, 1, 6, 30, 0, 0, DateTimeKind::Utc));
    binary = local.ToBinary();
  }
  ScopedTimeZone tz("EST5EDT,M3.2.0,M11.1.0");
  auto read = DateTime::FromBinary(binary);
  ASSERT_TRUE(read.has_value());
  // POSIX offsets count westwards, so IST-5:30 is ahead of UTC: 12:00 there is 06:30 UTC, which is
  // 01:30 five hours behind. Summer time has not begun on 1 March.
  EXPECT_EQ(*read, DateTime(2024, 3, 1, 1, 30, 0, 0, DateTimeKind::Local));
}

TEST(DateTime, LocalConversionFollowsDaylightSaving) {
  ScopedTimeZone tz("EST5EDT,M3.2.0,M11.1.0");
  EXPECT_EQ(DateTime(2024, 1, 15, 12, 0, 0, 0, DateTimeKind::Utc).ToLocalTime().Hour(), 7);
  EXPECT_EQ(DateTime(2024, 7, 15, 12, 0, 0, 0, DateTimeKind::Utc).ToLocalTime().Hour(), 8);
  EXPECT_EQ(DateTime(2024, 7, 15, 8, 0, 0, 0, DateTimeKind::Local).ToUniversalTime().Hour(), 12);
}

TEST(DateTime, BinaryFormWithTicksOutOfRangeDoesNotDecode) {
  EXPECT_FALSE(DateTime::FromBinary(DateTime::kMaxTicks + 1).has_value());
  // Has neither kind bit set, so it is refused for its tick count alone.
  EXPECT_FALSE(DateTime::FromBinary(0x3FFFFFFFFFFFFFFFLL).has_value());
  EXPECT_TRUE(DateTime::FromBinary(0).has_value());
}

TEST(DateTime, WritesTheInvariantGeneralAndShortDatePatterns) {
  DateTime t(2024, 1, 5, 15, 4, 5);
  EXPECT_EQ(t.ToString(), "01/05/2024 15:04:05");
  EXPECT_EQ(t.ToShortDateString(), "01/05/2024");
  EXPECT_EQ(DateTime::MinValue().ToString(), "01/01/0001 00:00:00");
}

TEST(DateTime, ParsesWhatItWritesAndRejectsOtherText) {
  DateTime t(2024, 12, 31, 23, 59, 58);
  // ParseInvariant returns an optional; an empty one never equals a value, so a failed parse fails
  // here.
  EXPECT_EQ(DateTime::ParseInvariant(t.ToString()), t);
  EXPECT_EQ(DateTime::ParseInvariant(t.ToShortDateString()), t.Date());
  // Leading zeros and the seconds may be left out.
  EXPECT_EQ(DateTime::ParseInvariant("1/5/2024 9:04"), DateTime(2024, 1, 5, 9, 4, 0));
  for (const char* bad : {"", "13/01/2024", "02/30/2023", "01/05/24", "01-05-2024", "01/05/2024 25:00:00",
                          "01/05/2024 10:00:00 PM", "garbage"})
    EXPECT_FALSE(DateTime::ParseInvariant(bad).has_value()) << bad;
}

TEST(DateTime, CalendarPartsAndArithmetic) {
  DateTime monday(2024, 1, 1);
  EXPECT_EQ(monday.DayOfWeek(), 1);
  EXPECT_EQ(DateTime(2024, 1, 7).DayOfWeek(), 0);
  DateTime leap(2024, 2, 29, 23, 0, 0);
  EXPECT_EQ(leap.DayOfYear(), 60);
  DateTime next = leap.AddHours(1.5);
  EXPECT_EQ(next.Month(), 3);
  EXPECT_EQ(next.Day(), 1);
  EXPECT_EQ(next.Minute(), 30);
  EXPECT_DOUBLE_EQ(engine::TotalDays(DateTime(2024, 3, 4, 12, 0, 0) - DateTime(2024, 3, 1)), 3.5);
  EXPECT_EQ(DateTime(2024, 3, 4, 12, 0, 0).Date(), DateTime(2024, 3, 4));
  // Steps beyond either end stop at the limit, while the constructor below throws for a day that
  // doesn't exist.
  EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
  EXPECT_EQ(DateTime::MaxValue().AddSeconds(1), DateTime::MaxValue());
  EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
}
