#pragma once
// The capping configuration: per interstitial position the minimum seconds
// between interstitials, the first delay (by stage or by seconds) and the
// rewarded-video delays, staged by the player's progress. It comes from the
// backend, else from the copy stored on the device ("inter_data_config"),
// else from the built-in defaults below. A text that does not read never
// replaces the stored copy.
//
//   AdsConfigManager::Instance().LoadAudienceDataFromServer();   // once remote config is done
//   bool may = AdsConfigManager::Instance().CheckShowAds(AdType::interstitial);

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/routine.h"
#include "sdk/ads/ad_types.h"
#include "sdk/ads/ads_config_data.h"
#include "sdk/services/utilities/singleton.h"

namespace sdk {

class AdsConfigManager : public SingletonScriptableObject<AdsConfigManager> {
 public:
  static const char* FileName() { return "AdsConfigManager"; }
  // Editor-set values: defaultIntersPositions, firstDelay, rewardDelay,
  // rewardInterDelay, defaultInterDelay, firstDelayType.
  void FromJson(const nlohmann::json& json);

  // A configuration has been applied.
  static inline bool isInitialized = false;
  // The local fallback has run (at most once per process).
  static inline bool hasLoadConfigLocal = false;

  AdsConfigInfo _data;
  AdsPositionConfig _currentAdsConfig;
  int _trackingConfigType = 0;
  std::vector<int> _dataKeys;  // the AdsSet keys, ascending
  double _timeInit = 0;        // clock timestamp (ms) at which the configuration was applied
  std::vector<InterstitialPositionType> defaultIntersPositions = {
      InterstitialPositionType::Back, InterstitialPositionType::Claim, InterstitialPositionType::Play,
      InterstitialPositionType::Next, InterstitialPositionType::OK,    InterstitialPositionType::StarPopup};
  int firstDelay = 15;
  int rewardDelay = 0;
  int rewardInterDelay = 10;
  int defaultInterDelay = 20;
  FirstDelayType firstDelayType = FirstDelayType::Sec;
  double lastTimeWatchInter = 0;  // clock timestamps (ms); 0 after each configuration applied
  double lastTimeWatchReward = 0;
  int reLoadConfigCount = 0;
  bool _serverConfigLoaded = false;

  // Loads the replace rules and the screen assignment, asks the backend for
  // the capping configuration and falls back after 3 s without an answer.
  void LoadAudienceDataFromServer();
  // The configuration for the player's progress; null (after starting a new
  // load) while none has been applied.
  const AdsPositionConfig* GetCurrentAdsConfig();
  int GetAdsConfigIndex() const;
  // The progress value: play count when the configuration's type is not 0, else the current stage.
  int CheckTrackingType() const;

  // The capping gate for a full-screen format (banner, native, app_open:
  // always). Throws std::out_of_range for mrec and values outside AdType.
  // Without canLog it answers without its log lines (a question asked ahead of the request).
  bool CheckShowAds(AdType type, bool canLog = true);
  // Whether the interval since the last ad of the format has passed.
  bool CheckReachTime(AdType type, const std::string& key, bool canLog);
  // Records that an ad of the format was just watched.
  void SetLastTimeWatch(AdType type);
  // The position's entry in the current configuration, or -1.
  int IntervalAtInterPosition(InterstitialPositionType pos);
  // Copies the current configuration's four values into the manager.
  void FetchConfig();
  // The current configuration's positions (empty while none is applied).
  std::map<std::string, int> adsIntersConfig();

  // The progress key: the largest key not above `progress`, else the smallest key (0 for none).
  static int KeyForProgress(const std::vector<int>& keys, int progress);
  // The clock's now as a timestamp in milliseconds.
  static double NowTimestamp();
  // Forgets the process-wide flags (tests).
  static void ResetForTests();

 private:
  void OnRequestFinished(int64_t statusCode, const std::string& message, const std::string& response);
  // Applies a text, falling back to the local chain when it does not read.
  void ApplyConfigText(const std::string& text);
  // Parses, checks and applies a text; false (logged, nothing changed) when it does not read.
  bool TryApplyConfigText(const std::string& text);
  void LoadLocal();
  void ApplyDefaults();
  void MarkApplied();
  const AdsPositionConfig* ConfigForProgress() const;
  // Runs the local fallback when nothing was applied 3 s (game time) after a request.
  static engine::Task<> FallBackWhenNoAnswer();
};

}  // namespace sdk
