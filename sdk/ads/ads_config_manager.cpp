/*
 * Chooses the ad capping configuration, applies it and answers whether a rewarded video or
 * interstitial may be shown now. A backend answer, the stored copy and the built-in defaults all
 * end in MarkApplied, which selects the entry for the player's progress, restarts the timers and
 * sets the ready flag. CheckShowAds then refreshes the working values from that entry and compares
 * them with the time since the last ads. Asking before anything has been applied starts another
 * load, and after several loads goes straight to the local copy. The two static flags make the
 * local fallback run once and let a late timeout leave an applied configuration alone.
 */
#include "sdk/ads/ads_config_manager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/text_format.h"
#include "engine/platform/application.h"
#include "engine/platform/clock.h"
#include "engine/platform/prefs.h"
#include "sdk/ads/ad_screen_config.h"
#include "sdk/ads/ads_controller.h"
#include "sdk/ads/ads_json.h"
#include "sdk/ads/ads_replace_config.h"
#include "sdk/services/backend/rest_api_constant.h"
#include "sdk/services/backend/rest_client.h"
#include "sdk/services/stored_state/player_data_model.h"
#include "sdk/services/stored_state/quorbel_player_prefs.h"
#include "sdk/services/stored_state/sdk_logs_prefs.h"
#include "sdk/services/utilities/coroutine_helper.h"
#include "sdk/services/utilities/extension.h"

namespace sdk {
namespace {

constexpr const char* kStoredConfigKey = "inter_data_config";
constexpr double kServerWaitSeconds = 3.0;

}  // namespace

// Started with each request. It checks the flag only after the wait, so an answer applied in the
// meantime wins. An answer that comes later than this can still replace the local configuration
// through OnRequestFinished.
engine::Task<> AdsConfigManager::FallBackWhenNoAnswer() {
  co_await engine::WaitForSeconds(kServerWaitSeconds);
  if (!isInitialized) Instance().LoadLocal();
}

// These values feed ApplyDefaults. Applying a configuration overwrites firstDelay, rewardDelay,
// rewardInterDelay and firstDelayType through FetchConfig, while defaultIntersPositions and
// defaultInterDelay stay as read here.
void AdsConfigManager::FromJson(const nlohmann::json& json) {
  ReadMember(json, "defaultIntersPositions", defaultIntersPositions);
  ReadMember(json, "firstDelay", firstDelay);
  ReadMember(json, "rewardDelay", rewardDelay);
  ReadMember(json, "rewardInterDelay", rewardInterDelay);
  ReadMember(json, "defaultInterDelay", defaultInterDelay);
  ReadMember(json, "firstDelayType", firstDelayType);
}

double AdsConfigManager::NowTimestamp() { return Extension::ToJavaTimeStamp(engine::Clock::Now()); }

// Clears the two static flags only. The instance keeps its data, its timestamps and its load
// count.
void AdsConfigManager::ResetForTests() {
  isInitialized = false;
  hasLoadConfigLocal = false;
}

void AdsConfigManager::LoadAudienceDataFromServer() {
  // Counted on every load, including the ones GetCurrentAdsConfig starts, because that method uses
  // the count to stop asking the backend.
  ++reLoadConfigCount;
  AdsController& controller = AdsController::Instance();
  if (controller.replaceConfig) AdsReplaceConfig::Instance().LoadAdReplaceConfig();
  if (controller.adScreenConfig) AdScreenConfig::Instance().LoadAdScreenConfig();

  engine::Log::Debug("LoadAudienceDataFromServer v3");
  std::string playerId = std::to_string(QuorbelPlayerPrefs::PlayerId());
  RestClient::SendGetRequest(RestAPIConstant::API_ADS_CONFIG,
                             {{RestAPIConstant::PARAM_PLAYER_ID, playerId},
                              {RestAPIConstant::PARAM_LOGIN_TOKEN, playerId},
                              {RestAPIConstant::PARAM_APP_VERSION, engine::Application::Version()}},
                             [](int64_t statusCode, const std::string& message, const std::string& response) {
                               AdsConfigManager::Instance().OnRequestFinished(statusCode, message, response);
                             });
  CoroutineHelper::Instance()->PlayCoroutineH(FallBackWhenNoAnswer());
}

void AdsConfigManager::OnRequestFinished(int64_t statusCode, const std::string& message, const std::string& response) {
  engine::Log::Debug(
      engine::Format("ads: ads configuration request finished {0} {1}: {2}", statusCode, message,
                     engine::LogExcerpt(response)));
  // A 200 answer that cannot be applied goes to LoadLocal. If the local fallback has already run,
  // that call changes nothing and the configuration in use stays.
  if (statusCode == 200) {
    if (TryApplyConfigText(response)) {
      _serverConfigLoaded = true;
    } else {
      LoadLocal();
    }
    return;
  }
  // The stored copy is applied here even when the local fallback has already run. If it does not
  // read, ApplyConfigText goes on to LoadLocal, which can still reach the defaults.
  if (engine::Prefs::HasKey(kStoredConfigKey)) {
    engine::Log::Debug("ads: no ads configuration from the backend, using the stored copy");
    ApplyConfigText(SDKLogsPrefs::InterConfig());
    return;
  }
  LoadLocal();
}

void AdsConfigManager::ApplyConfigText(const std::string& text) {
  if (!TryApplyConfigText(text)) LoadLocal();
}

bool AdsConfigManager::TryApplyConfigText(const std::string& text) {
  AdsConfigData parsed;
  try {
    parsed = AdsConfigData::Parse(text);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("LoadAdsConfigData exception = ") + e.what());
    return false;
  }
  // Text can parse and still hold no thresholds. Refusing it here is what lets MarkApplied
  // dereference AdsSet and the selected entry without checking them.
  if (!parsed.data.AdsSet || parsed.data.AdsSet->empty()) {
    // Kept off the store: the copy there may be the last good one.
    engine::Log::Warning("ads config local 2 " + parsed.data.ToJson().dump());
    return false;
  }
  // Stored only after parsing and the empty check have passed. The original text is saved, not a
  // re-serialised form.
  SDKLogsPrefs::SetInterConfig(text);
  // The data and its progress measure must both be in place before MarkApplied, which uses them to
  // choose the entry.
  _data = std::move(parsed.data);
  _trackingConfigType = parsed.type;
  engine::Log::Debug("ads config " + _data.ToJson().dump(2));
  MarkApplied();
  return true;
}

