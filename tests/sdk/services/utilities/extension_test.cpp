/*
 * These tests pin down the exact text and numbers produced by the static helpers for number
 * formatting, time spans, timestamps, colours, slices, hashes and Base64. Most of them feed a
 * value in and compare the result directly, so the tables serve as the record of rounding and
 * cut-off rules. The timestamp tests chain helpers, turning dates into milliseconds and then
 * measuring or converting back.
 */
#include "sdk/services/utilities/extension.h"

#include <gtest/gtest.h>

#include "support/time_zone.h"

using engine::DateTime;
using engine::DateTimeKind;
using sdk::Extension;

TEST(Extension, ShortNumberStringGroupsUpTo99999AndCountsThousandsAbove) {
  struct Case {
    int num;
    const char* text;
  };
  // From 100000 upwards whole thousands are cut, not rounded, so 1999999 gives 1999K. Negative
  // numbers never take the short form here, whatever their size.
  for (Case c : {Case{0, "0"}, Case{999, "999"}, Case{12345, "12,345"}, Case{99999, "99,999"},
                 Case{100000, "100K"}, Case{123456, "123K"}, Case{1999999, "1999K"}, Case{5000000, "5000K"},
                 Case{-1234567, "-1,234,567"}})
    EXPECT_EQ(Extension::ToShortNumberString(c.num), c.text) << c.num;
}

TEST(Extension, ShortNumberStringOfFloatsRoundsThousands) {
  EXPECT_EQ(Extension::ToShortNumberString(99999.4), "99,999");
  // The cut-off is tested on the unrounded value. 99999.5 is still below 100000, so it is grouped
  // and only then rounds up to 100,000.
  EXPECT_EQ(Extension::ToShortNumberString(99999.5), "100,000");
  EXPECT_EQ(Extension::ToShortNumberString(100000.0), "100K");
  // Unlike the integer overload this one rounds: 1999999 / 1000 = 1999.999, which becomes 2000K.
  EXPECT_EQ(Extension::ToShortNumberString(1999999.0), "2000K");
  EXPECT_EQ(Extension::ToShortNumberString(123456.0f), "123K");
  EXPECT_EQ(Extension::ToShortNumberString(1500.5f), "1,501");
}

TEST(Extension, FullNumberStringIsN0) {
  EXPECT_EQ(Extension::ToFullNumberString(1234567), "1,234,567");
  EXPECT_EQ(Extension::ToFullNumberString(2.5), "3");
  // Halves round away from zero on both sides, and a negative value that rounds to zero loses its
  // sign, as -0.4 shows.
  EXPECT_EQ(Extension::ToFullNumberString(-2.5), "-3");
  EXPECT_EQ(Extension::ToFullNumberString(-0.4), "0");
  EXPECT_EQ(Extension::ToFullNumberString(1e15), "1,000,000,000,000,000");
  EXPECT_EQ(Extension::ToFullNumberString(999.5f), "1,000");
}

TEST(Extension, RoundNumberKeepsThreeLeadingDigitsWithTiesToEven) {
  struct Case {
    float num;
    float result;
  };
  // Ties go to the even digit: 12350 is 123.5 hundreds and becomes 124, while 12250 is 122.5
  // hundreds and becomes 122. Values below 100 come back unchanged, fractions included.
  for (Case c : {Case{12345.6f, 12300}, Case{1234, 1230}, Case{98765, 98800}, Case{999.5f, 1000}, Case{99.4f, 99.4f},
                 Case{12350, 12400}, Case{12250, 12200}, Case{100, 100}, Case{-5000, -5000}, Case{0.5f, 0.5f}})
    EXPECT_FLOAT_EQ(Extension::RoundNumber(c.num), c.result) << c.num;
}

