/*
 * Builds the game's detailed analytics events for ads, stages, upgrades and downloads, and lets
 * through only those whose names are on an allowed list. The list comes from the backend, or from
 * the stored or built-in list when the request cannot be used, and it lives in the shared State.
 * The log methods assemble their parameters, update stored counters where needed and hand over to
 * LogEventFirebaseV2, which checks the name and passes the event to GameAnalytics. Stage tracking
 * relies on order: LogStageStart raises the play count that LogStageEnd later reads to judge a
 * first-try win. Ad impressions also feed AppsFlyer and the revenue threshold.
 */
#include "sdk/services/analytics/game_analytics_v2.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "engine/platform/application.h"
#include "engine/platform/main_thread_dispatcher.h"
#include "engine/platform/network.h"
#include "engine/platform/prefs.h"
#include "sdk/services/analytics/analytic_event_string.h"
#include "sdk/services/backend/rest_api_constant.h"
#include "sdk/services/backend/rest_client.h"
#include "sdk/services/remote_config/remote_config_manager.h"
#include "sdk/services/shared/qex_init.h"
#include "sdk/services/shared/string_constants.h"
#include "sdk/services/stored_state/player_data_model.h"
#include "sdk/services/stored_state/quorbel_player_prefs.h"
#include "sdk/services/stored_state/sdk_logs_prefs.h"
#include "sdk/services/utilities/extension.h"
#include "sdk/services/utilities/service_set.h"
#include "engine/core/json_limits.h"