// Tries the stored copy, then the defaults. Later calls return at once and leave whatever is
// applied untouched.
void AdsConfigManager::LoadLocal() {
  if (hasLoadConfigLocal) {
    engine::Log::Debug("load audience local already DONE");
    return;
  }
  engine::Log::Debug("load audience from local v3");
  // Set first: a stored copy that does not read must not lead back here.
  hasLoadConfigLocal = true;
  if (engine::Prefs::HasKey(kStoredConfigKey)) {
    engine::Log::Debug("ads: using the stored ads configuration");
    if (TryApplyConfigText(SDKLogsPrefs::InterConfig())) return;
    engine::Log::Warning("ads: the stored ads configuration does not read, using the built-in defaults");
  }
  ApplyDefaults();
}

// Builds a single entry under threshold 0, which KeyForProgress picks for any progress. With the
// header's values that gives six positions at 20 seconds each, a first delay of 15 seconds and a
// 10 second wait after a rewarded video.
void AdsConfigManager::ApplyDefaults() {
  AdsPositionConfig config;
  for (InterstitialPositionType position : defaultIntersPositions)
    config.adsIntersConfig[ToString(position)] = defaultInterDelay;
  config.firstDelay = firstDelay;
  config.rewardDelay = rewardDelay;
  config.rewardInterDelay = rewardInterDelay;
  config.firstDelayType = static_cast<int>(firstDelayType);
  _data = AdsConfigInfo{};
  _data.AdsSet = std::map<int, AdsPositionConfig>{{0, config}};
  MarkApplied();
}

// Needs a non-empty AdsSet. The keys are rebuilt first because ConfigForProgress looks up the key
// chosen from _dataKeys, and stale keys could miss the new map.
void AdsConfigManager::MarkApplied() {
  _dataKeys.clear();
  for (const auto& [key, config] : *_data.AdsSet) _dataKeys.push_back(key);
  _currentAdsConfig = *ConfigForProgress();
  FetchConfig();
  // The first delay in seconds counts from this moment, so applying another configuration starts
  // it again.
  _timeInit = NowTimestamp();
  lastTimeWatchInter = 0;
  lastTimeWatchReward = 0;
  isInitialized = true;
  engine::Log::Debug("ads config ready");
}

// The pointer refers into _data, so it must not be kept after another configuration is applied.
const AdsPositionConfig* AdsConfigManager::ConfigForProgress() const {
  if (!_data.AdsSet || _data.AdsSet->empty()) return nullptr;
  auto it = _data.AdsSet->find(GetAdsConfigIndex());
  return it == _data.AdsSet->end() ? nullptr : &it->second;
}

const AdsPositionConfig* AdsConfigManager::GetCurrentAdsConfig() {
  if (!isInitialized || !ConfigForProgress()) {
    // The count is compared before the load raises it, so loads can start from here while it is 0
    // to 4. After five loads in total, further calls use LoadLocal.
    if (reLoadConfigCount <= 4) {
      LoadAudienceDataFromServer();
    } else {
      LoadLocal();
    }
    // The backend may not have answered yet, so a caller has to expect null and ask again later.
    if (!isInitialized) return nullptr;
  }
  return ConfigForProgress();
}

// Works on a sorted copy, so the caller's order does not matter. With keys 0, 5 and 10, progress 7
// gives 5 and progress 12 gives 10. With keys 5 and 10, progress 3 lies below both and gives 5.
int AdsConfigManager::KeyForProgress(const std::vector<int>& keys, int progress) {
  if (keys.empty()) return 0;
  std::vector<int> sorted = keys;
  std::sort(sorted.begin(), sorted.end());
  int key = sorted.front();
  for (int k : sorted)
    if (k <= progress) key = k;
  return key;
}

int AdsConfigManager::GetAdsConfigIndex() const { return KeyForProgress(_dataKeys, CheckTrackingType()); }

