#pragma once
// An older, self-contained interstitial capping kept for the game's use: the
// backend sends per player a list of interstitial positions with an interval,
// a first delay and network shares; this answers whether an interstitial may
// show at a position and picks a network by those shares. Nothing in the
// ad policy calls it.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/ads/ad_types.h"
#include "sdk/services/utilities/singleton.h"

namespace sdk {

class AudienceAdsManager : public SingletonScriptableObject<AudienceAdsManager> {
 public:
  static const char* FileName() { return "AudienceAdsManager"; }
  // Editor-set values: defaultInterstitialPositons, firstDelayType, timeInterval, firstDelay, timeReward,
  // defaultMediation.
  void FromJson(const nlohmann::json& json);

  static constexpr const char* PREF_SHOW_SPLASH_ADS_FIRST = "askjvcvo_splash";
  std::vector<InterstitialPositionType> defaultInterstitialPositons = {
      InterstitialPositionType::Next, InterstitialPositionType::Back, InterstitialPositionType::StarPopup};
  std::vector<InterstitialPositionType> _cacheInterstitialPositons;
  FirstDelayType firstDelayType = FirstDelayType::Sec;
  int timeInterval = 15;
  int timeIntervalInGame = 0;
  int firstDelay = 20;
  int timeReward = 20;
  // Clock timestamps (ms); -1 = unset.
  double lastTimeWatchInterstitial = -1;
  double lastTimeWatchReward = -1;
  double timeInit = -1;
  std::string defaultMediation = "maxapplovin";
  bool loadInterstialDataDone = false;
  nlohmann::json mediations;  // the received "mediations" object

  std::vector<InterstitialPositionType>& cacheInterstitialPositons() { return _cacheInterstitialPositons; }
  void SetCacheInterstitialPositons(std::vector<InterstitialPositionType> value) {
    _cacheInterstitialPositons = std::move(value);
  }
  // The stored int "askjvcvo_splash" is 1.
  bool canShowSplashAdsFromFirstOpen() const;
  void SetCanShowSplashAdsFromFirstOpen(bool value);

  // Applies the "interstitials" array of a backend answer (null: none). With
  // method NONE only the times are set.
  void LoadInterstitialData(const nlohmann::json* listInsterstitialJson, GettingConfigMethod method);
  // Picks one network by the received shares ("ironsource", "mopub", "maxapplovin").
  void InitMediation(const std::function<void(const std::vector<std::string>&)>& onCompleteCallBack);
  // Whether an interstitial may show at the position now.
  bool CheckShowInterstitial(InterstitialPositionType positionType);
  bool CheckCanShowPauseAds() const { return true; }
};

}  // namespace sdk
