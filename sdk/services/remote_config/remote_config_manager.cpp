/*
 * Keeps the registered defaults, runs the fetch and answers the reads of remote configuration.
 * SetDefaultParam has to come first, because InitializeRemoteConfig hands its list to Firebase
 * before fetching. The fetch then runs through FetchComplete and, on success, an activation, and
 * both outcomes end in FinishFetch, which tells the listeners. Reads don't wait for any of this:
 * they look only at isFirebaseInitialized, which is set from outside, and choose between Firebase
 * and a default. All state lives in Current().
 */
#include "sdk/services/remote_config/remote_config_manager.h"

#include <algorithm>
#include <ctime>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "engine/platform/application.h"
#include "sdk/services/remote_config/remote_config_manager_i.h"
#include "sdk/services/shared/string_constants.h"

namespace sdk {
namespace {

using vendors::ConfigDefault;
using vendors::ConfigValue;
using vendors::FirebaseRemoteConfig;

// Searches from the front and returns a pointer into the list itself, or null when the key is
// absent. The pointer must not be kept across an insertion, which may move the entries.
const ConfigDefault* Find(const vendors::ConfigDefaults& map, std::string_view key) {
  for (const auto& [k, v] : map)
    if (k == key) return &v;
  return nullptr;
}

// The default ads-networks record: random network order, the first
// interstitial after 60 s, then every 25 s, 20 s after a rewarded video.
std::string DefaultAdsNetworksJson() {
  // The record is built as JSON but returned as text, since it is registered as a single string
  // value under its key.
  nlohmann::ordered_json record;
  record["indexType"] = 1;
  record["delayToFirstInter"] = 60;
  record["interInterval"] = 25;
  record["interDelayAfterRewarded"] = 20;
  record["positions"] = nlohmann::ordered_json::array();
  record["logNetwork"] = nlohmann::ordered_json::array({"firebase"});
  return record.dump();
}

std::string LocalTimeText(std::chrono::system_clock::time_point when) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  // The pattern gives 19 characters for a four-digit year, such as "2024-01-31 08:05:09", plus the
  // terminator, so 32 bytes leave room.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

}  // namespace

RemoteConfigManager::State& RemoteConfigManager::Current() { return ServiceSet::Current().Get<State>(); }

// Assigns the whole list, so a repeated call replaces the entries instead of adding them twice.
// The literals decide the stored types: two integers and one float.
void RemoteConfigManagerI::InitDefaultsDicAwake() {
  RemoteConfigManager::Current().RemoteConfigParams = {
      {RC_INTER_STAR_POPUP_FIRST_SHOW_LEVEL, 1},
      {RC_PASS_LEVEL_THRESHOLD, 100},
      {RC_LEVEL_SHOW_RATE_US, 4.0f},
  };
}

void RemoteConfigManager::SetDefaultParam() {
  // A filled list is the sign of an earlier call. Returning here leaves both lists as they were.
  if (!Current().defaults.empty()) {
    engine::Log::Warning("remote config: the defaults are registered already");
    return;
  }
  // Has to run before the merge at the end of this method, which reads the list filled here.
  RemoteConfigManagerI::InitDefaultsDicAwake();
  using S = StringConstants;
  using I = RemoteConfigManagerI;
  Current().defaults = {
      {S::RC_NETWORK_CONFIG, DefaultAdsNetworksJson()},
      {S::RC_REPORT_PLAYER, true},
      {S::RC_CHECK_INTERNET_CONNECT, true},
      {S::RC_ENABLE_SERVER_ANALYTICS, false},
      {S::RC_ENABLE_SPLASH_ADS, true},
      {S::RC_ENABLE_FORCE_UPDATE, true},
      {S::RC_LINK_GOOGLE_FIREBASE, false},
      {S::RC_CURRENT_LASTEST_VERSION, engine::Application::Version()},
      {S::RC_APP_UPDATE_TYPE, std::string("Flexible")},
      {S::RC_VERSION_UPDATE_MESSAGE, std::string("Please update the latest version!")},
      {S::RC_KPI_PER_USER, 0.00001f},
      {S::RC_AD_VALUE_THRESHOLD, 0.1f},
      {S::RC_CHECKING_LEVEL_AMOUNT, 500},
      {S::RC_APPOPEN_INTERVAL, 0},
      {S::RC_TIME_WAIT_AOA, 10},
      {S::RC_EVENT_LIST, std::string()},
      {S::RC_LOG_AF_IMPRESSION, false},
      {S::RC_AOA_MEDIATION, 1},
      {S::RC_AD_REPLACE_TIME, 0},
      {S::RC_MEDIATION_CONFIG, std::string()},
      {S::RC_M_TEMPLATE_TIME, 5},
      {S::RC_ADBREAK_INGAME, 5},
      {S::RC_COLLAPSE_BANNER_RELOAD, 15},
      {S::RC_COLLAPSE_INGAME_RELOAD, 30},
      {S::RC_NATIVE_RELOAD, 10},
      {S::RC_BANNER_COLLAPSE_ID, std::string()},
      {S::RC_INTER_SHOWTIME_THRESHOLD, 15},
      {I::RC_AD_REPLACE_CONFIG, std::string()},
      {I::RC_AD_SCREEN_CONFIG, std::string()},
      {S::RC_CONFIG_METHOD_SETTING, 0},
  };
  // The game's own defaults go in last, and only under keys not yet taken. On a clash the entry
  // from the list above wins, which keeps the keys unique.
  for (const auto& [key, value] : Current().RemoteConfigParams)
    if (!Find(Current().defaults, key)) Current().defaults.emplace_back(key, value);
}

// The defaults are handed over before the fetch starts, so keys the server doesn't send still have
// a value. Without an earlier SetDefaultParam the list handed over would be empty.
void RemoteConfigManager::InitializeRemoteConfig() {
  FirebaseRemoteConfig::Instance().SetDefaultsAsync(Current().defaults);
  FetchDataAsync();
}

void RemoteConfigManager::FetchDataAsync() {
  // An expiration of zero makes Firebase treat any cached values as stale, so it asks the server
  // again.
  FirebaseRemoteConfig::Instance().FetchAsync(0.0, [](const vendors::ConfigInfo& info) { FetchComplete(info); });
}

void RemoteConfigManager::FetchComplete(const vendors::ConfigInfo& info) {
  if (info.lastFetchStatus == vendors::LastFetchStatus::Success) {
    // Fetched values don't answer reads until they are activated, so completion is announced from
    // the callback. The callback ignores its flag and finishes either way.
    FirebaseRemoteConfig::Instance().ActivateAsync([](bool) {
      auto fetchTime = FirebaseRemoteConfig::Instance().Info().fetchTime;
      engine::Log::Debug(
          engine::Format("Remote data loaded and ready for use. Last fetch time {0}.", LocalTimeText(fetchTime)));
      FinishFetch();
    });
    return;
  }
  engine::Log::Error(engine::Format("{0} was unsuccessful\n{1}: {2}", "FetchComplete", "LastFetchStatus",
                                    vendors::ToString(info.lastFetchStatus)));
  // A failed fetch finishes too. Otherwise whoever waits for OnRemoteConfigDone would wait
  // forever; reads go on with what Firebase already holds.
  FinishFetch();
}

void RemoteConfigManager::FinishFetch() {
  // One fetch per process: a stray second completion must not announce it again.
  if (Current().firebaseFectchComplete) return;
  // Set before the listeners run, so a listener that checks the flag sees it as true, and a
  // completion triggered from inside a listener stops at the test above.
  Current().firebaseFectchComplete = true;
  Current().OnRemoteConfigDone.Invoke();
}

// Wraps the registered default in a ConfigValue, so reads before and after Firebase is up go
// through the same type conversions. A key without a default yields an empty value marked
// StaticValue.
ConfigValue RemoteConfigManager::DefaultOf(std::string_view key) {
  if (const ConfigDefault* value = Find(Current().defaults, key)) return ConfigValue::FromDefault(*value);
  return ConfigValue({}, vendors::ValueSource::StaticValue);
}

ConfigValue RemoteConfigManager::FirebaseValue(std::string_view key) {
  return FirebaseRemoteConfig::Instance().GetValue(key);
}

// The caller's default counts only while Firebase is not up: GetLong(key, 7) gives 7 then.
// Afterwards the argument is ignored, even when Firebase has no value for the key. The other reads
// with a default follow the same rule.
int64_t RemoteConfigManager::GetLong(std::string_view key, int64_t defaultValue) {
  return Current().isFirebaseInitialized ? FirebaseValue(key).LongValue() : defaultValue;
}

bool RemoteConfigManager::GetBool(std::string_view key, bool defaultValue) {
  return Current().isFirebaseInitialized ? FirebaseValue(key).BooleanValue() : defaultValue;
}

double RemoteConfigManager::GetDouble(std::string_view key, double defaultValue) {
  return Current().isFirebaseInitialized ? FirebaseValue(key).DoubleValue() : defaultValue;
}

float RemoteConfigManager::GetFloat(std::string_view key, double defaultValue) {
  constexpr double kFloatMax = std::numeric_limits<float>::max();
  // Clamping comes before the cast because converting a double beyond the float range is
  // undefined. A value of 1e300 comes out as about 3.4e38, and -1e300 as its negative.
  return static_cast<float>(std::clamp(GetDouble(key, defaultValue), -kFloatMax, kFloatMax));
}

std::string RemoteConfigManager::GetString(std::string_view key, std::string_view defaultValue) {
  return Current().isFirebaseInitialized ? FirebaseValue(key).StringValue() : std::string(defaultValue);
}

// Without a caller's default, the registered one answers until Firebase is up.
// RC_PASS_LEVEL_THRESHOLD, for example, is looked up in the defaults and found as 100.
int64_t RemoteConfigManager::GetLong(std::string_view key) {
  return (Current().isFirebaseInitialized ? FirebaseValue(key) : DefaultOf(key)).LongValue();
}

bool RemoteConfigManager::GetBool(std::string_view key) {
  return (Current().isFirebaseInitialized ? FirebaseValue(key) : DefaultOf(key)).BooleanValue();
}

double RemoteConfigManager::GetDouble(std::string_view key) {
  return (Current().isFirebaseInitialized ? FirebaseValue(key) : DefaultOf(key)).DoubleValue();
}

std::string RemoteConfigManager::GetString(std::string_view key) {
  return (Current().isFirebaseInitialized ? FirebaseValue(key) : DefaultOf(key)).StringValue();
}

// Until Firebase is up this equals the running version, so no newer version is reported.
std::string RemoteConfigManager::lastestVersion() {
  return GetString(StringConstants::RC_CURRENT_LASTEST_VERSION, engine::Application::Version());
}

std::string RemoteConfigManager::appUpdateType() {
  return GetString(StringConstants::RC_APP_UPDATE_TYPE, "Flexible");
}

std::string RemoteConfigManager::updateMessage() {
  return GetString(StringConstants::RC_VERSION_UPDATE_MESSAGE, "Please update the latest version!");
}

// The fallback here differs from the registered default, which is true. Before Firebase is up this
// answers false, while the GetBool without a default would answer from the registered true.
bool RemoteConfigManager::enableForceUpdate() { return GetBool(StringConstants::RC_ENABLE_FORCE_UPDATE, false); }

}  // namespace sdk
