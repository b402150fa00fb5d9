#pragma once
// The common shape of a network adapter: the ad policy starts networks, asks
// whether an ad is ready, shows it and places banners through these
// operations without knowing the network. The base serves nothing; each
// adapter overrides what its network supports and reports every event to
// its IAdsListener.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/ads/ad_types.h"
#include "sdk/ads/ads_listener.h"

namespace sdk {

class BaseAds {
 public:
  BaseAds(std::string source, MediationType type);
  virtual ~BaseAds();
  BaseAds(const BaseAds&) = delete;
  BaseAds& operator=(const BaseAds&) = delete;

  std::string SOURCE;
  IAdsListener* adsListener = nullptr;
  std::vector<AdType> adformats;  // the formats this network serves

  bool sdkInitialized = false;  // the vendor SDK reported ready
  bool validated = false;       // started by the ad policy
  bool isShownBanner = false;
  bool isBannerLoaded = false;
  bool loadBannerCalled = false;
  bool isInterstitialInitialized = false;
  bool isRewardedVideoInitialized = false;
  bool isInterstitialLoaded = false;
  bool isRewardedVideoLoaded = false;
  bool isInterstitialLoading = false;
  bool isRewardedvideoLoading = false;
  bool isShowInterstitial = false;
  bool isShowRewardedVideo = false;
  bool gotRewarded = false;

  int mediationPercent = 0;  // weight in the random network choice
  float _timeShowInter = -1;  // seconds since start-up at which the last interstitial was shown, or -1

  virtual MediationType Type() const { return type_; }
  virtual bool IsInterstitialAvailable(const std::string& ID);
  virtual bool IsRewardedVideoAvailable(const std::string& ID);
  virtual bool CanShowIntersAd();
  virtual bool CanShowRewardsAd();
  virtual bool IsOpenAdsHasLoaded();
  // Stores the listener and formats, clears every flag and sets `validated`.
  virtual void InitAdsNetWork(IAdsListener* listener, std::vector<AdType> formats);
  virtual void InitBanner(BannerShowMode mode);
  virtual void InitInterstitial(const std::string& ID);
  virtual void InitRewardedVideo(const std::string& ID);
  virtual void LoadRewardedVideo(const std::string& ID);
  virtual void LoadInterstitial(const std::string& ID);
  // Starts showing; false when nothing could be shown.
  virtual bool ShowRewardedVideo();
  virtual bool ShowInterstitial();
  virtual void ShowMrec(bool visible);
  virtual void ShowExtraMrec(bool visible);
  virtual void ShowBannerBot(bool visible);
  virtual void ShowBannerTop(bool visible);
  virtual void ShowBannerCurrent();
  virtual void DestroyBanner();
  virtual bool ShowOpenAdIfAvailable();
  virtual void OnInterstitialLoaded();
  virtual void OnInterstitialLoadFail();
  virtual std::string GetSource();
  // Whether `sourceCode` names this network.
  virtual bool ValidateNetwork(const std::string& sourceCode);
  virtual void SetUniqueAds(bool unique);
  virtual void ShowFirstOpenAds();
  virtual void ForceCreateBanner();
  virtual void ShowBannerSingle(bool show, QuorbelBannerPosition pos);
  virtual void ShowMrecSingle(bool show, QuorbelMRECPosition pos);
  // The height of this network's banners, density-independent units.
  virtual float BannerHeightDp() const { return kStandardBannerHeightDp; }

  static constexpr float kStandardBannerHeightDp = 50;  // a 320 x 50 phone banner
  static constexpr float kMrecHeightDp = 250;           // a 300 x 250 medium rectangle

  // An interstitial or rewarded video is on screen.
  bool HasAdsShowing() const { return isShowInterstitial || isShowRewardedVideo; }
  // Clears the flags InitAdsNetWork clears, `sdkInitialized` too, but not `validated`.
  void ResetParams();

 protected:
  // The listener, or one that ignores everything while the adapter is unstarted.
  IAdsListener& Listener();
  // The current position name of `type` and the replace phase, for analytics.
  std::string Position(AdType type);
  std::string Phase();
  // Runs `action` after `seconds` of game time in a routine owned by this adapter.
  void CallLater(double seconds, std::function<void()> action);
  // Runs `action` after `seconds` of real time in a routine owned by this adapter.
  void CallLaterRealtime(double seconds, std::function<void()> action);
  // Wraps a vendor callback so that it does nothing once this adapter is gone.
  template <class... Args>
  std::function<void(Args...)> Guard(std::function<void(Args...)> callback) {
    return [alive = std::weak_ptr<bool>(alive_), callback = std::move(callback)](Args... args) {
      if (!alive.expired()) callback(args...);
    };
  }
  // Case-insensitive equality of source names.
  static bool SameSource(const std::string& a, const std::string& b);

  // Of a network's two units of `type` (interstitial or rewarded_video), the
  // one to show: the unit not shown last when it is ready; otherwise that one
  // is asked to load and the other is offered.
  std::string ChooseUnit(AdType type, const std::string& lastShown, const std::string& first,
                         const std::string& second);
  // Seconds before the next full-screen load after `attempts` consecutive failures: 2, 4, … 64, 64 …
  static double FullscreenRetryDelay(int attempts);

  // The analytics reports of an adapter: SOURCE as the mediation, the
  // format's name and AnalyticsPosition(type) as the position; the reports
  // that carry a phase get Phase().
  virtual std::string AnalyticsPosition(AdType type) { return Position(type); }
  void LogRequest(AdType type, const std::string& network = "", const std::string& unit = "");
  void LogLoaded(AdType type, const std::string& network, const std::string& unit, const std::string& placement);
  void LogShowRequest(AdType type);
  void LogDisplay(AdType type, const std::string& unit);
  void LogDisplayFail(AdType type, const std::string& code);
  void LogClick(AdType type, const std::string& network, const std::string& unit, const std::string& placement);
  void LogDismiss(AdType type, const std::string& network, const std::string& unit, float timeShown);
  void LogImpression(AdType type, const std::string& network, const std::string& unit, const std::string& placement,
                     double value, const std::string& country, const std::string& currency);

 private:
  void ClearFlags();

  MediationType type_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace sdk
