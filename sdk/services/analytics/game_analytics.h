#pragma once
// The base analytics layer: Firebase events with a running sequence number,
// Firebase user properties, the user id on every service, AppsFlyer events
// and the revenue-threshold event. Until Firebase is up every event, user
// property and user id is held back; the moment start-up sets
// isFirebaseInitialized they are delivered in the order they were made.
//
//   GameAnalytics::LogEventFirebase("rate_us_show", {});
//   GameAnalytics::LogFirebaseUserProperty("traffic_source", "Organic");

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/services/shared/action_event.h"
#include "sdk/vendors/appsflyer/apps_flyer.h"
#include "sdk/vendors/firebase/firebase_analytics.h"

namespace sdk {

class GameAnalytics {
 public:
  using Parameters = std::vector<vendors::Parameter>;

  // What one run of the services holds for analytics.
  struct State {
    bool firebaseUp = false;
    // The held-back deliveries, in the order they were made.
    ActionEvent<> onFinishFirebaseInit;
  };
  // The current service set's state.
  static State& Current();

  static bool isFirebaseInitialized();
  // True runs every held-back delivery once, in order, and empties the list;
  // false only stores the value.
  static void SetIsFirebaseInitialized(bool value);

  // Posted to the main thread: numbers the event ("event_sequence", stored
  // across runs) and sends it, or holds it back until Firebase is up.
  static void LogEventFirebase(std::string_view eventName, Parameters parameters);
  // A Firebase event without sequence number (held back until Firebase is up).
  static void LogFirebaseDirectly(std::string_view eventName);
  static void LogFirebaseUserProperty(std::string_view userProperty, std::string_view value);
  // An AppsFlyer in-app event, sent at once.
  static void LogEventAppsFlyer(std::string_view eventName, const vendors::AppsFlyerValues& parameters);
  static void LogEventAppsFlyer(std::string_view eventName, const std::map<std::string, std::string>& parameters);
  // The user id of Firebase Analytics (and its "user_id" property),
  // Crashlytics, AppsFlyer and AppLovin MAX; held back until Firebase is up.
  static void SetUserID(std::string_view uid);
  // "first_app_version" := the application's version.
  static void LogFirstAppVersion();
  // Adds an impression's revenue towards "kpi_threshold"; once the total
  // passes it, sends "ads_impression_taichi" with the total and starts over.
  static void LogRoasAd(double ad_revenue, std::string_view currency);
  // Button clicks are not reported.
  static void LogEventButton(std::string_view nameScreen, std::string_view nameButton);

  static void LogRateUs5Stars();
  static void LogRateUsShow();
  static void LogTutorialBegin();
  static void LogTutorialComplete();
  // "stage_{level}_fail_before_first_pass" with "fail_time(s)".
  static void LogFail(int level, int loseCount);
  // "reward_view" with "type" = the rewarded position's name.
  static void LogRewarded(std::string_view type);
  // The stored flags "stage_{level}_first_start" and "stage_{level}_first_pass".
  static bool checkLevelFirstStart(int level);
  static void setLevelFirstStart(int level);
  static bool checkLevelFirstPass(int level);
  static void setLevelFirstPass(int level);

  // Key of the revenue accumulated towards the threshold event.
  static constexpr const char* PREF_ROAS_THRESHOLD = "roas_ad_word_by_threshold";
};

}  // namespace sdk
