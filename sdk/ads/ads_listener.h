#pragma once
// What a network adapter reports to the ad policy, and the little it asks of
// it. Every call arrives on the main thread.

#include <string>

#include "sdk/ads/ad_types.h"

namespace sdk {

class IAdsListener {
 public:
  virtual ~IAdsListener() = default;

  // An interstitial unit failed to load (source: the adapter's source name).
  virtual void OnInterstitialLoadFail(const std::string& source) = 0;
  // An interstitial was shown and dismissed.
  virtual void OnInterstitialSuccess(const std::string& source) = 0;
  // An interstitial could not be shown; `source` carries the failure text.
  virtual void OnInterstitialFail(const std::string& source, bool moveNext) = 0;
  virtual void OnRewardedAdsLoadFail(const std::string& source) = 0;
  // A rewarded video ended; gotRewarded tells whether the reward was granted.
  virtual void OnRewardedAdsClose(const std::string& source, bool gotRewarded) = 0;
  // A rewarded video could not be shown; `source` carries the failure text.
  virtual void OnRewardedAdsFail(const std::string& source, bool moveNext) = 0;
  virtual void OnBannerLoadFail(const std::string& source) = 0;
  // An app-open ad closed or failed to display.
  virtual void OnOpenAdsClose() = 0;
  // Any full-screen ad left the screen (closed or failed to display).
  virtual void OnAdsClose() = 0;
  // A full-screen ad went on screen.
  virtual void OnAdsOpen() = 0;
  virtual void OnAllSdkInitialized(const std::string& source) = 0;
  virtual BannerShowMode GetBannerShowMode() = 0;
  // Re-applies the current screen's banners (after a banner reload).
  virtual void ReShowBannerCurrent() = 0;
  virtual void ReShowMrecCurrent() = 0;
  // The current position's name for the format, for analytics.
  virtual std::string GetAdsPosition(AdType type) = 0;
  // "L1", or "L2" while a sequenced second ad runs.
  virtual std::string GetAdReplacePhase() = 0;
  // Records which network owns an MREC slot.
  virtual void SetCurrentMrec(QuorbelMRECPosition pos, MediationType type) = 0;
  virtual AdScreenType GetCurrentAdScreen() = 0;
};

}  // namespace sdk
