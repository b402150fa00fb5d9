/*
 * Implements a date-time as one clamped tick count plus a kind. Calendar fields are derived from
 * the ticks on demand through std::chrono's civil calendar, and arithmetic goes through AddTicks,
 * which stops at the ends of the range. Zone conversion asks the C library for the offset at a UTC
 * instant or at a local reading, and both the kind conversions and the binary form build on those
 * two helpers.
 */
#include "engine/platform/date_time.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace engine {
namespace {

using namespace std::chrono;

constexpr int64_t kLocalMask = static_cast<int64_t>(0x8000000000000000ull);
constexpr int64_t kUtcMask = 0x4000000000000000ll;
constexpr int64_t kTicksMask = 0x3FFFFFFFFFFFFFFFll;
// Binary forms of local values near MinValue wrap below this ceiling.
constexpr int64_t kTicksCeiling = 0x4000000000000000ll;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kDaysToUnixEpoch = 719162;

// Rounds toward negative infinity, where plain division rounds toward zero. Instants before 1970
// need this: -15 / 10 gives -2, not -1.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int64_t Clamp(int64_t ticks) { return std::clamp<int64_t>(ticks, 0, DateTime::kMaxTicks); }

int64_t UnixSeconds(int64_t ticks) { return FloorDiv(ticks - DateTime::kUnixEpochTicks, DateTime::kTicksPerSecond); }

// Seconds local time is ahead of UTC at the UTC instant.
int64_t OffsetAtUtc(int64_t utcTicks) {
  time_t t = static_cast<time_t>(UnixSeconds(utcTicks));
  tm local{};
  if (!localtime_r(&t, &local)) return 0;
  return local.tm_gmtoff;
}

// Seconds local time is ahead of UTC at the local clock reading. Readings in
// a daylight-saving gap or overlap get whichever offset mktime settles on.
int64_t OffsetAtLocal(int64_t localTicks) {
  int64_t localSeconds = UnixSeconds(localTicks);
  time_t t = static_cast<time_t>(localSeconds);
  tm fields{};
  if (!gmtime_r(&t, &fields)) return 0;
  // A negative value makes mktime decide by itself whether daylight saving applies to this
  // reading.
  fields.tm_isdst = -1;
  // The fields hold the local reading, and mktime returns the UTC instant for it, so the
  // difference is the offset. A reading of 12:00 two hours ahead of UTC maps to 10:00 and yields
  // 7200.
  time_t utc = mktime(&fields);
  // -1 is mktime's failure value, but also the valid second before the Unix epoch; both take the
  // offset found by treating the reading as UTC.
  if (utc == static_cast<time_t>(-1)) return OffsetAtUtc(localTicks);
  return localSeconds - static_cast<int64_t>(utc);
}

// Ticks must not be negative, since the division truncates; the constructors ensure that. Ticks 0
// becomes day -719162 from the Unix epoch, which is 0001-01-01.
year_month_day Civil(int64_t ticks) {
  return year_month_day{sys_days{days{ticks / DateTime::kTicksPerDay - kDaysToUnixEpoch}}};
}

std::string TwoDigits(int v) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d", v);
  return buffer;
}

