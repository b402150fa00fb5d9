#pragma once
// The AppLovin MAX adapter, the main network: interstitials and rewarded
// videos on two units each (alternating after a show), app-open ads, banners
// in up to six slots, a main MREC and extra MRECs for the template ad. Loads
// are preceded by an Amazon bid, failed loads retry with exponential
// back-off, and every step is logged to analytics.

#include <map>
#include <string>
#include <vector>

#include "sdk/ads/base_ads.h"
#include "sdk/vendors/applovin/max_sdk.h"

namespace sdk {

class MaxInstances : public BaseAds {
 public:
  MaxInstances();
  ~MaxInstances() override;

  std::string MaxSdkKey = "MaxSdkKey";
  std::string RewardedAdUnitId = "RewardedAdUnitId";
  std::string InterstitialAdUnitId = "InterstitialAdUnitId";
  std::string RewardSecondUnitId = "RewardSecondUnitId";
  std::string IntersSecondUnitId = "IntersSecondUnitId";
  std::string AppOpenAdUnitId = "AppOpenAdUnitId";
  std::string MrecUnitID = "MrecUnitID";
  std::vector<std::string> MAXMrecExtraIDs;
  vendors::MaxAdViewPosition defaultBannerPos = vendors::MaxAdViewPosition::TopCenter;
  QuorbelMRECPosition defaultMrecPos = QuorbelMRECPosition::Bot;
  // Keyed by position, so each map holds at most one unit per position. Top and bottom slots live
  // in separate maps, which is why BannerPositionOf reports the side through its out parameter as
  // well as returning the position.
  std::map<vendors::MaxAdViewPosition, std::string> topBannerDict;  // MAX position -> banner unit
  std::map<vendors::MaxAdViewPosition, std::string> botBannerDict;
  // One flag per unit rather than per format, so a load in progress on one unit need not hold back
  // the other.
  bool inter1Loading = false;
  bool inter2Loading = false;
  bool reward1Loading = false;
  bool reward2Loading = false;
  // Counted per format, not per unit: both interstitial units share one counter, and so do both
  // rewarded units.
  int retryInterAttempt = 0;
  int retryRewardedAttemp = 0;
  int retryBannerAttemp = 0;
  int retryOpenAdsAttempt = 0;
  int retryMrecAttempt = 0;
  std::string lastInterIDshow;
  std::string lastRewardIDshow;
  std::string appOpenPosition = "app_open";
  // IsOpenAdsHasLoaded returns this stored flag without asking the SDK, so its answer is only as
  // fresh as the last write here.
  bool openAdHasLoaded = false;
  // Kept apart from defaultMrecPos, so changing the current position leaves the default intact.
  // Both start at Bot.
  QuorbelMRECPosition currentMrecPos = QuorbelMRECPosition::Bot;

  MediationType Type() const override { return MediationType::MaxApplovin; }
  void InitAdsNetWork(IAdsListener* listener, std::vector<AdType> formats) override;

  bool IsInterstitialAvailable(const std::string& ID) override;
  bool CanShowIntersAd() override;
  void InitInterstitial(const std::string& ID) override;
  void LoadInterstitial(const std::string& ID) override;
  // Takes no unit id, unlike the load and availability calls, so the unit has to be picked inside
  // the adapter.
  bool ShowInterstitial() override;

  bool IsRewardedVideoAvailable(const std::string& ID) override;
  bool CanShowRewardsAd() override;
  void InitRewardedVideo(const std::string& ID) override;
  void LoadRewardedVideo(const std::string& ID) override;
  bool ShowRewardedVideo() override;

  bool ShowOpenAdIfAvailable() override;
  bool IsOpenAdsHasLoaded() override { return openAdHasLoaded; }

  void InitBanner(BannerShowMode mode) override;
  void ShowBannerBot(bool visible) override;
  void ShowBannerTop(bool visible) override;
  void ShowBannerSingle(bool show, QuorbelBannerPosition pos) override;
  void DestroyBanner() override;

  void ShowMrec(bool show) override;
  void ShowExtraMrec(bool show) override;
  void ShowMrecSingle(bool show, QuorbelMRECPosition pos) override;
  // 90 dp (728 x 90) on a tablet, 50 dp on a phone.
  float BannerHeightDp() const override;

  std::string GetSource() override { return "maxapplovin"; }
  bool ValidateNetwork(const std::string& sourceCode) override;

  // Seconds before the next banner or MREC load after `attempts` consecutive
  // failures: 2, 4, 8, 16, 16 … (full-screen ads: FullscreenRetryDelay).
  static double AdViewRetryDelay(int attempts);
  // Which map and MAX position a banner slot uses (out of range: throws).
  static vendors::MaxAdViewPosition BannerPositionOf(QuorbelBannerPosition pos, bool& top);
  static vendors::MaxAdViewPosition MrecPositionOf(QuorbelMRECPosition pos);

 protected:
  // App-open reports name this adapter's own app-open position.
  std::string AnalyticsPosition(AdType type) override;

 private:
  void OnSdkReady(const vendors::MaxSdkConfiguration& configuration);
  void PrepareFormats();
  void PrepareInterstitials();
  void PrepareRewarded();
  bool* InterLoadingFlag(const std::string& unit);
  bool* RewardLoadingFlag(const std::string& unit);
  void OnInterstitialLoadedEvent(const std::string& unit, const vendors::MaxAdInfo& info);
  void OnInterstitialFailedEvent(const std::string& unit, const vendors::MaxErrorInfo& error);
  void OnInterstitialDisplayedEvent(const std::string& unit, const vendors::MaxAdInfo& info);
  void OnInterstitialDisplayFailedEvent(const std::string& unit, const vendors::MaxErrorInfo& error);
  void OnInterstitialHiddenEvent(const std::string& unit, const vendors::MaxAdInfo& info);
  void OnInterstitialRevenuePaidEvent(const std::string& unit, const vendors::MaxAdInfo& info);
  void OnRewardedAdLoadedEvent(const std::string& unit, const vendors::MaxAdInfo& info);
  void OnRewardedAdFailedEvent(const std::string& unit, const vendors::MaxErrorInfo& error);
  void OnRewardedAdDisplayedEvent(const std::string& unit, const vendors::MaxAdInfo& info);
  void OnRewardedAdClickedEvent(const std::string& unit, const vendors::MaxAdInfo& info);
  void OnRewardedAdReceivedRewardEvent(const std::string& unit);
  void OnRewardedAdFailedToDisplayEvent(const std::string& unit, const vendors::MaxErrorInfo& error);
  void OnRewardedAdDismissedEvent(const std::string& unit);
  void OnRewardedAdRevenuePaidEvent(const std::string& unit, const vendors::MaxAdInfo& info);

  void StartAppOpen();
  void LoadOpenAds();
  void StartMrecs();
  void CreateMrec(const std::string& ID, QuorbelMRECPosition pos);
  void ShowBannerUnit(bool visible, const std::string& unit);
  void ReloadBanner(const std::string& unit);
  void ReloadMrec(const std::string& unit);
  std::string Country() const;

  // Handler ids on the SDK's events, removed again when the adapter goes.
  std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace sdk
