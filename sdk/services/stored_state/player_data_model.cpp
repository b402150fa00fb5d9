/*
 * Keeps the player's counters, revenue totals and progress in the engine's preferences and reports
 * changes as user properties through RetentionReporter. The static accessors read and write the
 * store directly, so it is the single source of truth; SetAdsCount, SetLTVRevenue and
 * CheckRetention read a value, update it, store it and then report it. GetPlayerData copies the
 * store once into a snapshot that does not follow later changes, and ToJson serializes that copy.
 * Revenue is stored as text, so reading and formatting must agree on one locale-independent form.
 */
#include "sdk/services/stored_state/player_data_model.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/clock.h"
#include "engine/platform/prefs.h"
#include "sdk/services/stored_state/quorbel_player_prefs.h"
#include "sdk/services/stored_state/retention_reporter.h"
#include "sdk/services/stored_state/sdk_logs_prefs.h"
#include "sdk/services/utilities/extension.h"
#include "sdk/services/utilities/service_set.h"

namespace sdk {
namespace {

// Wrapped in its own type so that ServiceSet can find it by type; the pointer stays null until the
// first GetPlayerData.
struct SnapshotSlot {
  std::unique_ptr<PlayerDataModel> snapshot;
};

std::unique_ptr<PlayerDataModel>& Snapshot() { return ServiceSet::Current().Get<SnapshotSlot>().snapshot; }

// Reads what FormatInvariantDouble writes, and gives 0 for an absent key. Text that does not parse
// as a whole is logged and read as 0, but the stored text is left as it is.
double ReadInvariantDouble(const char* key) {
  std::string text = engine::Prefs::GetString(key, "0");
  std::string_view view = text;
  while (!view.empty() && std::isspace(static_cast<unsigned char>(view.front()))) view.remove_prefix(1);
  while (!view.empty() && std::isspace(static_cast<unsigned char>(view.back()))) view.remove_suffix(1);
  // std::from_chars accepts neither leading spaces nor a plus sign, so both are removed first: "
  // +1.5 " reads as 1.5.
  if (!view.empty() && view.front() == '+') view.remove_prefix(1);
  double value = 0;
  auto [end, ec] = std::from_chars(view.data(), view.data() + view.size(), value);
  // The end check refuses partial matches: "1,5" stops at the comma and gives 0 instead of 1. The
  // finite check is needed because from_chars also accepts "inf" and "nan".
  if (view.empty() || ec != std::errc() || end != view.data() + view.size() || !std::isfinite(value)) {
    engine::Log::Warning(std::string("prefs: '") + key + "' holds '" + text + "', which is not a number; reading 0");
    return 0;
  }
  return value;
}

void WriteInvariantDouble(const char* key, double value) {
  engine::Prefs::SetString(key, PlayerDataModel::FormatInvariantDouble(value));
}

// Adds one to the counter under `key` and reports the new count.
void CountImpression(const char* key) {
  engine::Prefs::SetInt(key, engine::Prefs::GetInt(key, 0) + 1);
  // Reads the count back, so the reported number is the one the store holds.
  RetentionReporter::Current().SetUserProperty(key, std::to_string(engine::Prefs::GetInt(key, 0)));
}

}  // namespace

std::string PlayerDataModel::FormatInvariantDouble(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Negative zero compares equal to 0, so it is written without a sign.
  if (value == 0) return "0";
  char scientific[64];
  // One digit before the point and 14 after give 15 significant digits. The exponent is taken from
  // this rounded text, so a carry is included: 999999999999999.9 becomes 1.00000000000000e+15 and
  // takes the exponent form "1E+15".
  std::snprintf(scientific, sizeof scientific, "%.14e", value);
  char* e = std::strchr(scientific, 'e');
  int exponent = std::atoi(e + 1);
  if (exponent > -5 && exponent < 15) {
    char fixed[64];
    // The decimals fill up to 15 significant digits. 1234.5 has exponent 3, so 11 decimals give
    // "1234.50000000000", trimmed to "1234.5"; 0.0001 has exponent -4 and gets 18.
    std::snprintf(fixed, sizeof fixed, "%.*f", std::max(0, 14 - exponent), value);
    std::string text = fixed;
    // With exponent 14 there are no decimals and no point, and trimming would eat real zeros:
    // 100000000000000 must stay whole.
    if (text.find('.') != std::string::npos) {
      while (text.back() == '0') text.pop_back();
      if (text.back() == '.') text.pop_back();
    }
    return text;
  }
  std::string mantissa(scientific, e);
  if (mantissa.find('.') != std::string::npos) {
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
  }
  char tail[16];
  // The exponent has a sign and at least two digits: 0.000015 gives "1.5" and "E-05", and 1e100
  // gives "1E+100".
  std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return mantissa + tail;
}

// These accessors use the same keys as SetAdsCount, so a plain setter changes the base for the
// next impression. The setters report nothing.
int PlayerDataModel::BannerImpressionCount() { return engine::Prefs::GetInt("ad_banner_count", 0); }
void PlayerDataModel::SetBannerImpressionCount(int value) { engine::Prefs::SetInt("ad_banner_count", value); }
int PlayerDataModel::IntersImpressionCount() { return engine::Prefs::GetInt("ad_interstitial_count", 0); }
void PlayerDataModel::SetIntersImpressionCount(int value) { engine::Prefs::SetInt("ad_interstitial_count", value); }
int PlayerDataModel::RewardImpressionCount() { return engine::Prefs::GetInt("ad_rewarded_count", 0); }
void PlayerDataModel::SetRewardImpressionCount(int value) { engine::Prefs::SetInt("ad_rewarded_count", value); }
int PlayerDataModel::NativeImpressionCount() { return engine::Prefs::GetInt("ad_native_count", 0); }
void PlayerDataModel::SetNativeImpressionCount(int value) { engine::Prefs::SetInt("ad_native_count", value); }
int PlayerDataModel::AppOpenImpressionCount() { return engine::Prefs::GetInt("ad_app_open_count", 0); }
void PlayerDataModel::SetAppOpenImpressionCount(int value) { engine::Prefs::SetInt("ad_app_open_count", value); }
int PlayerDataModel::MrecImpressionCount() { return engine::Prefs::GetInt("ad_mrec_count", 0); }
void PlayerDataModel::SetMrecImpressionCount(int value) { engine::Prefs::SetInt("ad_mrec_count", value); }
// Passing through text limits the totals to 15 significant digits on every write.
double PlayerDataModel::LTV() { return ReadInvariantDouble("ltv"); }
void PlayerDataModel::SetLTV(double value) { WriteInvariantDouble("ltv", value); }
double PlayerDataModel::LTV_AD() { return ReadInvariantDouble("ltv_ad"); }
void PlayerDataModel::SetLTV_AD(double value) { WriteInvariantDouble("ltv_ad", value); }
int PlayerDataModel::StageMax() { return engine::Prefs::GetInt("stage_max", 0); }
void PlayerDataModel::SetStageMax(int value) { engine::Prefs::SetInt("stage_max", value); }
int PlayerDataModel::StageCurrent() { return engine::Prefs::GetInt("stage_current", 0); }
void PlayerDataModel::SetStageCurrent(int value) { engine::Prefs::SetInt("stage_current", value); }
int PlayerDataModel::PlayCountCurrent() { return engine::Prefs::GetInt("playcount_current", 0); }
void PlayerDataModel::SetPlayCountCurrent(int value) { engine::Prefs::SetInt("playcount_current", value); }
int PlayerDataModel::AdScreenSequence() { return engine::Prefs::GetInt("ad_screen_count", 0); }
void PlayerDataModel::SetAdScreenSequence(int value) { engine::Prefs::SetInt("ad_screen_count", value); }
// A player with no stored mode counts as being in "normal".
std::string PlayerDataModel::ModeCurrent() { return engine::Prefs::GetString("mode_current", "normal"); }
void PlayerDataModel::SetModeCurrent(std::string_view value) { engine::Prefs::SetString("mode_current", value); }

void PlayerDataModel::SetAdsCount(AdType type) {
  // Each case returns, so the throw below is reached only by a value that has no case here.
  switch (type) {
    case AdType::rewarded_video: return CountImpression("ad_rewarded_count");
    case AdType::interstitial: return CountImpression("ad_interstitial_count");
    case AdType::banner: return CountImpression("ad_banner_count");
    case AdType::native: return CountImpression("ad_native_count");
    case AdType::app_open: return CountImpression("ad_app_open_count");
    case AdType::mrec: return CountImpression("ad_mrec_count");
  }
  throw std::out_of_range("type");
}

void PlayerDataModel::SetLTVRevenue(double value) {
  // Checked before anything is stored: adding NaN would store "NaN" as the total, which
  // ReadInvariantDouble would later turn into 0, losing the sum.
  if (!std::isfinite(value)) {
    engine::Log::Warning("stored_state: ignored an ad revenue that is not a number");
    return;
  }
  auto& reporter = RetentionReporter::Current();
  // The same amount goes into both totals. With LTV_AD at 1.25 and LTV at 3.5, a revenue of 0.02
  // stores 1.27 and 3.52.
  double adTotal = LTV_AD() + value;
  SetLTV_AD(adTotal);
  reporter.SetUserProperty("ltv_ad", Extension::ToDecimal(adTotal));
  double total = LTV() + value;
  SetLTV(total);
  reporter.SetUserProperty("ltv", Extension::ToDecimal(total));
}

void PlayerDataModel::CheckRetention() {
  auto& reporter = RetentionReporter::Current();
  // Raised first, so the login event and session_number below already carry this start's number: a
  // stored 4 is sent as 5.
  SDKLogsPrefs::SetSessionID(SDKLogsPrefs::SessionID() + 1);

  if (SDKLogsPrefs::firstOpen()) {
    SDKLogsPrefs::SetFirstOpen(false);
    // One reading of the clock serves both the time and its text, so the two cannot disagree.
    engine::DateTime now = engine::Clock::Now();
    SDKLogsPrefs::SetFirstOpenTime(now);
    SDKLogsPrefs::SetFirstOpenDate(now.ToString());
    reporter.SetUserProperty("first_open_date", SDKLogsPrefs::firstOpenDate());
    reporter.SendAppsFlyerEvent("af_complete_registration", {});
    reporter.SetUserProperty("first_app_version", engine::Application::Version());
  } else {
    reporter.SendAppsFlyerEvent("af_login", {{"session_id", std::to_string(SDKLogsPrefs::SessionID())}});
  }

  // The cast drops the fraction, so this counts full 24-hour periods since the first open, not
  // calendar dates: from 23:00 to 01:00 the next day is still 0. The first open time must
  // therefore be stored before this line.
  int days = static_cast<int>(engine::TotalDays(engine::Clock::Now() - SDKLogsPrefs::firstOpenTime()));
  // Compares with the day stored by the previous start. With day 2, 2 engaged days and 3 starts
  // stored, another start on day 2 makes 4 starts; one on day 5 makes 3 engaged days and 1 start,
  // since skipped days are not counted.
  if (SDKLogsPrefs::DayFromInstall() == days) {
    SDKLogsPrefs::SetEngageTimePerDay(SDKLogsPrefs::EngageTimePerDay() + 1);
  } else {
    SDKLogsPrefs::SetEngageDay(SDKLogsPrefs::EngageDay() + 1);
    SDKLogsPrefs::SetEngageTimePerDay(1);
  }
  // Must follow the comparison above; stored earlier, the new day would always equal itself and no
  // engaged day would be added.
  SDKLogsPrefs::SetDayFromInstall(days);

  reporter.SetUserProperty("session_number", std::to_string(SDKLogsPrefs::SessionID()));
  reporter.SetUserProperty("day_from_install", std::to_string(SDKLogsPrefs::DayFromInstall()));
  reporter.SetUserProperty("day_engagement", std::to_string(SDKLogsPrefs::EngageDay()));
}

// Returns a mutable reference into the current service set's slot, so a caller's edits are seen by
// everyone who asks later. Fields not assigned here keep their declared defaults.
PlayerDataModel& PlayerDataModel::GetPlayerData() {
  auto& snapshot = Snapshot();
  if (snapshot) return *snapshot;
  snapshot = std::make_unique<PlayerDataModel>();
  PlayerDataModel& p = *snapshot;
  // A player without a stored id appears as "-1", the value PlayerId gives for an absent key.
  p.userId = std::to_string(QuorbelPlayerPrefs::PlayerId());
  p.userLocalId = QuorbelPlayerPrefs::PlayerIDLocal();
  p.deviceId = QuorbelPlayerPrefs::DeviceId();
  p.appVersion = engine::Application::Version();
  p.bannerAdCount = BannerImpressionCount();
  p.interstitialAdCount = IntersImpressionCount();
  p.rewardedAdCount = RewardImpressionCount();
  p.nativeAdCount = NativeImpressionCount();
  p.mrecAdCount = MrecImpressionCount();
  p.openAdCount = AppOpenImpressionCount();
  p.userValue = LTV();
  p.userAdValue = LTV_AD();
  p.dayFromInstall = SDKLogsPrefs::DayFromInstall();
  p.dayEngagement = SDKLogsPrefs::EngageDay();
  p.sessionNumber = SDKLogsPrefs::EngageTimePerDay();
  p.firstOpenDate = SDKLogsPrefs::firstOpenDate();
  p.maxStage = StageMax();
  return p;
}

nlohmann::ordered_json PlayerDataModel::ToJson() const {
  // Starts as an object, so an empty map is written as {} and not as null.
  nlohmann::ordered_json conversion = nlohmann::ordered_json::object();
  for (auto& [key, value] : conversionData) conversion[key] = value;
  // The list becomes a JSON object because every element is a pair with a string first; one
  // element of another shape would turn the whole into an array. ordered_json keeps the fields in
  // the order written here.
  return {{"userId", userId},
          {"userLocalId", userLocalId},
          {"deviceId", deviceId},
          {"dataVersion", dataVersion},
          {"appVersion", appVersion},
          {"bannerAdCount", bannerAdCount},
          {"interstitialAdCount", interstitialAdCount},
          {"rewardedAdCount", rewardedAdCount},
          {"nativeAdCount", nativeAdCount},
          {"mrecAdCount", mrecAdCount},
          {"openAdCount", openAdCount},
          {"userValue", userValue},
          {"userAdValue", userAdValue},
          {"dayFromInstall", dayFromInstall},
          {"dayEngagement", dayEngagement},
          {"sessionNumber", sessionNumber},
          {"firstOpenDate", firstOpenDate},
          {"installDate", installDate},
          {"maxStage", maxStage},
          {"location", location},
          {"audienceList", audienceList},
          {"conversionData", conversion},
          {"attributionData", attributionData}};
}

}  // namespace sdk