// Reads 1 to `maxDigits` decimal digits at `pos`.
bool ReadNumber(std::string_view text, size_t& pos, int minDigits, int maxDigits, int& out) {
  size_t start = pos;
  int value = 0;
  while (pos < text.size() && pos - start < static_cast<size_t>(maxDigits) && text[pos] >= '0' && text[pos] <= '9')
    value = value * 10 + (text[pos++] - '0');
  // On failure `out` keeps its value, but `pos` may already have moved past some digits, so
  // callers give up rather than retry.
  if (pos - start < static_cast<size_t>(minDigits)) return false;
  out = value;
  return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

// Callers must first check month 1..12 and day 1..31, because std::chrono's month and day hold
// only small values and a larger number could turn into a valid one. ok() then rejects dates such
// as 30 February.
bool ValidFields(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  if (year < 1 || year > 9999) return false;
  if (!year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                      std::chrono::day{static_cast<unsigned>(day)}}
           .ok())
    return false;
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 && millisecond >= 0 &&
         millisecond < 1000;
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(Clamp(ticks)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
  if (month < 1 || month > 12 || day < 1 || day > 31 ||
      !ValidFields(year, month, day, hour, minute, second, millisecond))
    throw std::out_of_range("DateTime fields out of range");
  year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                     std::chrono::day{static_cast<unsigned>(day)}};
  int64_t dayNumber = sys_days{ymd}.time_since_epoch().count() + kDaysToUnixEpoch;
  // The LL factors force 64-bit arithmetic. 01:02:03 becomes 3723 seconds before scaling to ticks.
  ticks_ = dayNumber * kTicksPerDay + ((hour * 60LL + minute) * 60LL + second) * kTicksPerSecond +
           millisecond * kTicksPerMillisecond;
}

DateTime DateTime::FromTimePoint(system_clock::time_point point) {
  // Digits finer than 100 ns are cut off by the cast.
  int64_t sinceEpoch = duration_cast<TickSpan>(point.time_since_epoch()).count();
  return DateTime(kUnixEpochTicks + sinceEpoch, DateTimeKind::Utc);
}

DateTime DateTime::UtcNow() { return FromTimePoint(system_clock::now()); }
DateTime DateTime::LocalNow() { return UtcNow().ToLocalTime(); }

int DateTime::Year() const { return static_cast<int>(Civil(ticks_).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(Civil(ticks_).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(Civil(ticks_).day())); }
// Dividing by the ticks of an hour gives hours since year 1, and the remainder by 24 the hour of
// the day; Minute, Second and Millisecond work alike.
int DateTime::Hour() const { return static_cast<int>(ticks_ / (3600 * kTicksPerSecond) % 24); }
int DateTime::Minute() const { return static_cast<int>(ticks_ / (60 * kTicksPerSecond) % 60); }
int DateTime::Second() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000); }
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7); }

int DateTime::DayOfYear() const {
  year_month_day ymd = Civil(ticks_);
  sys_days first{ymd.year() / January / 1};
  // The difference counts from zero, hence the 1: 1 February is 31 days after 1 January and gives
  // 32.
  return static_cast<int>((sys_days{ymd} - first).count()) + 1;
}

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % kTicksPerDay, kind_); }
TickSpan DateTime::TimeOfDay() const { return TickSpan(ticks_ % kTicksPerDay); }

