#pragma once
// The retention reporter of a running game: the stored-state classes' user
// properties go to Firebase through GameAnalytics (held back until Firebase
// is up), their events to AppsFlyer, and the install's AppsFlyer id comes
// from AppsFlyer itself.

#include "sdk/services/stored_state/retention_reporter.h"

namespace sdk {

class AnalyticsRetentionReporter : public RetentionReporter {
 public:
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void SendAppsFlyerEvent(const std::string& name, const std::map<std::string, std::string>& params) override;
  // "default" while AppsFlyer has no id.
  std::string AppsFlyerId() override;

  // Makes this the installed reporter.
  static void Install();
};

}  // namespace sdk