int AdsConfigManager::CheckTrackingType() const {
  return _trackingConfigType != 0 ? PlayerDataModel::PlayCountCurrent() : PlayerDataModel::StageCurrent();
}

void AdsConfigManager::FetchConfig() {
  firstDelayType = static_cast<FirstDelayType>(_currentAdsConfig.firstDelayType);
  firstDelay = _currentAdsConfig.firstDelay;
  rewardDelay = _currentAdsConfig.rewardDelay;
  rewardInterDelay = _currentAdsConfig.rewardInterDelay;
}

// Returns a copy, so the caller's map stays valid when a new configuration is applied.
std::map<std::string, int> AdsConfigManager::adsIntersConfig() {
  const AdsPositionConfig* config = GetCurrentAdsConfig();
  return config ? config->adsIntersConfig : std::map<std::string, int>{};
}

// A result of -1 covers both a missing position and no configuration at all, so a caller should
// test for negative values.
int AdsConfigManager::IntervalAtInterPosition(InterstitialPositionType pos) {
  const AdsPositionConfig* config = GetCurrentAdsConfig();
  if (!config) return -1;
  return config->IntervalAt(ToString(pos)).value_or(-1);
}

// Reads rewardDelay and _currentAdsConfig as they stand and does not refresh them; CheckShowAds
// does that before calling. The comparison is inclusive: with an interval of 30, exactly 30
// seconds is enough.
bool AdsConfigManager::CheckReachTime(AdType type, const std::string& key, bool canLog) {
  double now = NowTimestamp();
  if (type == AdType::rewarded_video) return Extension::DeltaSecond(now, lastTimeWatchReward) >= rewardDelay;
  if (type != AdType::interstitial) return true;
  int interval = _currentAdsConfig.IntervalAt(key).value_or(-1);
  double seconds = Extension::DeltaSecond(now, lastTimeWatchInter);
  bool reached = seconds >= interval;
  if (canLog)
    engine::Log::Debug(engine::Format("check time inters {0}, type {1}, interval {2} : {3} {4} at {5}", firstDelay,
                                      ToString(firstDelayType), interval, seconds, reached, key));
  return reached;
}

void AdsConfigManager::SetLastTimeWatch(AdType type) {
  if (type == AdType::interstitial) lastTimeWatchInter = NowTimestamp();
  if (type == AdType::rewarded_video) lastTimeWatchReward = NowTimestamp();
}

bool AdsConfigManager::CheckShowAds(AdType type, bool canLog) {
  switch (type) {
    case AdType::banner:
    case AdType::native:
    case AdType::app_open: return true;
    case AdType::rewarded_video:
    case AdType::interstitial: break;
    default: throw std::out_of_range("type");
  }
  const AdsPositionConfig* config = GetCurrentAdsConfig();
  if (!config) return false;
  // Progress may have moved to another threshold since the last question, so the entry is copied
  // again and its delays fetched before any comparison.
  _currentAdsConfig = *config;
  FetchConfig();

  // A negative rewardDelay has to be refused separately, because any elapsed time would pass the
  // comparison with it.
  if (type == AdType::rewarded_video) return rewardDelay >= 0 && CheckReachTime(type, {}, false);

  std::string key = ToString(AdsController::currentInterPosition);
  std::optional<int> interval = config->IntervalAt(key);
  // Missing and negative intervals stop here, whatever the first-delay type is.
  if (!interval || *interval < 0) return false;
  bool reached = CheckReachTime(type, key, canLog);
  double now = NowTimestamp();
  switch (firstDelayType) {
    case FirstDelayType::None:
      if (canLog) engine::Log::Debug(engine::Format("Check Inter None: reach interval {0}", reached));
      return true;
    case FirstDelayType::Stage: {
      int stage = PlayerDataModel::StageCurrent();
      // Strictly greater: with firstDelay 2, stage 2 is still refused and stage 3 is the first to
      // pass.
      bool reachLevel = stage > firstDelay;
      if (canLog)
        engine::Log::Debug(engine::Format("Check Inter Stage: reach interval {0}, reach level {1}, stage {2}, at {3}",
                                          reached, reachLevel, stage, key));
      return reached && reachLevel;
    }
    case FirstDelayType::Sec: {
      // All three conditions must hold. With a first delay of 15, a reward wait of 10 and no
      // interstitial yet, a rewarded video recorded 12 seconds after the configuration was applied
      // blocks at 20 seconds, since only 8 have passed, and allows at 22.
      bool reachFirst = Extension::DeltaSecond(now, _timeInit) > firstDelay;
      bool rewardEnd = Extension::DeltaSecond(now, lastTimeWatchReward) >= rewardInterDelay;
      if (canLog)
        engine::Log::Debug(engine::Format(
            "Check Inter Sec: reach interval {0}, reach first {1}, reward end {2}, at {3}", reached, reachFirst,
            rewardEnd, key));
      return reached && reachFirst && rewardEnd;
    }
  }
  // Reached only when firstDelayType holds a value outside the three cases above.
  throw std::out_of_range("firstDelayType");
}

}  // namespace sdk
