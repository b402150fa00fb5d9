/*
 * Converts numbers, durations, timestamps, colours and world positions into display text or other
 * value forms. Whole-number texts go through WholeDigits and mostly Grouped, while duration texts
 * all take their fields from Parts and so share one rounding. Timestamps are milliseconds since
 * the Unix epoch, except in TimeStampToDateTime, which takes seconds. The screen helpers fall back
 * on or use the engine's main camera and have a fixed result when there is none.
 */
#include "sdk/services/utilities/extension.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/core/digest.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace sdk {
namespace {

using engine::DateTime;

// Inserts "," between groups of three digits of a plain integer text.
std::string Grouped(std::string digits) {
  // The sign is set aside so that it isn't counted as a digit: "-123456" becomes "-123,456", not
  // "-,123,456".
  bool negative = !digits.empty() && digits[0] == '-';
  std::string body = negative ? digits.substr(1) : digits;
  std::string out;
  int count = 0;
  for (auto it = body.rbegin(); it != body.rend(); ++it) {
    if (count > 0 && count % 3 == 0) out.insert(out.begin(), ',');
    out.insert(out.begin(), *it);
    ++count;
  }
  return negative ? "-" + out : out;
}

// The value rounded to a whole number, half away from zero, as plain digits.
std::string WholeDigits(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  double rounded = std::round(value);
  // Also catches negative zero: -0.4 rounds to -0.0, which would print as "-0".
  if (rounded == 0) return "0";
  // The largest double has 309 digits before the point, so every finite value fits.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.0f", rounded);
  return buffer;
}

std::string N0(double value) {
  std::string digits = WholeDigits(value);
  // Grouping would split the words as well, giving "In,fin,ity".
  if (std::isnan(value) || std::isinf(value)) return digits;
  return Grouped(digits);
}

// A duration in whole milliseconds, rounded half away from zero.
int64_t SpanMilliseconds(double seconds) {
  if (std::isnan(seconds)) return 0;
  double ms = seconds * 1000.0;
  // Just below the 64-bit maximum of about 9.22e18; casting a double beyond that range is
  // undefined, so longer spans are capped here.
  constexpr double kLimit = 9.2e18;
  if (ms >= kLimit) return static_cast<int64_t>(kLimit);
  if (ms <= -kLimit) return -static_cast<int64_t>(kLimit);
  return static_cast<int64_t>(ms + (ms >= 0 ? 0.5 : -0.5));
}

struct SpanParts {
  int64_t days, hours, minutes, seconds;
};

// Rounding comes first and the fields are then cut from whole milliseconds: 59.9996 s is 60,000 ms
// and reads as 1 minute 0 seconds, while 59.9 s stays at 59 seconds. Division truncates toward
// zero, so in a negative span each nonzero field carries the sign.
SpanParts Parts(double seconds) {
  int64_t ms = SpanMilliseconds(seconds);
  return {ms / 86'400'000, ms / 3'600'000 % 24, ms / 60'000 % 60, ms / 1000 % 60};
}

// Integer text with at least `width` digits, the sign in front ("-05").
std::string Digits(int64_t value, int width) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

// The date of a millisecond timestamp, read as the clock it was taken from.
DateTime Reading(double javaTimeStamp) { return Extension::JavaTimeStampToDateTime(javaTimeStamp); }

uint32_t Channel(float value) {
  float scaled = std::nearbyint(value * 255.0f);
  return static_cast<uint32_t>(std::clamp(scaled, 0.0f, 255.0f));
}

}  // namespace

std::string Extension::ToShortNumberString(int num) {
  // The integer form cuts where the floating-point forms round: 100,999 gives "100K" here and
  // "101K" there. Negative numbers are never shortened.
  if (num <= 99'999) return N0(num);
  return std::to_string(num / 1000) + "K";
}

std::string Extension::ToShortNumberString(float num) {
  if (num >= 100'000.0f) return WholeDigits(num / 1000.0f) + "K";
  return N0(num);
}

std::string Extension::ToShortNumberString(double num) {
  // The limit is tested before rounding, so 99,999.6 still prints in full, as "100,000".
  if (num >= 100'000.0) return WholeDigits(num / 1000.0) + "K";
  return N0(num);
}

std::string Extension::ToFullNumberString(int num) { return N0(num); }
std::string Extension::ToFullNumberString(float num) { return N0(num); }
std::string Extension::ToFullNumberString(double num) { return N0(num); }

float Extension::RoundNumber(float num) {
  if (!std::isfinite(num)) return num;
  double whole = std::trunc(static_cast<double>(num));
  // Counts the digits before the point; zero and negative values count as none, which keeps them
  // away from the logarithm and returns them unchanged.
  int digits = whole <= 0 ? 0 : static_cast<int>(std::floor(std::log10(whole))) + 1;
  if (digits < 3) return num;
  // Keeps three leading digits: 12,345 has five, so p is 100 and 123.45 rounds to 123, giving
  // 12,300.
  float p = std::pow(10.0f, static_cast<float>(digits - 3));
  // nearbyint rounds ties to the even integer in the default rounding mode.
  return p * std::nearbyint(num / p);
}

// Whole hours are dropped: 3,725 s is 1 h 2 min 5 s and prints "02:05".
std::string Extension::ToShortTimeString(double seconds) {
  SpanParts p = Parts(seconds);
  return Digits(p.minutes, 2) + ":" + Digits(p.seconds, 2);
}

// Whole days are dropped: 90,000 s, or 25 hours, prints "1:00:00".
std::string Extension::ToFullTimeString(double seconds) {
  SpanParts p = Parts(seconds);
  return Digits(p.hours, 1) + ":" + Digits(p.minutes, 2) + ":" + Digits(p.seconds, 2);
}

// Seconds are left out: 93,784 s prints "1:02:03", and ToFullTimeStringWithDaySecond gives "1d
// 02:03:04".
std::string Extension::ToFullTimeStringWithDay(double seconds) {
  SpanParts p = Parts(seconds);
  return Digits(p.days, 1) + ":" + Digits(p.hours, 2) + ":" + Digits(p.minutes, 2);
}

std::string Extension::ToFullTimeStringWithDaySecond(double seconds) {
  SpanParts p = Parts(seconds);
  return Digits(p.days, 1) + "d " + Digits(p.hours, 2) + ":" + Digits(p.minutes, 2) + ":" + Digits(p.seconds, 2);
}

std::string Extension::ToFullAdaptiveTimeString(double totalSec) {
  return Parts(totalSec).days >= 1 ? ToFullTimeStringWithDaySecond(totalSec) : ToFullTimeString(totalSec);
}

std::string Extension::ToShortAdaptiveTimeString(double totalSec) {
  SpanParts p = Parts(totalSec);
  if (p.days >= 1) return Digits(p.days, 1) + "d " + Digits(p.hours, 2) + "h";
  return ToFullTimeString(totalSec);
}

std::string Extension::To2DigitNumber(int num) {
  if (num >= 0 && num <= 9) return "0" + std::to_string(num);
  return std::to_string(num);
}

std::string Extension::ToDecimal(double d) {
  // 2^96: the first value past the largest decimal.
  constexpr double kDecimalLimit = 79228162514264337593543950336.0;
  if (std::isnan(d)) {
    engine::Log::Warning("extension: NaN has no decimal value; using 0");
    return "0";
  }
  if (d >= kDecimalLimit) return "79228162514264337593543950335";
  if (d <= -kDecimalLimit) return "-79228162514264337593543950335";
  if (d == 0) return "0";
  // The exponent of the value rounded to 15 significant digits decides how
  // many decimal places those digits reach; a decimal holds at most 28.
  char scientific[64];
  std::snprintf(scientific, sizeof scientific, "%.14e", d);
  int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
  // For 1234.5 the exponent is 3, so 11 places are printed and the trailing zeros trimmed. From
  // exponent 14 up no places are left.
  int places = std::clamp(14 - exponent, 0, 28);
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "%.*f", places, d);
  std::string text = buffer;
  // Without a point the trailing zeros belong to the number, so 100 trillion must keep them.
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // A tiny negative such as -1e-30 vanishes within 28 places and would leave a signed zero.
  if (text == "-0") text = "0";
  return text;
}

double Extension::ToJavaTimeStamp(const DateTime& date) {
  return engine::TotalMilliseconds(date - DateTime(DateTime::kUnixEpochTicks));
}

DateTime Extension::JavaTimeStampToDateTime(double javaTimeStamp) {
  return DateTime::UnixEpoch().AddMilliseconds(javaTimeStamp);
}

DateTime Extension::TimeStampToDateTime(double timeStamp) { return DateTime::UnixEpoch().AddSeconds(timeStamp); }

double Extension::DeltaSecond(double newTimestamp, double oldTimestamp) { return (newTimestamp - oldTimestamp) / 1e3; }
double Extension::DeltaMinute(double newTimestamp, double oldTimestamp) { return (newTimestamp - oldTimestamp) / 6e4; }
double Extension::DeltaHour(double newTimestamp, double oldTimestamp) { return (newTimestamp - oldTimestamp) / 3.6e6; }

// Counts midnights crossed, not 24-hour spans: from 23:59 to 00:01 is 1. Negative when the new
// timestamp lies on an earlier date.
int Extension::DeltaDay(double newTimestamp, double oldTimestamp) {
  engine::TickSpan span = Reading(newTimestamp).Date() - Reading(oldTimestamp).Date();
  return static_cast<int>(span.count() / DateTime::kTicksPerDay);
}

// At exactly midnight the result is a full day, 86,400, not 0.
double Extension::DeltaSecondToNextDay(double timestamp) {
  DateTime now = Reading(timestamp);
  return engine::TotalSeconds(now.Date().AddDays(1) - now);
}

// The target is on the following date even if that time is still ahead today: at 08:00, asking for
// 10:00 gives 26 hours, 93,600 s.
double Extension::DeltaSecondToNextDayinTime(double timestamp, int hours, int minutes) {
  DateTime now = Reading(timestamp);
  return engine::TotalSeconds(now.Date().AddDays(1).AddHours(hours).AddMinutes(minutes) - now);
}

double Extension::AddMinutes(double javaTimeStamp, double minutes) { return javaTimeStamp + minutes * 6e4; }

int Extension::ToDayOfWeek(double javaTimeStamp) { return Reading(javaTimeStamp).DayOfWeek() + 1; }

uint32_t Extension::ToInt(const glm::vec4& color) {
  // Alpha takes the top byte, then red, green and blue: opaque red is 0xFF FF0000 without the gap.
  // Channel clamps out-of-range components so that none spills into its neighbour.
  return Channel(color.a) << 24 | Channel(color.r) << 16 | Channel(color.g) << 8 | Channel(color.b);
}

glm::vec4 Extension::ToColor(uint32_t value) {
  auto channel = [value](int shift) { return static_cast<float>((value >> shift) & 0xFF) / 255.0f; };
  // The vector holds red, green, blue, alpha, so the top byte goes last.
  return {channel(16), channel(8), channel(0), channel(24)};
}

std::string Extension::ListIntToString(const std::vector<int>& list) {
  std::string out;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0) out += ',';
    out += std::to_string(list[i]);
  }
  return out;
}

std::string Extension::sha256(std::string_view src) { return engine::HexOf(engine::Sha256(src)); }

std::string Extension::base64(std::string_view src) { return engine::Base64(src); }

// Off Android there is no Play services check to make; the stand-ins are
// always there.
bool Extension::IsPlayServicesAvailable() { return true; }

engine::RectTransform* Extension::ToRectTransform(engine::Transform& trans) {
  return trans.gameObject().GetComponent<engine::RectTransform>();
}

// Projects `position`, not the transform's own place; `trans` only supplies the rectangle whose
// local space the result is in. Without a rectangle the result stays in screen pixels.
glm::vec2 Extension::ToScreenPos(engine::Transform& trans, const glm::vec3& position, const engine::Camera* cam) {
  if (!cam) cam = engine::Camera::Main();
  if (!cam) return glm::vec2(0.0f);
  glm::vec3 screen = cam->WorldToScreenPoint(position);
  engine::RectTransform* rect = ToRectTransform(trans);
  return rect ? rect->ScreenToLocal(glm::vec2(screen)) : glm::vec2(screen);
}

bool Extension::isVisible(const glm::vec3& position) {
  const engine::Camera* cam = engine::Camera::Main();
  if (!cam) return false;
  glm::vec3 v = cam->WorldToViewportPoint(position);
  // Points exactly on the border count as outside. The depth test is needed because a point behind
  // the camera can still project into the 0 to 1 range.
  return v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1 && v.z > 0;
}

}  // namespace sdk
