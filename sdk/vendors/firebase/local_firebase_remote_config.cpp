/*
 * Remote values pass through three maps of key to text here. A fetch reads a JSON object from a
 * file or URL and parks it in fetched_, which GetValue does not consult; ActivateAsync then copies
 * it into active_, which GetValue searches before defaults_. So new values show only after a fetch
 * has ended successfully and an activation has followed it. Fetch and activation completions watch
 * alive_ through a weak pointer, because they can arrive after the object is gone.
 */
#include "sdk/vendors/firebase/local_firebase_remote_config.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/file_read.h"
#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/platform/main_thread_dispatcher.h"
#include "engine/platform/network.h"
#include "sdk/vendors/vendor_settings.h"
#include "engine/core/json_limits.h"

namespace sdk::vendors {
namespace {

bool IsUrl(const std::string& source) {
  return source.rfind("http://", 0) == 0 || source.rfind("https://", 0) == 0;
}

}  // namespace

void LocalFirebaseRemoteConfig::SetDefaultsAsync(const ConfigDefaults& defaults, std::function<void()> done) {
  defaults_.clear();
  // Defaults are kept as text like remote values, so GetValue builds both kinds the same way. If a
  // key is listed twice, the later entry wins.
  for (const auto& [key, value] : defaults) defaults_[key] = ConfigValue::FromDefault(value).StringValue();
  if (done) engine::MainThreadDispatcher::Enqueue(std::move(done));
}

bool LocalFirebaseRemoteConfig::ParseValues(std::string_view text, std::map<std::string, std::string>& values,
                                            std::string& error) {
  auto json = engine::ParseLimitedJson(text, "remote config");
  if (json.is_discarded()) {
    error = "the text is not JSON";
    return false;
  }
  if (!json.is_object()) {
    error = "the JSON is not an object of key to value";
    return false;
  }
  // Cleared only after both checks pass, so a failed parse leaves the caller's map as it was.
  values.clear();
  for (const auto& [key, value] : json.items()) {
    if (value.is_null()) continue;
    // dump() would keep the quotes around a string, so strings are taken directly.
    // {"a":1,"b":"x","c":null} gives a = "1" and b = "x", and c is left out so that its default
    // still applies.
    values[key] = value.is_string() ? value.get<std::string>() : value.dump();
  }
  return true;
}

void LocalFirebaseRemoteConfig::FetchAsync(double, std::function<void(const ConfigInfo&)> done) {
  const std::string& source = VendorSettings::Current().remoteConfig;
  std::weak_ptr<bool> alive = alive_;
  // The flag is tested before `this` is used, since the object may have been destroyed while the
  // fetch was running.
  auto end = [this, alive, done](bool success, std::map<std::string, std::string> values, std::string reason) {
    if (auto flag = alive.lock(); flag && *flag) FetchEnded(success, std::move(values), std::move(reason), done);
  };
  // Outcomes known before FetchAsync returns go through the dispatcher, so `done` does not run
  // inside the caller's own call.
  auto endLater = [end](bool success, std::map<std::string, std::string> values, std::string reason) {
    engine::MainThreadDispatcher::Enqueue([end, success, values = std::move(values), reason = std::move(reason)] {
      end(success, values, reason);
    });
  };

  info_.lastFetchStatus = LastFetchStatus::Pending;
  if (!engine::Network::IsReachable()) return endLater(false, {}, "the device is offline");
  if (source.empty()) return endLater(false, {}, "no remote configuration source (--remote-config)");

  if (IsUrl(source)) {
    engine::HttpRequest request;
    request.url = source;
    engine::HttpClient::Send(std::move(request), [end, source](const engine::HttpResponse& response) {
      std::map<std::string, std::string> values;
      std::string error;
      if (response.status == 0) return end(false, {}, "cannot reach " + source + ": " + response.error);
      // Only 200 counts as success; other statuses fail the fetch even if they carry a body.
      if (response.status != 200)
        return end(false, {}, source + " answered status " + std::to_string(response.status));
      if (!ParseValues(response.body, values, error)) return end(false, {}, source + ": " + error);
      end(true, std::move(values), "");
    });
    return;
  }

  std::string error;
  std::optional<std::string> text = engine::ReadFileUpTo(source, engine::JsonLimits{}.maxBytes, error);
  if (!text) return endLater(false, {}, error);
  std::map<std::string, std::string> values;
  if (!ParseValues(*text, values, error)) return endLater(false, {}, source + ": " + error);
  endLater(true, std::move(values), "");
}

void LocalFirebaseRemoteConfig::FetchEnded(bool success, std::map<std::string, std::string> values,
                                           std::string reason, const std::function<void(const ConfigInfo&)>& done) {
  if (success) {
    fetched_ = std::move(values);
    fetchedPending_ = true;
    info_.lastFetchStatus = LastFetchStatus::Success;
    info_.fetchTime = std::chrono::system_clock::now();
    info_.failureReason.clear();
  } else {
    // A failure leaves fetched_, fetchedPending_ and fetchTime alone, so values from an earlier
    // successful fetch can still be activated.
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.failureReason = reason;
    engine::Log::Warning("firebase: remote config fetch failed: " + reason);
  }
  if (done) done(info_);
}

void LocalFirebaseRemoteConfig::ActivateAsync(std::function<void(bool activated)> done) {
  bool activated = false;
  if (fetchedPending_) {
    // Both maps are sorted by key, so a pairwise comparison finds any added, removed or changed
    // entry. Fetching the same values again reports false, as does a second activation with no
    // fetch between.
    activated = !std::equal(active_.begin(), active_.end(), fetched_.begin(), fetched_.end());
    active_.clear();
    // Copied with insert because the two maps have different comparator types and cannot be
    // assigned. The new values are readable at once; only `done` waits for the dispatcher.
    active_.insert(fetched_.begin(), fetched_.end());
    fetchedPending_ = false;
  }
  std::weak_ptr<bool> alive = alive_;
  engine::MainThreadDispatcher::Enqueue([alive, done = std::move(done), activated] {
    if (auto flag = alive.lock(); flag && *flag && done) done(activated);
  });
}

ConfigValue LocalFirebaseRemoteConfig::GetValue(std::string_view key) const {
  if (auto it = active_.find(key); it != active_.end()) return ConfigValue(it->second, ValueSource::RemoteValue);
  if (auto it = defaults_.find(key); it != defaults_.end()) return ConfigValue(it->second, ValueSource::DefaultValue);
  return ConfigValue({}, ValueSource::StaticValue);
}

}  // namespace sdk::vendors
