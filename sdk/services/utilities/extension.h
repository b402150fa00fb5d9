#pragma once
// Number, time and timestamp formatting and small helpers shared by the
// services layer and the game. Number texts are those of the invariant
// culture ("12,345", "123K"). A timestamp is a double count of milliseconds
// since 1970-01-01 00:00:00 of the date-time's own clock reading.

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/platform/date_time.h"

namespace engine {
class Camera;
class RectTransform;
class Transform;
}  // namespace engine

namespace sdk {

class Extension {
 public:
  // Up to 99 999 with digit grouping ("99,999"); above, thousands cut down
  // with "K" ("123K"; millions stay in thousands: "5000K").
  static std::string ToShortNumberString(int num);
  // From 100 000 on, thousands rounded to a whole number with "K"; below, "N0".
  static std::string ToShortNumberString(float num);
  static std::string ToShortNumberString(double num);
  // Digit grouping, no decimals ("N0"): 1234567 gives "1,234,567".
  static std::string ToFullNumberString(int num);
  static std::string ToFullNumberString(float num);
  static std::string ToFullNumberString(double num);
  // Keeps the three leading digits, ties to even: 12345.6 gives 12300,
  // 12350 gives 12400; below 100 the value is unchanged.
  static float RoundNumber(float num);

  // "mm:ss" of the minutes and seconds parts (3725 s gives "02:05").
  static std::string ToShortTimeString(double seconds);
  // "h:mm:ss" with the hours part (0-23).
  static std::string ToFullTimeString(double seconds);
  // "d:hh:mm": days, hours part, minutes.
  static std::string ToFullTimeStringWithDay(double seconds);
  // "{days}d hh:mm:ss".
  static std::string ToFullTimeStringWithDaySecond(double seconds);
  // With at least one day as ToFullTimeStringWithDaySecond, else as ToFullTimeString.
  static std::string ToFullAdaptiveTimeString(double totalSec);
  // With at least one day "{days}d {hours:D2}h" ("2d 05h"), else as ToFullTimeString.
  static std::string ToShortAdaptiveTimeString(double totalSec);
  // "07" for 7, "12" for 12.
  static std::string To2DigitNumber(int num);
  // The value as a decimal number, in plain decimal text: at most 15
  // significant digits, 28 decimal places; from 2^96 on the largest decimal
  // (79228162514264337593543950335), at or below -2^96 the smallest.
  static std::string ToDecimal(double d);

  // Milliseconds from 1970-01-01 00:00:00 to the date-time's clock reading;
  // the kind is not converted (a local date-time gives local-clock ms).
  static double ToJavaTimeStamp(const engine::DateTime& date);
  // 1970-01-01 00:00:00 UTC plus the milliseconds, as a UTC date-time.
  static engine::DateTime JavaTimeStampToDateTime(double javaTimeStamp);
  // The same with whole seconds.
  static engine::DateTime TimeStampToDateTime(double timeStamp);
  // new - old in seconds, minutes and hours (fractional).
  static double DeltaSecond(double newTimestamp, double oldTimestamp);
  static double DeltaMinute(double newTimestamp, double oldTimestamp);
  static double DeltaHour(double newTimestamp, double oldTimestamp);
  // Calendar days between the two dates (23:59 to 00:01 the next day is 1).
  static int DeltaDay(double newTimestamp, double oldTimestamp);
  // Seconds until the next midnight.
  static double DeltaSecondToNextDay(double timestamp);
  // Seconds until hours:minutes of the next day.
  static double DeltaSecondToNextDayinTime(double timestamp, int hours, int minutes);
  static double AddMinutes(double javaTimeStamp, double minutes);
  // 1 Sunday .. 7 Saturday.
  static int ToDayOfWeek(double javaTimeStamp);

  // A colour (r, g, b, a in 0..1) packed as 0xAARRGGBB, each channel
  // round(channel x 255), and back.
  static uint32_t ToInt(const glm::vec4& color);
  static glm::vec4 ToColor(uint32_t value);

  // `length` elements from `index`, cut to what the data holds.
  template <class T>
  static std::vector<T> SubArray(std::span<const T> data, size_t index, size_t length) {
    if (index >= data.size()) return {};
    length = std::min(length, data.size() - index);
    return std::vector<T>(data.begin() + index, data.begin() + index + length);
  }
  template <class T>
  static std::vector<T> SubArray(const std::vector<T>& data, size_t index, size_t length) {
    return SubArray(std::span<const T>(data), index, length);
  }
  // "1,2,3".
  static std::string ListIntToString(const std::vector<int>& list);
  // SHA-256 of the UTF-8 text as lower-case hexadecimal.
  static std::string sha256(std::string_view src);
  // Base64 of the UTF-8 text.
  static std::string base64(std::string_view src);
  // Whether Google Play services are usable; always true off Android.
  static bool IsPlayServicesAvailable();

  // The object seen as a screen-space rectangle, or null when it has none.
  static engine::RectTransform* ToRectTransform(engine::Transform& trans);
  // The screen point of the world `position` seen by `cam` (the main camera
  // when null), in the local coordinates of `trans`'s rectangle.
  static glm::vec2 ToScreenPos(engine::Transform& trans, const glm::vec3& position, const engine::Camera* cam = nullptr);
  // Whether a world point lies strictly inside the main camera's view.
  static bool isVisible(const glm::vec3& position);
};

}  // namespace sdk
