/*
 * Connects the stored-state classes to the live services by forwarding each call to GameAnalytics
 * or AppsFlyer. It keeps no state of its own, and Install must run before those classes' reports
 * can arrive here.
 */
#include "sdk/services/analytics/analytics_retention_reporter.h"

#include <memory>

#include "sdk/services/analytics/game_analytics.h"
#include "sdk/vendors/appsflyer/apps_flyer.h"

namespace sdk {

void AnalyticsRetentionReporter::SetUserProperty(const std::string& name, const std::string& value) {
  GameAnalytics::LogFirebaseUserProperty(name, value);
}

void AnalyticsRetentionReporter::SendAppsFlyerEvent(const std::string& name,
                                                    const std::map<std::string, std::string>& params) {
  // Goes out at once, whereas user properties may wait for Firebase.
  GameAnalytics::LogEventAppsFlyer(name, params);
}

std::string AnalyticsRetentionReporter::AppsFlyerId() {
  std::string id = vendors::AppsFlyer::Instance().GetAppsFlyerId();
  // Replaces an empty id, so callers get non-empty text.
  return id.empty() ? "default" : id;
}

void AnalyticsRetentionReporter::Install() { RetentionReporter::Install(std::make_shared<AnalyticsRetentionReporter>()); }

}  // namespace sdk
