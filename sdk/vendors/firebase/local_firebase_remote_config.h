#pragma once
// The local Remote Config. The "server" is what --remote-config names: a
// JSON file, or an http(s) URL fetched with the HTTP client, holding an object
// of key to value. Without one, and whenever the device is offline, a fetch
// fails as it does on a phone without network. Strings are taken as they are;
// numbers, booleans, objects and arrays as their JSON text; null as unset.
// Fetch throttling is not simulated: every fetch asks the source again.

#include <map>
#include <memory>

#include "sdk/vendors/firebase/firebase_remote_config.h"

namespace sdk::vendors {

class LocalFirebaseRemoteConfig : public FirebaseRemoteConfig {
 public:
  ~LocalFirebaseRemoteConfig() override { *alive_ = false; }
  void SetDefaultsAsync(const ConfigDefaults& defaults, std::function<void()> done = {}) override;
  void FetchAsync(double cacheExpirationSeconds, std::function<void(const ConfigInfo&)> done) override;
  void ActivateAsync(std::function<void(bool activated)> done) override;
  ConfigValue GetValue(std::string_view key) const override;
  ConfigInfo Info() const override { return info_; }

  // Parses a fetched text into values; nothing (with `error` set) when it is
  // not a JSON object.
  static bool ParseValues(std::string_view text, std::map<std::string, std::string>& values, std::string& error);

 private:
  void FetchEnded(bool success, std::map<std::string, std::string> values, std::string reason,
                  const std::function<void(const ConfigInfo&)>& done);

  std::map<std::string, std::string, std::less<>> defaults_;
  std::map<std::string, std::string, std::less<>> active_;
  std::map<std::string, std::string> fetched_;
  bool fetchedPending_ = false;
  ConfigInfo info_;
  // Completions that arrive after this object was replaced see the flag
  // cleared and do nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace sdk::vendors
