#pragma once
// Reading the ads configuration texts. The ad enumerations are written as
// their member names ("MaxApplovin", "interstitial") and read from a name or
// a member's number. A value of the wrong type throws a JSON type error,
// which the readers of the configuration texts turn into their fallback.
//
//   AdsPositionConfig config;
//   ReadMember(json, "firstDelay", config.firstDelay);   // absent or null: left as it is

#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/json_limits.h"
#include "engine/core/json_numbers.h"
#include "sdk/ads/ad_types.h"

namespace sdk {
namespace ads_json_detail {

template <class E, class Json>
void ReadEnum(const Json& j, E& value) {
  if (j.is_string()) {
    if (auto parsed = ParseEnum<E>(j.template get<std::string>())) {
      value = *parsed;
      return;
    }
  } else if (j.is_number_integer() && engine::JsonNumberFits<int>(j) && IsDefined(static_cast<E>(j.template get<int>()))) {
    value = static_cast<E>(j.template get<int>());
    return;
  }
  throw nlohmann::json::type_error::create(302, "not a member of the enumeration: " + j.dump().substr(0, 80), nullptr);
}

}  // namespace ads_json_detail

#define BRICKMILL_AD_ENUM_JSON(Enum)                                                                   \
  inline void to_json(nlohmann::json& j, Enum value) { j = ToString(value); }                          \
  inline void to_json(nlohmann::ordered_json& j, Enum value) { j = ToString(value); }                  \
  inline void from_json(const nlohmann::json& j, Enum& value) { ads_json_detail::ReadEnum(j, value); } \
  inline void from_json(const nlohmann::ordered_json& j, Enum& value) { ads_json_detail::ReadEnum(j, value); }

BRICKMILL_AD_ENUM_JSON(AdType)
BRICKMILL_AD_ENUM_JSON(InterstitialPositionType)
BRICKMILL_AD_ENUM_JSON(RewardedPositionType)
BRICKMILL_AD_ENUM_JSON(AdScreenType)
BRICKMILL_AD_ENUM_JSON(MediationType)
BRICKMILL_AD_ENUM_JSON(BannerShowMode)
BRICKMILL_AD_ENUM_JSON(GettingConfigMethod)
BRICKMILL_AD_ENUM_JSON(AdsNetworkIndexType)
BRICKMILL_AD_ENUM_JSON(FirstDelayType)

#undef BRICKMILL_AD_ENUM_JSON

// `j` as a T, strictly: a number only from a number, a flag only from a
// boolean (the library alone would read true as 1).
template <class T, class Json>
T StrictGet(const Json& j) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean())
      throw nlohmann::json::type_error::create(302, "not a boolean: " + j.dump().substr(0, 80), nullptr);
  } else if constexpr (std::is_arithmetic_v<T>) {
    if (!j.is_number())
      throw nlohmann::json::type_error::create(302, "not a number: " + j.dump().substr(0, 80), nullptr);
    if (!engine::JsonNumberFits<T>(j))
      throw nlohmann::json::out_of_range::create(406, "number out of range: " + j.dump().substr(0, 80), nullptr);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) throw nlohmann::json::type_error::create(302, "not a text: " + j.dump().substr(0, 80), nullptr);
  }
  return j.template get<T>();
}

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// Reads `object[name]` into `out` when the member is present and not null.
template <class Json, class T>
void ReadMember(const Json& object, const char* name, T& out) {
  auto it = object.find(name);
  if (it == object.end() || it->is_null()) return;
  if constexpr (IsVector<T>::value) {
    if (!it->is_array()) throw nlohmann::json::type_error::create(302, std::string(name) + " must be a list", nullptr);
    T list;
    for (const auto& element : *it) list.push_back(StrictGet<typename T::value_type>(element));
    out = std::move(list);
  } else {
    out = StrictGet<T>(*it);
  }
}

// Throws a JSON type error naming `what` unless `j` is an object.
template <class Json>
void RequireObject(const Json& j, const std::string& what) {
  if (!j.is_object())
    throw nlohmann::json::type_error::create(302, what + " must be an object, not " + j.dump().substr(0, 80), nullptr);
}

// Parses `text` keeping the members in their written order; a malformed text,
// or one too large or too deeply nested to handle safely, throws.
inline nlohmann::ordered_json ParseOrdered(const std::string& text) {
  if (std::string error = engine::JsonLimitError(text); !error.empty())
    throw nlohmann::json::out_of_range::create(406, error, nullptr);
  return nlohmann::ordered_json::parse(text);
}

}  // namespace sdk