TEST(Extension, TimeStringsUseThePartsOfTheSpan) {
  EXPECT_EQ(Extension::ToShortTimeString(3725), "02:05");
  EXPECT_EQ(Extension::ToShortTimeString(59.6), "00:59");
  // The span is first rounded to milliseconds and then split into parts. 59.9996 becomes 60.000
  // and shows a full minute, while 59.6 keeps its fraction and shows 59.
  EXPECT_EQ(Extension::ToShortTimeString(59.9996), "01:00");
  // Each format prints its own parts and drops larger ones instead of carrying them over, so a
  // full hour reads 00:00 here and 90000 seconds, one day and one hour, reads 1:00:00 below.
  EXPECT_EQ(Extension::ToShortTimeString(3600), "00:00");
  EXPECT_EQ(Extension::ToFullTimeString(3725), "1:02:05");
  EXPECT_EQ(Extension::ToFullTimeString(90000), "1:00:00");
  EXPECT_EQ(Extension::ToFullTimeStringWithDay(2 * 86400 + 5 * 3600 + 7 * 60 + 9), "2:05:07");
  EXPECT_EQ(Extension::ToFullTimeStringWithDaySecond(2 * 86400 + 5 * 3600 + 7 * 60 + 9), "2d 05:07:09");
  // The adaptive forms switch at exactly one day: 86399 seconds has no day part, 86400 has.
  EXPECT_EQ(Extension::ToFullAdaptiveTimeString(86399), "23:59:59");
  EXPECT_EQ(Extension::ToFullAdaptiveTimeString(86400), "1d 00:00:00");
  EXPECT_EQ(Extension::ToShortAdaptiveTimeString(2 * 86400 + 5 * 3600 + 100), "2d 05h");
  EXPECT_EQ(Extension::ToShortAdaptiveTimeString(3725), "1:02:05");
}

TEST(Extension, To2DigitNumberPadsSingleDigits) {
  EXPECT_EQ(Extension::To2DigitNumber(0), "00");
  EXPECT_EQ(Extension::To2DigitNumber(9), "09");
  EXPECT_EQ(Extension::To2DigitNumber(10), "10");
  EXPECT_EQ(Extension::To2DigitNumber(123), "123");
  // The minus sign counts towards the width, so no zero is added.
  EXPECT_EQ(Extension::To2DigitNumber(-3), "-3");
}

TEST(Extension, ToDecimalWritesPlainDecimalTextWithFifteenSignificantDigits) {
  struct Case {
    double d;
    const char* text;
  };
  // Fifteen digits hide binary noise, so 0.1 + 0.2 prints as 0.3. Values beyond 2^96 - 1 are held
  // at that limit, and ones too small for the format become 0.
  for (Case c : {Case{0.00001, "0.00001"}, Case{1.0, "1"}, Case{0.1 + 0.2, "0.3"}, Case{123.456, "123.456"},
                 Case{-2.5, "-2.5"}, Case{1e20, "100000000000000000000"}, Case{1.0 / 3, "0.333333333333333"},
                 Case{7.922816251426434e28, "79228162514264337593543950335"}, Case{1e30, "79228162514264337593543950335"},
                 Case{1e-30, "0"}, Case{0.0, "0"}})
    EXPECT_EQ(Extension::ToDecimal(c.d), c.text) << c.d;
}

