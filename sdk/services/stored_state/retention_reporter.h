#pragma once
// Where the stored-state classes send what analytics should hear: Firebase
// user properties and AppsFlyer events. The analytics layer installs the real
// reporter at start-up; until then (and in tests that do not care) a quiet one
// logs each call at debug level.

#include <map>
#include <memory>
#include <string>

namespace sdk {

class RetentionReporter {
 public:
  virtual ~RetentionReporter() = default;
  // Sets the Firebase user property `name`.
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  // Sends an AppsFlyer in-app event.
  virtual void SendAppsFlyerEvent(const std::string& name, const std::map<std::string, std::string>& params) = 0;
  // AppsFlyer's id of this install; "default" when AppsFlyer has none.
  virtual std::string AppsFlyerId() { return "default"; }

  // The installed reporter (never null).
  static RetentionReporter& Current();
  // Installs `reporter`; null puts the quiet one back.
  static void Install(std::shared_ptr<RetentionReporter> reporter);
};

}  // namespace sdk
