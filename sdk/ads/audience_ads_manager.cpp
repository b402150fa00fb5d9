/*
 * Keeps the interstitial settings and the clock marks they are measured against, and answers from
 * them. LoadInterstitialData comes first: it sets the start marks and, given a list, replaces
 * positions, delays and network shares. CheckShowInterstitial then weighs position, interval,
 * first delay and reward wait, while InitMediation draws a network from the shares. Without a
 * usable list, both fall back on what FromJson or the defaults set.
 */
#include "sdk/ads/audience_ads_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/text_format.h"
#include "engine/platform/prefs.h"
#include "sdk/ads/ads_config_manager.h"
#include "sdk/ads/ads_json.h"
#include "sdk/services/stored_state/player_data_model.h"
#include "sdk/services/utilities/extension.h"

namespace sdk {
namespace {

// Three shares at this cap add up to 3,000,000, far inside an int.
constexpr double kMaxMediationShare = 1'000'000.0;

// Times are doubles, so the -1 mark is matched with a small tolerance rather than by exact
// equality.
bool IsUnset(double time) { return std::abs(time - -1.0) < 0.01; }

// One entry of the backend's "interstitials" array.
struct AudienceEntry {
  InterstitialPositionType position = InterstitialPositionType::None;
  int interval = 0;
  int firstDelay = 0;
  FirstDelayType firstDelayType = FirstDelayType::None;
  int rewardVideoInterval = 0;
  nlohmann::json mediations;
  // An in-game interval of 60 is what an entry starts from, whereas the manager's own field starts
  // at 0 until an entry is applied.
  int intervalInGame = 60;
};

// Reads into a local entry, so one that fails halfway leaves the manager untouched; the caller
// catches the exception and goes on to the next entry.
AudienceEntry ReadEntry(const nlohmann::json& item) {
  RequireObject(item, "an interstitial entry");
  AudienceEntry entry;
  ReadMember(item, "positionId", entry.position);
  ReadMember(item, "interval", entry.interval);
  ReadMember(item, "firstDelay", entry.firstDelay);
  ReadMember(item, "firstDelayType", entry.firstDelayType);
  ReadMember(item, "rewardVideoInterval", entry.rewardVideoInterval);
  // An absent or null "mediations" leaves a null value here. Once that is copied to the manager,
  // InitMediation no longer sees an object and keeps the default network.
  if (auto it = item.find("mediations"); it != item.end() && !it->is_null()) {
    RequireObject(*it, "mediations");
    entry.mediations = *it;
  }
  ReadMember(item, "intervalInGame", entry.intervalInGame);
  return entry;
}

}  // namespace

void AudienceAdsManager::FromJson(const nlohmann::json& json) {
  ReadMember(json, "defaultInterstitialPositons", defaultInterstitialPositons);
  ReadMember(json, "firstDelayType", firstDelayType);
  ReadMember(json, "timeInterval", timeInterval);
  ReadMember(json, "firstDelay", firstDelay);
  ReadMember(json, "timeReward", timeReward);
  ReadMember(json, "defaultMediation", defaultMediation);
}

bool AudienceAdsManager::canShowSplashAdsFromFirstOpen() const {
  return engine::Prefs::GetInt(PREF_SHOW_SPLASH_ADS_FIRST, 0) == 1;
}

void AudienceAdsManager::SetCanShowSplashAdsFromFirstOpen(bool value) {
  engine::Prefs::SetInt(PREF_SHOW_SPLASH_ADS_FIRST, value ? 1 : 0);
}

// Fills the unset times first, whatever the method, because CheckShowInterstitial measures from
// them. A real configuration then clears the cached positions and rebuilds them from the list.
void AudienceAdsManager::LoadInterstitialData(const nlohmann::json* listInsterstitialJson, GettingConfigMethod method) {
  engine::Log::Debug("SetTimeNow");
  double now = AdsConfigManager::NowTimestamp();
  // Set once and kept by later loads, so the first delay counts from the first load and not from
  // the latest one.
  if (IsUnset(timeInit)) {
    engine::Log::Debug("timeInit = -1");
    timeInit = now;
  }
  if (IsUnset(lastTimeWatchInterstitial)) {
    engine::Log::Debug("reset time audience");
    lastTimeWatchInterstitial = now;
  }
  if (IsUnset(lastTimeWatchReward)) lastTimeWatchReward = now;
  // With NONE the cached positions and settings of an earlier load stay in force.
  if (method == GettingConfigMethod::NONE) return;

  _cacheInterstitialPositons.clear();
  // A received configuration restarts the interstitial interval, even when its list turns out to
  // be empty.
  lastTimeWatchInterstitial = now;
  if (!listInsterstitialJson || !listInsterstitialJson->is_array() || listInsterstitialJson->empty()) {
    engine::Log::Debug("Check Null " +
                     (listInsterstitialJson ? engine::LogExcerpt(listInsterstitialJson->dump()) : std::string("null")));
    // The cache is already cleared, so the default positions apply from here, while the interval
    // and delays keep their previous values. The done flag is not touched either.
    return;
  }
  for (const nlohmann::json& item : *listInsterstitialJson) {
    AudienceEntry entry;
    try {
      entry = ReadEntry(item);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("ads: skipped an audience entry that does not read (") + e.what() + ")");
      continue;
    }
    // Each entry overwrites the single settings: the last one applies to every position.
    timeInterval = entry.interval;
    firstDelay = entry.firstDelay;
    firstDelayType = entry.firstDelayType;
    engine::Log::Debug("firstDelayType get from dashboard: " + ToString(firstDelayType));
    timeReward = entry.rewardVideoInterval;
    mediations = entry.mediations;
    timeIntervalInGame = entry.intervalInGame;
    auto& cache = _cacheInterstitialPositons;
    // Positions are kept once each, in the order received; a repeated position still applies its
    // settings above.
    if (std::find(cache.begin(), cache.end(), entry.position) == cache.end()) {
      cache.push_back(entry.position);
      engine::Log::Debug("add position " + ToString(entry.position));
    }
  }
  loadInterstialDataDone = true;
}