DateTime DateTime::AddTicks(int64_t ticks) const {
  // Compared by subtraction before adding, so the sum cannot overflow; a result past either end
  // sticks at that end and keeps the kind.
  if (ticks > 0 && ticks_ > kMaxTicks - ticks) return DateTime(kMaxTicks, kind_);
  if (ticks < 0 && ticks_ < -ticks) return DateTime(0, kind_);
  return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddMilliseconds(double milliseconds) const {
  double ticks = milliseconds * static_cast<double>(kTicksPerMillisecond);
  // NaN leaves the value unchanged. The two range tests must come before std::llround, whose
  // result is unspecified for values that do not fit.
  if (std::isnan(ticks)) return *this;
  if (ticks >= static_cast<double>(kMaxTicks)) return DateTime(kMaxTicks, kind_);
  if (ticks <= -static_cast<double>(kMaxTicks)) return DateTime(0, kind_);
  return AddTicks(std::llround(ticks));
}

DateTime DateTime::AddSeconds(double seconds) const { return AddMilliseconds(seconds * 1e3); }
DateTime DateTime::AddMinutes(double minutes) const { return AddMilliseconds(minutes * 6e4); }
DateTime DateTime::AddHours(double hours) const { return AddMilliseconds(hours * 3.6e6); }
DateTime DateTime::AddDays(double days) const { return AddMilliseconds(days * 8.64e7); }

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  return DateTime(ticks_ - OffsetAtLocal(ticks_) * kTicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  return DateTime(ticks_ + OffsetAtUtc(ticks_) * kTicksPerSecond, DateTimeKind::Local);
}

int64_t DateTime::ToBinary() const {
  switch (kind_) {
    case DateTimeKind::Utc: return ticks_ | kUtcMask;
    case DateTimeKind::Unspecified: return ticks_;
    case DateTimeKind::Local: break;
  }
  int64_t stored = ticks_ - OffsetAtLocal(ticks_) * kTicksPerSecond;
  // Early on the first day, in a zone ahead of UTC, the UTC ticks are negative and would spill
  // into the flag bits. Ticks 0 one hour ahead gives -36,000,000,000, stored as that much below
  // the ceiling; FromBinary subtracts the ceiling again.
  if (stored < 0) stored += kTicksCeiling;
  return stored | kLocalMask;
}

std::optional<DateTime> DateTime::FromBinary(int64_t data) {
  int64_t ticks = data & kTicksMask;
  // With the local bit clear, the ticks are the reading itself, and bit 62 alone chooses between
  // UTC and unspecified.
  if ((data & kLocalMask) == 0) {
    if (ticks > kMaxTicks) return std::nullopt;
    return DateTime(ticks, (data & kUtcMask) ? DateTimeKind::Utc : DateTimeKind::Unspecified);
  }
  // A local value: UTC ticks, possibly wrapped below the ceiling near MinValue.
  if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
  // A day of slack on both sides, because the zone offset can carry the UTC ticks of a valid local
  // reading slightly out of range.
  if (ticks < -kTicksPerDay || ticks > kMaxTicks + kTicksPerDay) return std::nullopt;
  int64_t local = ticks + OffsetAtUtc(Clamp(ticks)) * kTicksPerSecond;
  if (local < -kTicksPerDay || local > kMaxTicks + kTicksPerDay) return std::nullopt;
  // The constructor clamps what the slack let through, so the result is always in range.
  return DateTime(local, DateTimeKind::Local);
}

std::string DateTime::ToShortDateString() const {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", Month(), Day(), Year());
  return buffer;
}

std::string DateTime::ToString() const {
  return ToShortDateString() + " " + TwoDigits(Hour()) + ":" + TwoDigits(Minute()) + ":" + TwoDigits(Second());
}

std::string DateTime::ToIsoString() const {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%03d", Year(), Month(), Day(), Hour(),
                Minute(), Second(), Millisecond());
  return buffer;
}

std::optional<DateTime> DateTime::ParseInvariant(std::string_view text, DateTimeKind kind) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  size_t pos = 0;
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  if (!ReadNumber(text, pos, 1, 2, month) || !Expect(text, pos, '/') || !ReadNumber(text, pos, 1, 2, day) ||
      !Expect(text, pos, '/') || !ReadNumber(text, pos, 4, 4, year))
    return std::nullopt;
  // The time part may be absent, leaving midnight, and the seconds may be left out too: "1/5/2024
  // 7:04" reads as 07:04:00.
  if (pos < text.size()) {
    if (!Expect(text, pos, ' ') || !ReadNumber(text, pos, 1, 2, hour) || !Expect(text, pos, ':') ||
        !ReadNumber(text, pos, 2, 2, minute))
      return std::nullopt;
    if (pos < text.size() && (!Expect(text, pos, ':') || !ReadNumber(text, pos, 2, 2, second)))
      return std::nullopt;
    // Leftover text rejects the whole input instead of being ignored.
    if (pos != text.size()) return std::nullopt;
  }
  // Checked here because the constructor would throw on the same fields, while bad text should
  // only give an empty result.
  if (month < 1 || month > 12 || day < 1 || day > 31 || !ValidFields(year, month, day, hour, minute, second, 0))
    return std::nullopt;
  return DateTime(year, month, day, hour, minute, second, 0, kind);
}

}  // namespace engine
