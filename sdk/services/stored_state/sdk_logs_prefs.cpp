/*
 * Stores the session, first-open, engagement and event-logging values that the retention update
 * and the profile snapshot work from. Each accessor goes to the settings store at once and nothing
 * is cached, so a setter's effect is seen by the next read. The defaults carry meaning: several
 * are chosen so that PlayerDataModel::CheckRetention handles a new install without a special case.
 */
#include "sdk/services/stored_state/sdk_logs_prefs.h"

#include <nlohmann/json.hpp>

#include "engine/platform/clock.h"
#include "engine/platform/prefs.h"
#include "sdk/services/stored_state/sdk_player_prefs.h"

namespace sdk {

// Built on the first call and shared afterwards; EventFirebaseArray falls back to this list, in
// this order.
const std::vector<std::string>& SDKLogsPrefs::DefaultEventFirebaseList() {
  static const std::vector<std::string> events = {
      "ads_impression", "ad_impression", "ads_click",      "ads_loaded",   "ads_request", "ads_request_show",
      "stage_start",    "stage_end",     "user_level_up", "user_rank_up", "user_action"};
  return events;
}

// Starts at -1 so that CheckRetention, which adds one before using it, numbers the first session
// 0.
int SDKLogsPrefs::SessionID() { return engine::Prefs::GetInt("session_id", -1); }
void SDKLogsPrefs::SetSessionID(int value) { engine::Prefs::SetInt("session_id", value); }

// True until CheckRetention clears it, so reading it any number of times beforehand does not use
// up the first start.
bool SDKLogsPrefs::firstOpen() { return SDKPlayerPrefs::GetBoolean("first_run", true); }
void SDKLogsPrefs::SetFirstOpen(bool value) { SDKPlayerPrefs::SetBoolean("first_run", value); }

engine::DateTime SDKLogsPrefs::firstOpenTime() {
  // The fallback is worked out anew on each call as one day before now, so without a stored time
  // the result moves along with the clock.
  return SDKPlayerPrefs::GetDateTime("first_open_time", engine::Clock::Now().AddDays(-1));
}
void SDKLogsPrefs::SetFirstOpenTime(const engine::DateTime& value) {
  SDKPlayerPrefs::SetDateTime("first_open_time", value);
}

std::string SDKLogsPrefs::firstOpenDate() {
  // Returns the current time as text without storing it, so two calls may differ until
  // SetFirstOpenDate has run.
  if (!engine::Prefs::HasKey("first_open_date")) return engine::Clock::Now().ToString();
  return engine::Prefs::GetString("first_open_date");
}
void SDKLogsPrefs::SetFirstOpenDate(std::string_view value) { engine::Prefs::SetString("first_open_date", value); }

std::string SDKLogsPrefs::installDate() {
  // Same rule as firstOpenDate: the fallback is not saved, and only SetInstallDate makes the text
  // stay the same.
  if (!engine::Prefs::HasKey("install_date")) return engine::Clock::Now().ToString();
  return engine::Prefs::GetString("install_date");
}
void SDKLogsPrefs::SetInstallDate(std::string_view value) { engine::Prefs::SetString("install_date", value); }

int SDKLogsPrefs::EngageDay() { return engine::Prefs::GetInt("engage_day", 0); }
void SDKLogsPrefs::SetEngageDay(int value) { engine::Prefs::SetInt("engage_day", value); }
int SDKLogsPrefs::EngageTimePerDay() { return engine::Prefs::GetInt("engage_per_day", 0); }
void SDKLogsPrefs::SetEngageTimePerDay(int value) { engine::Prefs::SetInt("engage_per_day", value); }
// -1 cannot equal day 0, so the first start is counted as a new engagement day instead of a repeat
// of the same one.
int SDKLogsPrefs::DayFromInstall() { return engine::Prefs::GetInt("day_from_install", -1); }
void SDKLogsPrefs::SetDayFromInstall(int value) { engine::Prefs::SetInt("day_from_install", value); }
int SDKLogsPrefs::LastStagePassed() { return engine::Prefs::GetInt("last_stage_passed", 0); }
void SDKLogsPrefs::SetLastStagePassed(int value) { engine::Prefs::SetInt("last_stage_passed", value); }
std::string SDKLogsPrefs::Source() { return engine::Prefs::GetString("from_source", "Default"); }
void SDKLogsPrefs::SetSource(std::string_view value) { engine::Prefs::SetString("from_source", value); }
int SDKLogsPrefs::eventSequence() { return engine::Prefs::GetInt(PREF_EVENT_SEQUENCE, 0); }
void SDKLogsPrefs::SetEventSequence(int value) { engine::Prefs::SetInt(PREF_EVENT_SEQUENCE, value); }

std::string SDKLogsPrefs::EventFirebaseArray() {
  // Gives the default list as JSON array text, beginning ["ads_impression","ad_impression", so
  // callers parse both cases alike. Stored text is returned as it stands, without a check that it
  // is valid JSON.
  if (!engine::Prefs::HasKey(PREF_EVENT_ARRAY)) return nlohmann::json(DefaultEventFirebaseList()).dump();
  return engine::Prefs::GetString(PREF_EVENT_ARRAY);
}
void SDKLogsPrefs::SetEventFirebaseArray(std::string_view value) { engine::Prefs::SetString(PREF_EVENT_ARRAY, value); }

// The fallback "{}" is an empty JSON object, so it can be parsed without testing for a missing
// entry first.
std::string SDKLogsPrefs::AdsConfig() { return engine::Prefs::GetString(PREF_ADS_CONFIG, "{}"); }
void SDKLogsPrefs::SetAdsConfig(std::string_view value) { engine::Prefs::SetString(PREF_ADS_CONFIG, value); }
bool SDKLogsPrefs::isInterInGame() { return SDKPlayerPrefs::GetBoolean("inter_in_game", false); }
void SDKLogsPrefs::SetIsInterInGame(bool value) { SDKPlayerPrefs::SetBoolean("inter_in_game", value); }
std::string SDKLogsPrefs::InterConfig() { return engine::Prefs::GetString("inter_data_config", ""); }
void SDKLogsPrefs::SetInterConfig(std::string_view value) { engine::Prefs::SetString("inter_data_config", value); }

}  // namespace sdk
