#pragma once
// A calendar date-time: a count of 100 ns ticks since 0001-01-01 00:00:00 and
// a kind telling whether the reading is UTC, local time or unspecified.
//
// Comparisons and differences look at the ticks only, never at the kind, so a
// local and a UTC value of the same clock reading compare equal. Local <-> UTC
// conversion uses the machine's current time zone (the C library's, so TZ
// applies). Game code asks engine::Clock for "now"; UtcNow() here is the raw
// device clock.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// A span of ticks (100 ns).
using TickSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

// Seconds, days and milliseconds of a span (fractional).
inline double TotalSeconds(TickSpan span) { return static_cast<double>(span.count()) / 1e7; }
inline double TotalMilliseconds(TickSpan span) { return static_cast<double>(span.count()) / 1e4; }
inline double TotalDays(TickSpan span) { return static_cast<double>(span.count()) / 864e9; }

class DateTime {
 public:
  static constexpr int64_t kTicksPerMillisecond = 10'000;
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = 864'000'000'000;
  // 9999-12-31 23:59:59.9999999
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;
  // 1970-01-01 00:00:00
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  // 0001-01-01 00:00:00, unspecified.
  constexpr DateTime() = default;
  // Ticks outside [0, kMaxTicks] are clamped into it.
  explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // A calendar reading. Fields out of range are a programming error
  // (std::out_of_range); text from outside goes through ParseInvariant.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  static DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(kMaxTicks); }
  static DateTime UnixEpoch() { return DateTime(kUnixEpochTicks, DateTimeKind::Utc); }
  // The device's wall clock, untreated.
  static DateTime UtcNow();
  static DateTime LocalNow();
  // From a system_clock reading (UTC).
  static DateTime FromTimePoint(std::chrono::system_clock::time_point point);

  int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  DateTime WithKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

  int Year() const;
  int Month() const;   // 1..12
  int Day() const;     // 1..31
  int Hour() const;    // 0..23
  int Minute() const;  // 0..59
  int Second() const;  // 0..59
  int Millisecond() const;
  // 0 Sunday .. 6 Saturday.
  int DayOfWeek() const;
  int DayOfYear() const;
  // Midnight of the same day, same kind.
  DateTime Date() const;
  // Time since midnight.
  TickSpan TimeOfDay() const;

  DateTime AddTicks(int64_t ticks) const;
  DateTime AddMilliseconds(double milliseconds) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddMinutes(double minutes) const;
  DateTime AddHours(double hours) const;
  DateTime AddDays(double days) const;

  // Local values become UTC through the zone's offset at that time; UTC stays;
  // unspecified is taken as local.
  DateTime ToUniversalTime() const;
  // UTC values become local; local stays; unspecified is taken as UTC.
  DateTime ToLocalTime() const;

  // The 64-bit binary form: bits 0-61 ticks, bit 62 UTC, bit 63 local. A local
  // value stores the UTC ticks of its instant, so it survives a change of zone.
  int64_t ToBinary() const;
  // Nothing when the ticks are out of range.
  static std::optional<DateTime> FromBinary(int64_t data);

  // The invariant general pattern "G": "01/05/2024 15:04:05".
  std::string ToString() const;
  // The invariant short date pattern "d": "01/05/2024".
  std::string ToShortDateString() const;
  // "2024-01-05 15:04:05.123" for log lines.
  std::string ToIsoString() const;
  // Reads "MM/dd/yyyy" optionally followed by " HH:mm:ss" (the two patterns
  // above); nothing when the text is not such a date.
  static std::optional<DateTime> ParseInvariant(std::string_view text,
                                                DateTimeKind kind = DateTimeKind::Unspecified);

  friend TickSpan operator-(const DateTime& a, const DateTime& b) { return TickSpan(a.ticks_ - b.ticks_); }
  friend DateTime operator+(const DateTime& a, TickSpan span) { return a.AddTicks(span.count()); }
  friend DateTime operator-(const DateTime& a, TickSpan span) { return a.AddTicks(-span.count()); }
  friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
  friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }

 private:
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