namespace sdk {
namespace {

using S = AnalyticEventString;
using Parameters = GameAnalytics::Parameters;

// Flags travel as the texts "True" and "False"; changing the spelling would split the values in
// existing reports.
const char* TrueFalse(bool value) { return value ? "True" : "False"; }

std::string InternetStatus() { return engine::Network::IsReachable() ? "connected" : "failed"; }

// Plays are counted per mode and stage: stage 5 in mode "hard" uses "hard_stage_5_play_count". The
// key is stored on devices, so a changed pattern would restart the counts from 0.
std::string PlayCountKey(int stage, std::string_view mode) {
  return engine::Format("{0}_stage_{1}_play_count", mode, stage);
}

// Same scheme as the play count, kept apart so that LogStageEnd can compare plays with wins.
std::string WinCountKey(int stage, std::string_view mode) {
  return engine::Format("{0}_stage_{1}_win_count", mode, stage);
}

// Adds at the end without looking for repeats: a custom parameter with a name already present is
// listed a second time and does not replace the first.
void Append(Parameters& parameters, const Parameters& more) {
  parameters.insert(parameters.end(), more.begin(), more.end());
}

// Session number, install days, engagement days and the highest stage, as texts.
void AppendRetention(Parameters& parameters) {
  // The values are read at the moment of the call, so an event carries the player's state when it
  // was built and not when Firebase finally receives it.
  parameters.emplace_back(S::SESSION_NUMBER, std::to_string(SDKLogsPrefs::SessionID()));
  parameters.emplace_back(S::DAY_FROM_INSTALL, std::to_string(SDKLogsPrefs::DayFromInstall()));
  parameters.emplace_back(S::DAY_ENGAGEMENT, std::to_string(SDKLogsPrefs::EngageDay()));
  parameters.emplace_back(S::MAX_STAGE, std::to_string(PlayerDataModel::StageMax()));
}

vendors::AppsFlyerAdRevenue::MediationNetwork MediationNetworkOf(const std::string& mediation) {
  using Network = vendors::AppsFlyerAdRevenue::MediationNetwork;
  if (mediation == "admob") return Network::GoogleAdMob;
  if (mediation == "ironsource") return Network::IronSource;
  // Any other name, including an unknown one, is booked under MAX.
  return Network::ApplovinMax;
}

// Firebase's own ad-impression event, unless Google's networks report it
// themselves through the linked Firebase project.
void LogQuorbelImpression(const std::string& network, const Parameters& parameters) {
  // Without the link, which is the default, the event goes out for each network.
  if (!RemoteConfigManager::GetBool(StringConstants::RC_LINK_GOOGLE_FIREBASE, false)) {
    GameAnalyticsV2::LogEventFirebaseV2(GameAnalyticsV2::EVENT_FB_AD_IMPRESSION, parameters);
    return;
  }
  // Once linked, Google's own impressions are left out here because they would be counted twice.
  // The test is a case-sensitive substring match, so a name such as "Google AdMob" is skipped.
  if (network.find("Google") != std::string::npos || network.find("AdMob") != std::string::npos) {
    engine::Log::Warning("LogQuorbelImpression: Google");
    return;
  }
  engine::Log::Warning("LogQuorbelImpression: " + network);
  GameAnalyticsV2::LogEventFirebaseV2(GameAnalyticsV2::EVENT_FB_AD_IMPRESSION, parameters);
}

// Shared body of the download start and end events, which keeps their parameters identical so that
// a start can be matched with its end by stage, mode, position and address.
void LogResourceDL(const char* eventName, int stage, std::string_view mode, std::string_view position,
                   std::string_view url, const Parameters& customParams) {
  Parameters parameters{{S::STAGE, stage},
                        {S::STAGESTRING, std::to_string(stage)},
                        {S::MODE, std::string(mode)},
                        {S::DL_POSITION, std::string(position)},
                        {S::DL_URL, std::string(url)}};
  AppendRetention(parameters);
  Append(parameters, customParams);
  GameAnalyticsV2::LogEventFirebaseV2(eventName, std::move(parameters));
}

// The "events" array of an event-list reply; nothing when the text is not
// an object whose "events" is an array of texts.
std::optional<std::vector<std::string>> ParseEventList(const std::string& data) {
  auto json = engine::ParseLimitedJson(data, "backend");
  // The object test has to come before the lookup, since indexing a JSON value of another kind by
  // key throws.
  if (json.is_discarded() || !json.is_object() || !json.contains("events") || !json["events"].is_array())
    return std::nullopt;
  std::vector<std::string> events;
  for (const auto& name : json["events"]) {
    // One entry that is not a text rejects the whole reply, so a half-read list never replaces the
    // current one.
    if (!name.is_string()) return std::nullopt;
    events.push_back(name.get<std::string>());
  }
  return events;
}

}  // namespace

void GameAnalyticsV2::GetEventIDFromServer() {
  // Offline, the stored list is taken at once and no request is made.
  if (!engine::Network::IsReachable()) {
    OnTimeOut();
    return;
  }
  std::string playerId = std::to_string(QuorbelPlayerPrefs::PlayerId());
  // The reply ends in OnRequestEventIDFinish. Events logged before then are checked against
  // whatever list is set, or against the stored one that LogEventFirebaseV2 loads on demand.
  RestClient::SendGetRequest(RestAPIConstant::API_EVENT_FIREBASE_LIST,
                             {{RestAPIConstant::PARAM_PLAYER_ID, playerId},
                              {RestAPIConstant::PARAM_LOGIN_TOKEN, playerId},
                              {RestAPIConstant::PARAM_APP_VERSION, engine::Application::Version()}},
                             OnRequestEventIDFinish);
}

void GameAnalyticsV2::OnRequestEventIDFinish(int64_t statusCode, const std::string& message,
                                             const std::string& data) {
  // Only a 200 reply with at least one name replaces the list. An empty "events" array is well
  // formed and gives no warning, but it falls through to OnTimeOut like a failure, because an
  // empty list would block the events.
  if (statusCode == 200) {
    if (auto events = ParseEventList(data)) {
      engine::Log::Debug(engine::Format("eventList server {0}", events->size()));
      if (!events->empty()) {
        Current().firebaseEventIDs = std::move(*events);
        return;
      }
    } else {
      engine::Log::Warning("analytics: the event list reply is not the expected JSON; using the stored list");
    }
  } else {
    engine::Log::Warning(engine::Format("analytics: the event list request failed ({0} {1}); using the stored list",
                                        statusCode, message));
  }
  OnTimeOut();
}

// Fallback for any reason the server list is unavailable, not just a timeout: offline, a failed
// request, an unusable reply, or an event logged before a list was set.
void GameAnalyticsV2::OnTimeOut() {
  std::string stored = SDKLogsPrefs::EventFirebaseArray();
  auto json = engine::ParseLimitedJson(stored, "analytics");
  std::vector<std::string> events;
  // The array test comes first and also rules out a failed parse. An empty stored array passes as
  // valid, because all_of is true for no elements.
  bool valid = json.is_array() &&
               std::all_of(json.begin(), json.end(), [](const nlohmann::json& name) { return name.is_string(); });
  if (valid) {
    for (const auto& name : json) events.push_back(name.get<std::string>());
  } else {
    // A damaged stored text is not repaired here; the built-in names are used for this run and the
    // stored text stays as it is.
    engine::Log::Error("analytics: the stored event list '" + stored + "' is not a list of names; using the built-in one");
    events = SDKLogsPrefs::DefaultEventFirebaseList();
  }
  Current().firebaseEventIDs = std::move(events);
}

GameAnalyticsV2::State& GameAnalyticsV2::Current() { return ServiceSet::Current().Get<State>(); }

void GameAnalyticsV2::SetEventList(std::vector<std::string> eventIDs) {
  // Replaces the whole list. Passing an empty one makes the next LogEventFirebaseV2 call load the
  // stored list.
  Current().firebaseEventIDs = std::move(eventIDs);
}

void GameAnalyticsV2::LogEventFirebaseV2(std::string_view eventName, Parameters parameters) {
  // Has to be a reference: OnTimeOut fills the same vector in the shared state, and the search
  // below must see the new names. A copy would still be empty.
  const std::vector<std::string>& allowed = Current().firebaseEventIDs;
  if (allowed.empty()) OnTimeOut();
  // The comparison is exact, including case. A dropped event never reaches GameAnalytics, so it
  // uses up no sequence number.
  if (std::find(allowed.begin(), allowed.end(), eventName) == allowed.end()) {
    engine::Log::Warning("Event ID not in list: " + std::string(eventName));
    return;
  }
  GameAnalytics::LogEventFirebase(eventName, std::move(parameters));
}

void GameAnalyticsV2::LogAdsImpression(const std::string& mediation, const std::string& network, AdType adFormat,
                                       const std::string& adUnitName, const std::string& adPosition,
                                       const std::string& adPlacement, double value, const std::string& country,
                                       const std::string& currency, const std::string& adPhase) {
  // A format outside the enumeration is the caller's mistake; say so where it was made.
  if (static_cast<int>(adFormat) < 0 || static_cast<int>(adFormat) > static_cast<int>(AdType::mrec))
    throw std::out_of_range("type");
  // AdMob reports revenue in millionths of the currency unit: 2500 becomes 0.0025. The other
  // networks' values are taken as they come.
  if (mediation == "admob") value /= 1000000.0;
  // Taken before the threshold test below, so "m_value" keeps the reported revenue even when
  // "value" is cut to 0.
  std::string valueDecimal = Extension::ToDecimal(value);
  // The capture copies the arguments, because the task can run after the caller's strings are
  // gone; `mutable` lets it change its own copy of the value.
  engine::MainThreadDispatcher::Enqueue([=]() mutable {
    float threshold = RemoteConfigManager::GetFloat(StringConstants::RC_AD_VALUE_THRESHOLD, 0.1);
    // Revenue at or above the threshold is treated as implausible and counted as 0: with the
    // default 0.1, an impression of 0.25 becomes 0 and one of 0.02 stays. The negated form also
    // turns NaN into 0. Everything below uses the resulting value.
    if (!(value < threshold)) value = 0;
    PlayerDataModel::SetLTVRevenue(value);
    PlayerDataModel::SetAdsCount(adFormat);
    std::string format = AdTypeName(adFormat);
    Parameters parameters{{"ad_platform", mediation},
                          {"ad_source", network},
                          {"ad_format", format},
                          {"ad_unit_name", adUnitName},
                          {"value", value},
                          {"m_value", valueDecimal},
                          {"currency", currency},
                          {S::AD_POSITION, adPosition},
                          {S::AD_PLACEMENT, adPlacement},
                          {S::AD_COUNTRY, country},
                          {S::AD_PHASE, adPhase}};
    AppendRetention(parameters);
    // Both impression events get the same parameters, but each has its own name and therefore its
    // own check against the allowed list.
    LogQuorbelImpression(network, parameters);
    LogEventFirebaseV2(EVENT_ADS_IMPRESSION, parameters);
    // Passes on the value after conversion and threshold test, so an impression cut to 0 adds
    // nothing to the running total.
    engine::MainThreadDispatcher::Enqueue([value] { GameAnalytics::LogRoasAd(value, "USD"); });
    // This call goes around the allowed list and the Firebase hold-back, so the revenue reaches
    // AppsFlyer even when both impression events are dropped.
    vendors::AppsFlyerAdRevenue::Instance().LogAdRevenue(mediation, MediationNetworkOf(mediation), value, currency,
                                                         {{"ad_source", network},
                                                          {"ad_format", format},
                                                          {"ad_unit_name", adUnitName},
                                                          {"ad_position", adPosition},
                                                          {"country", country}});
  });
}

// Takes the format as ready text, unlike LogAdsImpression, so nothing checks it against the
// enumeration.
void GameAnalyticsV2::LogAdsClick(const std::string& mediation, const std::string& network,
                                  const std::string& adFormat, const std::string& adUnitName,
                                  const std::string& adPosition, const std::string& adPlacement) {
  LogEventFirebaseV2(EVENT_ADS_CLICK, {{"ad_platform", mediation},
                                       {"ad_source", network},
                                       {"ad_format", adFormat},
                                       {"ad_unit_name", adUnitName},
                                       {S::AD_POSITION, adPosition},
                                       {S::AD_PLACEMENT, adPlacement}});
}

void GameAnalyticsV2::LogAdsLoaded(const std::string& mediation, const std::string& network,
                                   const std::string& adFormat, const std::string& adUnitName,
                                   const std::string& adPosition, const std::string& adPlacement) {
  // Carries the same six parameters as the click event, so loads and clicks can be compared by
  // unit, position and placement.
  LogEventFirebaseV2(EVENT_ADS_LOADED, {{"ad_platform", mediation},
                                        {"ad_source", network},
                                        {"ad_format", adFormat},
                                        {"ad_unit_name", adUnitName},
                                        {S::AD_POSITION, adPosition},
                                        {S::AD_PLACEMENT, adPlacement}});
}

void GameAnalyticsV2::LogAdsRequest(const std::string& mediation, const std::string& network,
                                    const std::string& adFormat, const std::string& adUnitName,
                                    const std::string& adPosition) {
  LogEventFirebaseV2(EVENT_ADS_REQUEST, {{"ad_platform", mediation},
                                         {"ad_source", network},
                                         {"ad_format", adFormat},
                                         {"ad_unit_name", adUnitName},
                                         {S::AD_POSITION, adPosition}});
}

// The connection state is read during the call, so an event held back for Firebase still tells
// whether the device was online when the ad was asked for.
void GameAnalyticsV2::LogAdsShowRequest(const std::string& mediation, const std::string& adPosition,
                                        const std::string& adFormat, const std::string& adPhase) {
  LogEventFirebaseV2(EVENT_ADS_SHOW, {{"ad_platform", mediation},
                                      {"ad_format", adFormat},
                                      {S::AD_POSITION, adPosition},
                                      {"internet_status", InternetStatus()},
                                      {S::AD_PHASE, adPhase}});
}

// Reports an ad that was wanted but not shown; "ad_ready" separates a missing ad from one that was
// loaded but refused for another reason.
void GameAnalyticsV2::LogAdsConditionFail(const std::string& mediation, const std::string& adPosition,
                                          const std::string& adFormat, bool isReady, const std::string& adPhase) {
  LogEventFirebaseV2(EVENT_ADS_CONDITION_FAIL, {{"ad_platform", mediation},
                                                {"ad_format", adFormat},
                                                {S::AD_POSITION, adPosition},
                                                {"internet_status", InternetStatus()},
                                                {"ad_ready", TrueFalse(isReady)},
                                                {S::AD_PHASE, adPhase}});
}

void GameAnalyticsV2::LogAdsDisplay(const std::string& mediation, const std::string& adUnitID,
                                    const std::string& adPosition, const std::string& adFormat,
                                    const std::string& adPhase) {
  // The unit id is sent under "ad_unit_name", the same parameter the other ad events fill with the
  // unit's name.
  LogEventFirebaseV2(EVENT_ADS_DISPLAY, {{"ad_platform", mediation},
                                         {"ad_format", adFormat},
                                         {S::AD_POSITION, adPosition},
                                         {S::AD_PHASE, adPhase},
                                         {"ad_unit_name", adUnitID}});
}

void GameAnalyticsV2::LogAdsDisplayFail(const std::string& mediation, const std::string& adPosition,
                                        const std::string& adFormat, const std::string& adPhase,
                                        const std::string& code) {
  LogEventFirebaseV2(EVENT_ADS_DISPLAY_FAIL, {{"ad_platform", mediation},
                                              {"ad_format", adFormat},
                                              {S::AD_POSITION, adPosition},
                                              {S::AD_PHASE, adPhase},
                                              {"internet_status", InternetStatus()},
                                              {"error_code", code}});
}

void GameAnalyticsV2::LogAdsDismiss(const std::string& mediation, const std::string& network,
                                    const std::string& adFormat, const std::string& adUnitName,
                                    const std::string& adPosition, float timeShown) {
  // Lower-cased only for the test, so "INTER" in any casing is no match while "Interstitial" is;
  // the event itself carries the format as it was passed. Other formats send no dismiss event.
  std::string format = adFormat;
  // The cast to unsigned char matters because tolower is undefined for negative char values.
  std::transform(format.begin(), format.end(), format.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (format != "interstitial") return;
  // Stays -1 when the caller does not know when the ad appeared; the event then reports "-1"
  // seconds and no overtime.
  int seconds = -1;
  bool overTime = false;
  // An exact comparison works here because -1 is a marker passed in, not a computed time. Real
  // values must come from the QexInit::SecondsSinceStart clock.
  if (timeShown != -1.0f) {
    // Rounds halves to the even second.
    seconds = static_cast<int>(std::nearbyint(QexInit::SecondsSinceStart() - timeShown));
    // The limit itself counts as overtime. With the default 15 and an ad shown at 100, a dismissal
    // at 114.5 gives 14.5, rounded to 14 and in time; one at 115.5 gives 15.5, rounded to 16 and
    // over.
    overTime = RemoteConfigManager::GetLong(StringConstants::RC_INTER_SHOWTIME_THRESHOLD, 15) <= seconds;
  }
  engine::Log::Debug(engine::Format("LogAdsDismiss: inter {0}, timeOver {1} : {2}", adUnitName, overTime, seconds));
  LogEventFirebaseV2(EVENT_ADS_DISMISS, {{"ad_platform", mediation},
                                         {"ad_source", network},
                                         {"ad_format", adFormat},
                                         {"ad_unit_name", adUnitName},
                                         {S::AD_POSITION, adPosition},
                                         {S::AD_TIME_SHOW, std::to_string(seconds)},
                                         {S::AD_OVERTIME, TrueFalse(overTime)}});
}

void GameAnalyticsV2::LogAdsScreen(const std::string& screenType) {
  // The sequence is stored before the event is checked, so a screen whose event is dropped still
  // takes a number and leaves a gap.
  int sequence = PlayerDataModel::AdScreenSequence() + 1;
  PlayerDataModel::SetAdScreenSequence(sequence);
  LogEventFirebaseV2(EVENT_ADS_SCREEN, {{S::AD_SCREEN, screenType}, {"screen_sequence", std::to_string(sequence)}});
}

void GameAnalyticsV2::LogPlayCountStart(int stage, std::string_view mode, const Parameters& customParams) {
  // Counts plays over all stages and modes, unlike the per-stage count in LogStageStart.
  int count = PlayerDataModel::PlayCountCurrent() + 1;
  PlayerDataModel::SetPlayCountCurrent(count);
  engine::Prefs::SetInt(S::TRACKINGPLAYCOUNT, count);
  Parameters parameters{{S::STAGE, stage},
                        {S::STAGESTRING, std::to_string(stage)},
                        {S::TRACKINGPLAYCOUNT, count},
                        {S::TRACKINGPLAYCOUNT_STR, std::to_string(count)},
                        {S::MODE, std::string(mode)}};
  Append(parameters, customParams);
  // The user property is handed over directly while the event is posted to the main thread, so the
  // property is set first and the event is recorded with the new count.
  GameAnalytics::LogFirebaseUserProperty("playcount_current", std::to_string(count));
  LogEventFirebaseV2(EVENT_PLAYCOUNT_START, std::move(parameters));
  engine::Log::Debug(engine::Format("LogPlayCountStart at {0}, count {1}", stage, count));
}

void GameAnalyticsV2::LogStageStart(int stage, std::string_view mode, bool isMainMode,
                                    const Parameters& customParams) {
  // The count includes the play that is starting: the first start of a stage sends 1. It is stored
  // before the event goes out, so it rises even when the event name is not on the list.
  int plays = GetPlayCount(stage, mode) + 1;
  SetPlayCount(stage, plays, mode);
  Parameters parameters{{S::STAGE, stage},
                        {S::STAGESTRING, std::to_string(stage)},
                        {S::MODE, std::string(mode)},
                        {S::PLAY_COUNT, plays},
                        {S::PLAY_COUNT_STR, std::to_string(plays)}};
  Append(parameters, customParams);
  LogEventFirebaseV2(EVENT_STAGE_START, std::move(parameters));
  // Only the main mode moves the player's current stage, so a side mode cannot overwrite it. The
  // property below is set for each mode under its own name, such as "stage_current_hard".
  if (isMainMode) {
    PlayerDataModel::SetStageCurrent(stage);
    GameAnalytics::LogFirebaseUserProperty("stage_current", std::to_string(stage));
    GameAnalytics::LogFirebaseUserProperty("mode_current", mode);
  }
  GameAnalytics::LogFirebaseUserProperty("stage_current_" + std::string(mode), std::to_string(stage));
}

void GameAnalyticsV2::LogStageEnd(int stage, std::string_view mode, ResultState result, double playTime,
                                  std::string_view howToEnd, std::string_view percentComplete, bool isMainMode,
                                  const Parameters& customParams) {
  const char* resultName = ToString(result);
  // Read and not raised, since LogStageStart has already counted this play. An end without a start
  // would report one play too few.
  int plays = GetPlayCount(stage, mode);
  int wins = GetWinCount(stage, mode);
  bool firstPass = false;
  bool passAtFirstTime = false;
  if (result == ResultState::win) {
    // Looks at the wins before this one is added. A stage started twice, lost and then won has 2
    // plays and 0 earlier wins, giving a first pass but not a pass at the first try.
    firstPass = wins == 0;
    passAtFirstTime = plays == 1;
    // Raised before the parameters are built, so the event's win count includes this win; after a
    // loss it is sent unchanged.
    SetWinCount(stage, ++wins, mode);
    SDKLogsPrefs::SetLastStagePassed(stage);
    // The overall maximum only rises and follows the main mode alone; replaying stage 3 with a
    // maximum of 7 changes nothing.
    if (isMainMode && PlayerDataModel::StageMax() < stage) {
      PlayerDataModel::SetStageMax(stage);
      GameAnalytics::LogFirebaseUserProperty("stage_max", std::to_string(stage));
    }
    std::string modeMaxKey = "stage_max_" + std::string(mode);
    // Each mode also keeps its own maximum, with the same text serving as stored key and property
    // name. The default 0 means a win on stage 0 leaves no entry.
    if (engine::Prefs::GetInt(modeMaxKey, 0) < stage) {
      engine::Prefs::SetInt(modeMaxKey, stage);
      GameAnalytics::LogFirebaseUserProperty(modeMaxKey, std::to_string(stage));
    }
  }
  // Counts go out twice, as number and as text, so that reports can both add them up and group by
  // them.
  Parameters parameters{{S::STAGE, stage},
                        {S::STAGESTRING, std::to_string(stage)},
                        {S::MODE, std::string(mode)},
                        {S::PLAY_COUNT, plays},
                        {S::PLAY_COUNT_STR, std::to_string(plays)},
                        {S::WIN_COUNT, wins},
                        {S::WIN_COUNT_STR, std::to_string(wins)},
                        {S::HOW_TO_END, std::string(howToEnd)},
                        {S::RESULT, resultName},
                        {S::PERCENT_STAGE_COMPLETE, std::string(percentComplete)},
                        {S::PLAY_TIME, playTime},
                        {S::FIRST_PASS, TrueFalse(firstPass)},
                        {S::PASS_AT_FIRST, TrueFalse(passAtFirstTime)}};
  Append(parameters, customParams);
  LogEventFirebaseV2(EVENT_STAGE_END, std::move(parameters));
  // Sent for losses as well as wins, with "result" telling them apart, and without passing the
  // allowed list or waiting for Firebase.
  GameAnalytics::LogEventAppsFlyer(
      "af_level_achieved",
      vendors::AppsFlyerValues{{"stage", std::to_string(stage)}, {"mode", std::string(mode)}, {"result", resultName}});
}

// Both levels are sent as numbers only, and their order is not checked.
void GameAnalyticsV2::LogLevelUp(std::string_view charID, int levelBefore, int levelAfter) {
  LogEventFirebaseV2(EVENT_USER_LEVEL_UP, {{S::CHARACTER_ID, std::string(charID)},
                                           {S::LEVEL_BEFORE, levelBefore},
                                           {S::LEVEL_AFTER, levelAfter}});
}

void GameAnalyticsV2::LogRankUp(std::string_view charID, int rankBefore, int rankAfter) {
  LogEventFirebaseV2(EVENT_USER_RANK_UP, {{S::CHARACTER_ID, std::string(charID)},
                                          {S::RANK_BEFORE, rankBefore},
                                          {S::RANK_AFTER, rankAfter}});
}

void GameAnalyticsV2::LogUserAction(std::string_view actionName, int stage, std::string_view mode,
                                    const Parameters& customParams) {
  Parameters parameters{{S::STAGE, stage},
                        {S::STAGESTRING, std::to_string(stage)},
                        {S::MODE, std::string(mode)},
                        {S::USER_ACTION, std::string(actionName)}};
  // Custom parameters come last, after the fixed ones that name the stage, mode and action.
  Append(parameters, customParams);
  LogEventFirebaseV2(EVENT_USER_ACTION, std::move(parameters));
}

void GameAnalyticsV2::LogResourceDLStart(int stage, std::string_view mode, std::string_view position,
                                         std::string_view url, const Parameters& customParams) {
  LogResourceDL(RESOURCE_DL_START, stage, mode, position, url, customParams);
}

void GameAnalyticsV2::LogResourceDLEnd(int stage, std::string_view mode, std::string_view position,
                                       std::string_view url, const Parameters& customParams) {
  LogResourceDL(RESOURCE_DL_END, stage, mode, position, url, customParams);
}

int GameAnalyticsV2::GetPlayCount(int stage, std::string_view mode) {
  // A stage never started in this mode has no entry and reads as 0, which makes its first start
  // number 1.
  return engine::Prefs::GetInt(PlayCountKey(stage, mode), 0);
}
void GameAnalyticsV2::SetPlayCount(int stage, int value, std::string_view mode) {
  // Overwrites the stored value; the caller does the adding, so read and write belong together.
  engine::Prefs::SetInt(PlayCountKey(stage, mode), value);
}
int GameAnalyticsV2::GetWinCount(int stage, std::string_view mode) {
  return engine::Prefs::GetInt(WinCountKey(stage, mode), 0);
}
void GameAnalyticsV2::SetWinCount(int stage, int value, std::string_view mode) {
  engine::Prefs::SetInt(WinCountKey(stage, mode), value);
}

}  // namespace sdk
