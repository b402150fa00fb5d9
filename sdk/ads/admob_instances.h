#pragma once
// The AdMob adapter: interstitials, rewarded videos, app-open ads and one
// banner view that is re-created whenever it moves and can be requested as a
// collapsible banner that reloads on a remote period. Before starting AdMob
// it runs the consent flow when the device is online. No MRECs.

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "sdk/ads/base_ads.h"
#include "sdk/vendors/googleads/mobile_ads.h"

namespace sdk {

class AdmobInstances : public BaseAds {
 public:
  AdmobInstances();
  ~AdmobInstances() override;

  std::string AdmobSdkKey = "AdmobSdkKey";
  std::string BannerAdUnitId = "BannerAdUnitId";
  std::string RewardedAdUnitId = "RewardedAdUnitId";
  std::string InterstitialAdUnitId = "InterstitialAdUnitId";
  std::string NativeAdUnitID = "NativeAdUnitID";
  std::string OpenAppAdUnitID = "OpenAppAdUnitID";
  std::string RewardSecondUnitId = "RewardSecondUnitId";
  std::string IntersSecondUnitId = "IntersSecondUnitId";
  std::vector<QuorbelBannerPosition> defaultBannerPos = {QuorbelBannerPosition::Bot, QuorbelBannerPosition::Top};
  std::map<vendors::googleads::AdPosition, std::string> topBannerDict;  // AdMob position -> banner unit
  std::map<vendors::googleads::AdPosition, std::string> botBannerDict;
  int retryInterAttempt = 0;
  int retryRewardedAttempt = 0;
  int retryBannerAttemp = 0;
  int retryOpenAdsAttempt = 0;

  std::unique_ptr<vendors::googleads::BannerView> _bannerView;
  vendors::googleads::AdSize _adSize;
  vendors::googleads::AdPosition _setupPosition = vendors::googleads::AdPosition::Bottom;
  vendors::googleads::AdPosition _currentPosition = vendors::googleads::AdPosition::Bottom;
  bool isBannerCollapse = true;
  bool isSameAsLastPos = true;
  bool hasCallShowBanner = false;
  float timeReload = 15;  // seconds between reloads of a collapsible banner
  engine::RoutineHandle _bannerCO;

  std::shared_ptr<vendors::googleads::InterstitialAd> interstitialAd;
  std::string lastInterIDshow;
  std::shared_ptr<vendors::googleads::RewardedAd> rewardedAd;
  std::string lastRewardIDshow;
  bool openAdHasLoaded = false;
  std::shared_ptr<vendors::googleads::AppOpenAd> _appOpenAd;
  std::chrono::system_clock::time_point _expireTime;  // device clock
  bool isAOAInitialized = false;

  MediationType Type() const override { return MediationType::Admob; }
  void InitAdsNetWork(IAdsListener* listener, std::vector<AdType> formats) override;

  bool IsInterstitialAvailable(const std::string& ID) override;
  bool CanShowIntersAd() override;
  void InitInterstitial(const std::string& ID) override;
  void LoadInterstitial(const std::string& ID) override;
  bool ShowInterstitial() override;

  bool IsRewardedVideoAvailable(const std::string& ID) override;
  bool CanShowRewardsAd() override;
  void InitRewardedVideo(const std::string& ID) override;
  void LoadRewardedVideo(const std::string& ID) override;
  bool ShowRewardedVideo() override;

  bool ShowOpenAdIfAvailable() override;
  bool IsOpenAdsHasLoaded() override { return openAdHasLoaded; }
  // An app-open ad is loaded, can be shown and has not expired.
  bool IsAOAReady() const;

  void InitBanner(BannerShowMode mode) override;
  void ShowBannerSingle(bool show, QuorbelBannerPosition pos) override;
  // Shows or hides the banner at `pos` when the banner maps hold that position.
  void ShowBannerAtPos(bool show, QuorbelBannerPosition pos);

  std::string GetSource() override { return "admob"; }
  // The anchored adaptive banner's height for the full width.
  float BannerHeightDp() const override;
  bool ValidateNetwork(const std::string& sourceCode) override;

  static constexpr std::chrono::hours kAppOpenLifetime{4};

 private:
  void RunConsentFlow();
  void InitializeAdmob();
  void PrepareFormats();
  void OnInterstitialAdLoaded(std::shared_ptr<vendors::googleads::InterstitialAd> ad);
  void OnRewardedAdLoaded(std::shared_ptr<vendors::googleads::RewardedAd> ad);
  void LoadAppOpenAd();
  void OnAppOpenAdLoaded(std::shared_ptr<vendors::googleads::AppOpenAd> ad);

  void ReadCollapseSettings();
  void ShowBanner(vendors::googleads::AdPosition pos);
  void HideBanner(vendors::googleads::AdPosition pos);
  void CreateBannerView();
  void DestroyBannerView();
  void LoadBannerView();
  void StartCollapseReload();
  engine::Task<> CollapseReload();
};

}  // namespace sdk
