#pragma once
// The catalogue of structured analytics events: the ad lifecycle, paid ad
// impressions, play and stage progress, user progress and resource
// downloads. An event reaches Firebase only when its name is on the event
// list, which comes from the backend (GetEventIDFromServer) or from the
// stored built-in list.
//
//   GameAnalyticsV2::LogStageStart(level + 1, "normal", true, {});
//   GameAnalyticsV2::LogStageEnd(stage, "normal", ResultState::win, playTime, "next", "100", true, {});

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/ads/ad_type.h"
#include "sdk/services/analytics/game_analytics.h"
#include "sdk/services/analytics/result_state.h"

namespace sdk {

class GameAnalyticsV2 {
 public:
  using Parameters = GameAnalytics::Parameters;

  static constexpr const char* EVENT_SESSION_START = "session_start";
  static constexpr const char* EVENT_ADS_IMPRESSION = "ads_impression";
  static constexpr const char* EVENT_FB_AD_IMPRESSION = "ad_impression";
  static constexpr const char* EVENT_ADS_CLICK = "ads_click";
  static constexpr const char* EVENT_ADS_LOADED = "ads_loaded";
  static constexpr const char* EVENT_ADS_REQUEST = "ads_request";
  static constexpr const char* EVENT_ADS_SHOW = "ads_show_request";
  static constexpr const char* EVENT_ADS_CONDITION_FAIL = "ads_condition_fail";
  static constexpr const char* EVENT_ADS_DISPLAY = "ads_display";
  static constexpr const char* EVENT_ADS_DISPLAY_FAIL = "ads_display_fail";
  static constexpr const char* EVENT_ADS_DISMISS = "ads_dismiss";
  static constexpr const char* EVENT_ADS_SCREEN = "ads_screen";
  static constexpr const char* EVENT_STAGE_START = "stage_start";
  static constexpr const char* EVENT_PLAYCOUNT_START = "play_count_start";
  static constexpr const char* EVENT_STAGE_END = "stage_end";
  static constexpr const char* EVENT_USER_LEVEL_UP = "user_level_up";
  static constexpr const char* EVENT_USER_RANK_UP = "user_rank_up";
  static constexpr const char* EVENT_USER_ACTION = "user_action";
  static constexpr const char* RESOURCE_DL_START = "resource_DL_start";
  static constexpr const char* RESOURCE_DL_END = "resource_DL_end";

  // What one run of the services holds for the event catalogue.
  struct State {
    // Names of the events allowed to reach Firebase; empty until loaded.
    std::vector<std::string> firebaseEventIDs;
  };
  // The current service set's state.
  static State& Current();

  // Asks the backend for the event list (the stored list offline or when the
  // request fails). Called once by start-up when Firebase is up.
  static void GetEventIDFromServer();
  static void SetEventList(std::vector<std::string> eventIDs);
  // Sends the event when its name is on the list; drops it with a warning otherwise.
  static void LogEventFirebaseV2(std::string_view eventName, Parameters parameters);

  // A paid impression; `value` as the network reports it (AdMob: micro-units).
  static void LogAdsImpression(const std::string& mediation, const std::string& network, AdType adFormat,
                               const std::string& adUnitName, const std::string& adPosition,
                               const std::string& adPlacement, double value, const std::string& country,
                               const std::string& currency, const std::string& adPhase);
  static void LogAdsClick(const std::string& mediation, const std::string& network, const std::string& adFormat,
                          const std::string& adUnitName, const std::string& adPosition,
                          const std::string& adPlacement);
  static void LogAdsLoaded(const std::string& mediation, const std::string& network, const std::string& adFormat,
                           const std::string& adUnitName, const std::string& adPosition,
                           const std::string& adPlacement);
  static void LogAdsRequest(const std::string& mediation, const std::string& network, const std::string& adFormat,
                            const std::string& adUnitName, const std::string& adPosition);
  static void LogAdsShowRequest(const std::string& mediation, const std::string& adPosition,
                                const std::string& adFormat, const std::string& adPhase);
  static void LogAdsConditionFail(const std::string& mediation, const std::string& adPosition,
                                  const std::string& adFormat, bool isReady, const std::string& adPhase);
  static void LogAdsDisplay(const std::string& mediation, const std::string& adUnitID, const std::string& adPosition,
                            const std::string& adFormat, const std::string& adPhase);
  static void LogAdsDisplayFail(const std::string& mediation, const std::string& adPosition,
                                const std::string& adFormat, const std::string& adPhase, const std::string& code);
  // Interstitials only. `timeShown`: real seconds since start-up at which the
  // ad appeared, or -1 when the adapter does not know.
  static void LogAdsDismiss(const std::string& mediation, const std::string& network, const std::string& adFormat,
                            const std::string& adUnitName, const std::string& adPosition, float timeShown);
  static void LogAdsScreen(const std::string& screenType);

  static void LogPlayCountStart(int stage, std::string_view mode, const Parameters& customParams);
  static void LogStageStart(int stage, std::string_view mode, bool isMainMode, const Parameters& customParams);
  // `result` outside ResultState throws std::out_of_range("result").
  static void LogStageEnd(int stage, std::string_view mode, ResultState result, double playTime,
                          std::string_view howToEnd, std::string_view percentComplete, bool isMainMode,
                          const Parameters& customParams);
  static void LogLevelUp(std::string_view charID, int levelBefore, int levelAfter);
  static void LogRankUp(std::string_view charID, int rankBefore, int rankAfter);
  static void LogUserAction(std::string_view actionName, int stage, std::string_view mode,
                            const Parameters& customParams);
  static void LogResourceDLStart(int stage, std::string_view mode, std::string_view position, std::string_view url,
                                 const Parameters& customParams);
  static void LogResourceDLEnd(int stage, std::string_view mode, std::string_view position, std::string_view url,
                               const Parameters& customParams);

  // Plays and wins of a stage in a mode, over "{mode}_stage_{stage}_play_count"
  // and "{mode}_stage_{stage}_win_count".
  static int GetPlayCount(int stage, std::string_view mode);
  static void SetPlayCount(int stage, int value, std::string_view mode);
  static int GetWinCount(int stage, std::string_view mode);
  static void SetWinCount(int stage, int value, std::string_view mode);

 private:
  static void OnRequestEventIDFinish(int64_t statusCode, const std::string& message, const std::string& data);
  // Loads the stored list.
  static void OnTimeOut();
};

}  // namespace sdk
