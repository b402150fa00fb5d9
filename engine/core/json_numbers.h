#pragma once
// Numbers read from JSON into C++ types without leaving the type's range:
// a number converted to an int outside its range is undefined behaviour, and
// a text from outside may hold 1e40 where a count belongs. Out-of-range
// numbers throw the JSON library's out_of_range error, which readers of
// outside text already turn into their fallback.
//
//   data.numberAds = std::max(1, engine::JsonValue(box, "numberAds", 1));

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

namespace detail {

template <class T, class Json>
bool ArithmeticFits(const Json& j) {
  using Limits = std::numeric_limits<T>;
  if (!j.is_number()) return true;
  if (j.is_number_float()) {
    double value = j.template get<double>();
    if (!std::isfinite(value)) return false;
    if constexpr (std::is_integral_v<T>)
      return value > static_cast<double>(Limits::min()) - 1.0 && value < static_cast<double>(Limits::max()) + 1.0;
    else
      return std::fabs(value) <= static_cast<double>(Limits::max());
  }
  if constexpr (std::is_floating_point_v<T>) {
    return true;
  } else if (j.is_number_unsigned()) {
    return j.template get<uint64_t>() <= static_cast<uint64_t>(Limits::max());
  } else {
    int64_t value = j.template get<int64_t>();
    if constexpr (std::is_unsigned_v<T>)
      return value >= 0 && static_cast<uint64_t>(value) <= Limits::max();
    else
      return value >= static_cast<int64_t>(Limits::min()) && value <= static_cast<int64_t>(Limits::max());
  }
}

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

}  // namespace detail

// Whether the number `j` (or, for a list type, each number in the list `j`)
// converts to T within T's range; true for values that are not numbers,
// which the JSON library's own checks then take care of.
template <class T, class Json>
bool JsonNumberFits(const Json& j) {
  if constexpr (detail::IsVector<T>::value) {
    if (!j.is_array()) return true;
    for (const auto& element : j)
      if (!JsonNumberFits<typename T::value_type>(element)) return false;
    return true;
  } else if constexpr (!std::is_arithmetic_v<T> || std::is_same_v<T, bool>) {
    return true;
  } else {
    return detail::ArithmeticFits<T>(j);
  }
}

// `j` as T, as j.get<T>() reads it; a number T cannot hold throws out_of_range.
template <class T, class Json>
T JsonNumber(const Json& j) {
  if (!JsonNumberFits<T>(j))
    throw nlohmann::json::out_of_range::create(406, "number out of range: " + j.dump().substr(0, 40), nullptr);
  return j.template get<T>();
}

// `object[key]` as T, or `fallback` when `object` has no such member, as
// object.value(key, fallback) reads it; a number T cannot hold throws out_of_range.
template <class T, class Json>
T JsonValue(const Json& object, const char* key, T fallback) {
  if (object.is_object())
    if (auto it = object.find(key); it != object.end()) return JsonNumber<T>(*it);
  return object.value(key, fallback);
}

}  // namespace engine
