/*
 * Turns typed defaults into text and text back into typed values. FromDefault stores a default as
 * a string, and the accessors parse that string on each call, so one value can be read as a
 * boolean, integer or double. Text that does not fit the requested type gives false or zero, not
 * an error.
 */
#include "sdk/vendors/firebase/firebase_remote_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include "sdk/vendors/firebase/local_firebase_remote_config.h"
#include "sdk/vendors/vendor_slot.h"

namespace sdk::vendors {
namespace {

std::string Lower(std::string_view text) {
  std::string out;
  // tolower is undefined for negative values, hence the cast to unsigned char.
  for (char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Returns a view into the caller's text, which must outlive it.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// The whole text as a double; nothing when any of it is not part of the number.
std::optional<double> ParseDouble(std::string_view text) {
  text = Trimmed(text);
  if (text.empty()) return std::nullopt;
  // from_chars does not accept a leading plus sign.
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing stops at the first foreign character, so "12px" ends early and is refused, as is a
  // number out of range.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

const char* ToString(LastFetchStatus status) {
  switch (status) {
    case LastFetchStatus::Success: return "Success";
    case LastFetchStatus::Failure: return "Failure";
    case LastFetchStatus::Pending: return "Pending";
  }
  throw std::out_of_range("LastFetchStatus");
}

ConfigValue ConfigValue::FromDefault(const ConfigDefault& value) {
  struct Text {
    std::string operator()(int v) const { return std::to_string(v); }
    std::string operator()(float v) const {
      // Enough digits that the 32-bit value reads back exactly as a double.
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "%.17g", static_cast<double>(v));
      return buffer;
    }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(const std::string& v) const { return v; }
  };
  return ConfigValue(std::visit(Text{}, value), ValueSource::DefaultValue);
}

bool ConfigValue::BooleanValue() const {
  static const char* truths[] = {"1", "true", "t", "yes", "y", "on"};
  std::string text = Lower(Trimmed(text_));
  return std::any_of(std::begin(truths), std::end(truths), [&](const char* t) { return text == t; });
}

// Tries an integer first, because a double would round large values. "3.9" fails that, is read as
// a double and becomes 3; "-3.9" becomes -3.
int64_t ConfigValue::LongValue() const {
  std::string_view text = Trimmed(text_);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc() && end == text.data() + text.size()) return value;
  // from_chars also reads "inf" and "nan", and casting those or anything beyond 64 bits is
  // undefined. The bound sits just under the largest int64_t, about 9.223e18.
  if (auto number = ParseDouble(text); number && std::isfinite(*number) && std::fabs(*number) < 9.2e18)
    return static_cast<int64_t>(*number);
  return 0;
}

double ConfigValue::DoubleValue() const { return ParseDouble(text_).value_or(0.0); }

FirebaseRemoteConfig& FirebaseRemoteConfig::Instance() {
  return VendorSlot<FirebaseRemoteConfig, LocalFirebaseRemoteConfig>::Get();
}

void FirebaseRemoteConfig::SetInstance(std::unique_ptr<FirebaseRemoteConfig> remoteConfig) {
  VendorSlot<FirebaseRemoteConfig, LocalFirebaseRemoteConfig>::Set(std::move(remoteConfig));
}

}  // namespace sdk::vendors