TEST(Extension, JavaTimeStampReadsTheClockWithoutConvertingTheKind) {
  // POSIX zone strings count west of Greenwich as positive, so this zone is 5 hours 30 minutes
  // ahead of UTC.
  testing_support::ScopedTimeZone tz("IST-5:30");
  DateTime utc(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
  EXPECT_DOUBLE_EQ(Extension::ToJavaTimeStamp(utc), 1704067200000.0);
  // The same instant as local time reads 05:30 on the local clock.
  EXPECT_DOUBLE_EQ(Extension::ToJavaTimeStamp(utc.ToLocalTime()), 1704067200000.0 + 5.5 * 3600e3);
  DateTime back = Extension::JavaTimeStampToDateTime(1704067200123.0);
  EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(back, utc.AddMilliseconds(123));
  EXPECT_EQ(Extension::TimeStampToDateTime(1704067200.0), utc);
}

TEST(Extension, DeltasBetweenTimestamps) {
  double t0 = Extension::ToJavaTimeStamp(DateTime(2024, 3, 1, 23, 59, 0));
  double t1 = Extension::ToJavaTimeStamp(DateTime(2024, 3, 2, 0, 1, 0));
  EXPECT_DOUBLE_EQ(Extension::DeltaSecond(t1, t0), 120);
  EXPECT_DOUBLE_EQ(Extension::DeltaMinute(t1, t0), 2);
  EXPECT_DOUBLE_EQ(Extension::DeltaHour(t1, t0), 2.0 / 60);
  // Days are counted by calendar date, not by 24-hour spans. Two minutes across midnight make 1,
  // and a minute within the same date makes 0.
  EXPECT_EQ(Extension::DeltaDay(t1, t0), 1);
  EXPECT_EQ(Extension::DeltaDay(t0, t1), -1);
  EXPECT_EQ(Extension::DeltaDay(t0, t0 - 60e3), 0);
  EXPECT_DOUBLE_EQ(Extension::DeltaSecondToNextDay(t0), 60);
  // The target is 08:30 on the following day: 60 seconds to midnight plus 30600 after it.
  EXPECT_DOUBLE_EQ(Extension::DeltaSecondToNextDayinTime(t0, 8, 30), 60 + 8.5 * 3600);
  EXPECT_DOUBLE_EQ(Extension::AddMinutes(t0, 2), t1);
  EXPECT_EQ(Extension::ToDayOfWeek(Extension::ToJavaTimeStamp(DateTime(2024, 3, 3))), 1);  // Sunday
  EXPECT_EQ(Extension::ToDayOfWeek(Extension::ToJavaTimeStamp(DateTime(2024, 3, 9))), 7);  // Saturday
}

TEST(Extension, ColourPacksAsArgbAndBack) {
  EXPECT_EQ(Extension::ToInt({1, 0, 0, 1}), 0xFFFF0000u);
  // Channels are rounded to bytes: 0.5 * 255 = 127.5 becomes 128, or 0x80. Alpha sits in the top
  // byte, so a zero alpha leaves the leading digits zero.
  EXPECT_EQ(Extension::ToInt({0, 0.5f, 1, 0}), 0x000080FFu);
  glm::vec4 c = Extension::ToColor(0x80FF4000u);
  EXPECT_FLOAT_EQ(c.r, 1);
  EXPECT_FLOAT_EQ(c.g, 64 / 255.0f);
  EXPECT_FLOAT_EQ(c.b, 0);
  EXPECT_FLOAT_EQ(c.a, 128 / 255.0f);
  EXPECT_EQ(Extension::ToInt(Extension::ToColor(0x12345678u)), 0x12345678u);
}

TEST(Extension, ListsHashesAndBase64) {
  EXPECT_EQ(Extension::ListIntToString({1, 22, -3}), "1,22,-3");
  EXPECT_EQ(Extension::ListIntToString({}), "");
  std::vector<int> data{1, 2, 3, 4, 5};
  EXPECT_EQ(Extension::SubArray(data, 1, 3), (std::vector<int>{2, 3, 4}));
  // A count that runs past the end is clipped to what is left, and a start beyond the end gives an
  // empty result instead of an error.
  EXPECT_EQ(Extension::SubArray(data, 3, 10), (std::vector<int>{4, 5}));
  EXPECT_TRUE(Extension::SubArray(data, 7, 1).empty());
  EXPECT_EQ(Extension::sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(Extension::sha256(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Extension::base64("Brickmill"), "QnJpY2ttaWxs");
  EXPECT_EQ(Extension::base64("ab"), "YWI=");
  EXPECT_EQ(Extension::base64(""), "");
  // Encoding works on the raw bytes. This is one character in UTF-8 but two bytes, hence a single
  // padding sign.
  EXPECT_EQ(Extension::base64("\xc3\xa9"), "w6k=");
  EXPECT_TRUE(Extension::IsPlayServicesAvailable());
}