// Weighted draw over running totals. Shares of 20, 30 and 50 give totals 20, 50 and 100; a draw of
// 20 skips the first, since 20 > 20 is false, and picks the second. The callback runs before this
// returns and gets a list holding exactly one name.
void AudienceAdsManager::InitMediation(const std::function<void(const std::vector<std::string>&)>& onCompleteCallBack) {
  std::string choice = defaultMediation;
  if (loadInterstialDataDone && mediations.is_object()) {
    engine::Log::Debug("InitMediation " + engine::LogExcerpt(mediations.dump()));
    std::vector<std::pair<std::string, int>> cumulative;
    int total = 0;
    for (const char* name : {"ironsource", "mopub", "maxapplovin"}) {
      auto it = mediations.find(name);
      // Held to a range whose sum fits an int: the shares come from the backend as they are.
      if (it != mediations.end() && it->is_number())
        total += static_cast<int>(std::clamp(std::trunc(it->get<double>()), 0.0, kMaxMediationShare));
      // A missing or non-numeric share adds nothing, so its total equals the one before it (or 0
      // for the first) and the draw can't land on it.
      cumulative.emplace_back(name, total);
      engine::Log::Debug("InitMediation " + std::to_string(total));
    }
    // With every share at zero there is nothing to draw from, and the default network stands.
    if (total > 0) {
      int r = engine::Random::Range(0, total);
      engine::Log::Debug("InitMediation rate " + std::to_string(r));
      for (const auto& [name, sum] : cumulative)
        if (sum > r) {
          choice = name;
          break;
        }
    }
  }
  engine::Log::Debug("InitMediation new " + choice);
  if (onCompleteCallBack) onCompleteCallBack({choice});
}

// All four conditions must hold. This is not a pure query: it also clears the reward mark once the
// wait after a reward is over.
bool AudienceAdsManager::CheckShowInterstitial(InterstitialPositionType positionType) {
  // An empty cache means no list was applied, so the default positions decide.
  const auto& positions = _cacheInterstitialPositons.empty() ? defaultInterstitialPositons : _cacheInterstitialPositons;
  bool contained = std::find(positions.begin(), positions.end(), positionType) != positions.end();
  double now = AdsConfigManager::NowTimestamp();
  double sinceInter = Extension::DeltaSecond(now, lastTimeWatchInterstitial);
  double sinceInit = Extension::DeltaSecond(now, timeInit);

  bool rewardOk = true;
  if (lastTimeWatchReward > -1) {
    if (Extension::DeltaSecond(now, lastTimeWatchReward) < timeReward) {
      rewardOk = false;
    } else {
      // Once the wait has passed, the mark goes back to unset and rewards stop counting until a
      // new time is stored.
      lastTimeWatchReward = -1;
    }
  }
  // Reaching the interval exactly is enough: with 15, an elapsed 15 passes.
  bool reachInterval = sinceInter >= timeInterval;
  engine::Log::Debug(
      engine::Format("Check Audience. isContainPosistion: {0}; isReachTimeInterval: ", contained) +
      engine::Format("{0}; timeCount: {1}, timeFromFirstInit: {2}", reachInterval, sinceInter, sinceInit));
  bool firstOk = true;
  // Here the delay must be exceeded: with 20, an elapsed 20 still fails.
  if (firstDelayType == FirstDelayType::Sec) firstOk = sinceInit > firstDelay;
  // For stages, a first delay of 3 needs a highest stage of at least 4. Types other than Sec and
  // Stage impose no first delay.
  if (firstDelayType == FirstDelayType::Stage) firstOk = firstDelay < PlayerDataModel::StageMax();

  if (!contained || !reachInterval || !firstOk || !rewardOk) {
    engine::Log::Debug(
        engine::Format("Check Audience: false. firstDelay type {0}: {1} ", ToString(firstDelayType), firstDelay));
    return false;
  }
  engine::Log::Debug("Check Audience: true");
  return true;
}

}  // namespace sdk
