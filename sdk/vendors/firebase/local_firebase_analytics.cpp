/*
 * Checks events, user properties and user ids against naming and length limits and appends what
 * passes to a JSON lines file. The name checks return an empty string for a good name, or a phrase
 * that completes the warning text. A bad event name drops the whole event, while a bad parameter
 * drops only itself. Callers get no result back, so a refusal shows only in the log.
 */
#include "sdk/vendors/firebase/local_firebase_analytics.h"

#include <algorithm>
#include <array>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "sdk/vendors/vendor_slot.h"

namespace sdk::vendors {
namespace {

constexpr std::array<const char*, 3> kReservedPrefixes = {"firebase_", "google_", "ga_"};

// Event names the service keeps for itself.
constexpr std::array<const char*, 33> kReservedEventNames = {
    "ad_activeview", "ad_click", "ad_exposure", "ad_query", "ad_reward", "adunit_exposure", "app_background",
    "app_clear_data", "app_exception", "app_remove", "app_store_refund", "app_store_subscription_cancel",
    "app_store_subscription_convert", "app_store_subscription_renew", "app_uninstall", "app_update",
    "app_upgrade", "dynamic_link_app_open", "dynamic_link_app_update", "dynamic_link_first_open", "error",
    "firebase_campaign", "first_open", "first_visit", "in_app_purchase", "notification_dismiss",
    "notification_foreground", "notification_open", "notification_receive", "os_update", "session_start",
    "session_start_with_rollout", "user_engagement"};

// None of these carries a reserved prefix, so NameProblem alone would let them through.
constexpr std::array<const char*, 3> kReservedUserPropertyNames = {"first_open_time", "last_deep_link_referrer",
                                                                   "user_id"};

template <size_t N>
bool IsOneOf(std::string_view name, const std::array<const char*, N>& list) {
  // `name` is a string_view, so this compares the characters, not the pointers. Case matters and
  // the whole name must match.
  return std::any_of(list.begin(), list.end(), [&](const char* entry) { return name == entry; });
}

// Letters, digits and underscores, starting with a letter, within `maxLength`,
// without a reserved prefix.
std::string NameProblem(std::string_view name, size_t maxLength) {
  // Must come first, since front() below needs at least one character.
  if (name.empty()) return "is empty";
  if (name.size() > maxLength) return "is longer than " + std::to_string(maxLength) + " characters";
  if (!std::isalpha(static_cast<unsigned char>(name.front()))) return "does not start with a letter";
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
      return "holds characters other than letters, digits and underscores";
  // Searching at position 0 matches only the start: "ga_x" is refused, "my_ga_x" is not.
  for (const char* prefix : kReservedPrefixes)
    if (name.rfind(prefix, 0) == 0) return std::string("starts with the reserved prefix \"") + prefix + "\"";
  return {};
}

size_t Utf8Length(std::string_view text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    // Skips UTF-8 continuation bytes, whose top two bits are 10. "é" is 0xC3 0xA9: the first byte
    // counts, the second does not, giving 1.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace

FirebaseAnalytics& FirebaseAnalytics::Instance() {
  return VendorSlot<FirebaseAnalytics, LocalFirebaseAnalytics>::Get();
}

void FirebaseAnalytics::SetInstance(std::unique_ptr<FirebaseAnalytics> analytics) {
  VendorSlot<FirebaseAnalytics, LocalFirebaseAnalytics>::Set(std::move(analytics));
}

std::string LocalFirebaseAnalytics::EventNameProblem(std::string_view name) {
  std::string problem = NameProblem(name, kMaxEventNameLength);
  if (problem.empty() && IsOneOf(name, kReservedEventNames)) problem = "is reserved";
  return problem;
}

// Parameters have no list of reserved names, only the shared rules.
std::string LocalFirebaseAnalytics::ParameterNameProblem(std::string_view name) {
  return NameProblem(name, kMaxParameterNameLength);
}

std::string LocalFirebaseAnalytics::UserPropertyNameProblem(std::string_view name) {
  std::string problem = NameProblem(name, kMaxUserPropertyNameLength);
  if (problem.empty() && IsOneOf(name, kReservedUserPropertyNames)) problem = "is reserved";
  return problem;
}

// An event whose parameters are all dropped is still written, with empty params.
void LocalFirebaseAnalytics::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
  std::string event(name);
  if (std::string problem = EventNameProblem(name); !problem.empty()) {
    engine::Log::Warning("firebase: event name \"" + event + "\" " + problem + "; event dropped");
    return;
  }
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  size_t kept = 0;
  for (const Parameter& p : parameters) {
    if (std::string problem = ParameterNameProblem(p.name); !problem.empty()) {
      engine::Log::Warning("firebase: parameter name \"" + p.name + "\" of event \"" + event + "\" " + problem +
                           "; parameter dropped");
      continue;
    }
    // Only text has a length limit; for a number get_if gives null and the check is passed over.
    if (const auto* text = std::get_if<std::string>(&p.value); text && Utf8Length(*text) > kMaxParameterValueLength) {
      engine::Log::Warning("firebase: value of parameter \"" + p.name + "\" of event \"" + event +
                           "\" is longer than " + std::to_string(kMaxParameterValueLength) +
                           " characters; parameter dropped");
      continue;
    }
    // `kept` counts accepted parameters, so refused ones do not use up a place. The loop goes on
    // past the limit so that each surplus parameter gets its own warning.
    if (kept == kMaxParameters) {
      engine::Log::Warning("firebase: event \"" + event + "\" has more than " + std::to_string(kMaxParameters) +
                           " parameters; \"" + p.name + "\" dropped");
      continue;
    }
    // Visiting the variant keeps the JSON type: a number stays a number and text is quoted. A
    // repeated name overwrites the earlier value.
    std::visit([&](const auto& value) { params[p.name] = value; }, p.value);
    ++kept;
  }
  nlohmann::ordered_json line;
  line["t"] = JsonLinesFile::Now();
  line["event"] = event;
  line["params"] = std::move(params);
  file_.Append(line);
}

// Nothing is kept in memory; a property exists only as a line in the file. An empty value passes
// and is written as "".
void LocalFirebaseAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
  std::string property(name);
  if (std::string problem = UserPropertyNameProblem(name); !problem.empty()) {
    engine::Log::Warning("firebase: user property name \"" + property + "\" " + problem + "; property dropped");
    return;
  }
  if (Utf8Length(value) > kMaxUserPropertyValueLength) {
    engine::Log::Warning("firebase: value of user property \"" + property + "\" is longer than " +
                         std::to_string(kMaxUserPropertyValueLength) + " characters; property dropped");
    return;
  }
  nlohmann::ordered_json line;
  line["t"] = JsonLinesFile::Now();
  line["user_property"] = property;
  line["value"] = std::string(value);
  file_.Append(line);
}

// An id that is too long writes no line, so the last one written still stands.
void LocalFirebaseAnalytics::SetUserId(std::string_view id) {
  if (Utf8Length(id) > kMaxUserIdLength) {
    engine::Log::Warning("firebase: user id is longer than " + std::to_string(kMaxUserIdLength) +
                         " characters; dropped");
    return;
  }
  nlohmann::ordered_json line;
  line["t"] = JsonLinesFile::Now();
  // An empty id is written as null, which marks the id as cleared. Both branches are wrapped in
  // the JSON type because the conditional needs a common one.
  line["user_id"] = id.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(std::string(id));
  file_.Append(line);
}

}  // namespace sdk::vendors
