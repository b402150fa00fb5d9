#pragma once
// The one reader of remote configuration. Until Firebase is up every read
// answers from the built-in defaults; afterwards from Firebase, which answers
// its activated fetched values and the registered defaults for the rest.
//
//   RemoteConfigManager::SetDefaultParam();          // once, before Firebase starts
//   RemoteConfigManager::Current().isFirebaseInitialized = true;
//   RemoteConfigManager::InitializeRemoteConfig();   // fetch, then OnRemoteConfigDone
//   float threshold = float(RemoteConfigManager::GetDouble(RemoteConfigManagerI::RC_PASS_LEVEL_THRESHOLD));

#include <cstdint>
#include <string>
#include <string_view>

#include "sdk/services/shared/action_event.h"
#include "sdk/services/utilities/service_set.h"
#include "sdk/vendors/firebase/firebase_remote_config.h"

namespace sdk {

class RemoteConfigManager {
 public:
  // What one run of the services knows of remote configuration.
  struct State {
    // Set by the start-up once Firebase's components are up.
    bool isFirebaseInitialized = false;
    // Set when the fetch has finished, successfully or not.
    bool firebaseFectchComplete = false;
    // Raised once, right after firebaseFectchComplete is set.
    ActionEvent<> OnRemoteConfigDone;
    // Every registered default, in registration order (keys are unique).
    vendors::ConfigDefaults defaults;
    // The game's own defaults (RemoteConfigManagerI::InitDefaultsDicAwake).
    vendors::ConfigDefaults RemoteConfigParams;
  };
  // The current service set's state.
  static State& Current();

  // Registers every default; runs once per process (a second call only warns).
  static void SetDefaultParam();
  // Hands the defaults to Firebase and starts the fetch.
  static void InitializeRemoteConfig();
  // Fetches with a cache expiration of zero and continues on the main thread.
  static void FetchDataAsync();

  // Reads with the caller's default, which answers while Firebase is not up.
  static int64_t GetLong(std::string_view key, int64_t defaultValue);
  static bool GetBool(std::string_view key, bool defaultValue);
  static double GetDouble(std::string_view key, double defaultValue);
  static std::string GetString(std::string_view key, std::string_view defaultValue);
  // GetDouble held to the float range: a remote 1e300 has no float to convert to.
  static float GetFloat(std::string_view key, double defaultValue);
  // Reads whose default is the registered one (the type's zero for a key
  // without one).
  static int64_t GetLong(std::string_view key);
  static bool GetBool(std::string_view key);
  static double GetDouble(std::string_view key);
  static std::string GetString(std::string_view key);

  // "latest_version": the newest published version (the app's own while Firebase is not up).
  static std::string lastestVersion();
  // "force_update_type": "Flexible" or "Immediate".
  static std::string appUpdateType();
  // "update_message".
  static std::string updateMessage();
  // "enable_force_update" (false while Firebase is not up).
  static bool enableForceUpdate();

 private:
  static void FetchComplete(const vendors::ConfigInfo& info);
  static void FinishFetch();
  // The registered default of `key` as Firebase would hold it.
  static vendors::ConfigValue DefaultOf(std::string_view key);
  static vendors::ConfigValue FirebaseValue(std::string_view key);
};

}  // namespace sdk
