#pragma once
// The AppLovin MAX stand-in: the operations and events the MAX adapter uses,
// served by a simulated network ("maxapplovin" in the ads-sim settings).
// Full-screen ads play on the ad overlay presenter; banners and MRECs are
// views in AdViewRegistry. Every event is raised on the main thread in a
// frame after the call that caused it.
//
//   auto& max = MaxSdk::Get();
//   max.Interstitial.OnAdLoadedEvent.Add([](const std::string& unit, const MaxAdInfo& info) { … });
//   max.InitializeSdk();
//   max.LoadInterstitial(unit);

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "sdk/vendors/adsim/sim_event.h"
#include "sdk/vendors/adsim/simulated_ad_network.h"
#include "sdk/vendors/adsim/simulated_ad_view.h"

namespace sdk::vendors {

enum class MaxErrorCode {
  Unspecified = -1,
  NoFill = 204,
  AdLoadFailed = -5001,
  NetworkError = -1000,
  NoNetwork = -1009,
  FullscreenAdAlreadyShowing = -23,
  FullscreenAdNotReady = -24,
  SdkNotInitialized = -5601,
};
// The code's name ("NoFill").
std::string ToString(MaxErrorCode code);

struct MaxErrorInfo {
  MaxErrorCode Code = MaxErrorCode::Unspecified;
  std::string Message;
};

struct MaxAdInfo {
  std::string AdUnitIdentifier;
  std::string AdFormat;     // "INTER", "REWARDED", "APPOPEN", "BANNER", "MREC"
  std::string NetworkName;  // the network that served the creative
  std::string NetworkPlacement;
  std::string Placement;
  std::string CreativeIdentifier;
  double Revenue = 0;  // USD, for revenue events
};

struct MaxReward {
  std::string Label = "coins";
  int Amount = 1;
};

struct MaxSdkConfiguration {
  bool IsSuccessfullyInitialized = false;
  std::string CountryCode;
};

// The vendor's positions of banners and MRECs.
enum class MaxAdViewPosition {
  TopLeft = 0, TopCenter = 1, TopRight = 2, Centered = 3, CenterLeft = 4, CenterRight = 5,
  BottomLeft = 6, BottomCenter = 7, BottomRight = 8,
};

// The events of one full-screen format (click and reward events only fire for
// the formats that have them).
struct MaxFullscreenEvents {
  SimEvent<std::string, MaxAdInfo> OnAdLoadedEvent;
  SimEvent<std::string, MaxErrorInfo> OnAdLoadFailedEvent;
  SimEvent<std::string, MaxAdInfo> OnAdDisplayedEvent;
  SimEvent<std::string, MaxErrorInfo, MaxAdInfo> OnAdDisplayFailedEvent;
  SimEvent<std::string, MaxAdInfo> OnAdHiddenEvent;
  SimEvent<std::string, MaxAdInfo> OnAdRevenuePaidEvent;
  SimEvent<std::string, MaxAdInfo> OnAdClickedEvent;
  SimEvent<std::string, MaxReward, MaxAdInfo> OnAdReceivedRewardEvent;
  void Clear();
};

struct MaxAdViewEvents {
  SimEvent<std::string, MaxAdInfo> OnAdLoadedEvent;
  SimEvent<std::string, MaxErrorInfo> OnAdLoadFailedEvent;
  SimEvent<std::string, MaxAdInfo> OnAdRevenuePaidEvent;
  SimEvent<std::string, MaxAdInfo> OnAdClickedEvent;
  void Clear();
};

class MaxSdk {
 public:
  static MaxSdk& Get();
  // Forgets every setting, unit, view and handler (a fresh service set).
  static void StartOver();

  // Privacy.
  void SetHasUserConsent(bool consent) {
    hasUserConsent_ = consent;
    consentSet_ = true;
  }
  bool HasUserConsent() const { return hasUserConsent_; }
  void SetIsAgeRestrictedUser(bool restricted) { ageRestricted_ = restricted; }
  bool IsAgeRestrictedUser() const { return ageRestricted_; }
  void SetDoNotSell(bool doNotSell) { doNotSell_ = doNotSell; }
  bool IsDoNotSell() const { return doNotSell_; }
  // Whether the app ever passed a consent decision.
  bool ConsentFlagSet() const { return consentSet_; }

  // Start-up.
  void SetSdkKey(const std::string& key) { sdkKey_ = key; }
  void SetUserId(const std::string& userId) { userId_ = userId; }
  const std::string& UserId() const { return userId_; }
  // Starts the SDK; OnSdkInitializedEvent follows after the start-up delay.
  void InitializeSdk();
  bool IsInitialized() const { return network_.IsInitialized(); }
  MaxSdkConfiguration GetSdkConfiguration() const;
  SimEvent<MaxSdkConfiguration> OnSdkInitializedEvent;

  // Full-screen formats.
  MaxFullscreenEvents Interstitial;
  MaxFullscreenEvents Rewarded;
  MaxFullscreenEvents AppOpen;
  void LoadInterstitial(const std::string& unit);
  bool IsInterstitialReady(const std::string& unit) const;
  void ShowInterstitial(const std::string& unit);
  void LoadRewardedAd(const std::string& unit);
  bool IsRewardedAdReady(const std::string& unit) const;
  void ShowRewardedAd(const std::string& unit);
  void LoadAppOpenAd(const std::string& unit);
  bool IsAppOpenAdReady(const std::string& unit) const;
  void ShowAppOpenAd(const std::string& unit);

  // Banners (320 x 50, 728 x 90 on tablets). A created banner loads at once.
  MaxAdViewEvents Banner;
  void CreateBanner(const std::string& unit, MaxAdViewPosition position);
  void ShowBanner(const std::string& unit);
  void HideBanner(const std::string& unit);
  void DestroyBanner(const std::string& unit);
  void LoadBanner(const std::string& unit);
  void StartBannerAutoRefresh(const std::string& unit);
  void StopBannerAutoRefresh(const std::string& unit);

  // MRECs (300 x 250), at a position or at (x, y) density-independent units.
  MaxAdViewEvents MRec;
  void CreateMRec(const std::string& unit, MaxAdViewPosition position);
  void CreateMRec(const std::string& unit, float x, float y);
  void ShowMRec(const std::string& unit);
  void HideMRec(const std::string& unit);
  void DestroyMRec(const std::string& unit);
  void LoadMRec(const std::string& unit);
  void StartMRecAutoRefresh(const std::string& unit);
  void StopMRecAutoRefresh(const std::string& unit);

  // Extra parameters passed with a unit's next load (the bidding answer).
  void SetInterstitialLocalExtraParameter(const std::string& unit, const std::string& key, const std::string& value);
  void SetRewardedAdLocalExtraParameter(const std::string& unit, const std::string& key, const std::string& value);
  void SetBannerLocalExtraParameter(const std::string& unit, const std::string& key, const std::string& value);
  void SetMRecLocalExtraParameter(const std::string& unit, const std::string& key, const std::string& value);
  std::optional<std::string> LocalExtraParameter(const std::string& unit, const std::string& key) const;

  // Device.
  float GetScreenDensity() const;
  bool IsTablet() const;

  // Views of banner and MREC units (tests, presenters).
  const SimulatedAdView* BannerView(const std::string& unit) const;
  const SimulatedAdView* MRecView(const std::string& unit) const;
  // How many load requests each unit has received.
  int LoadRequests(const std::string& unit) const;

 private:
  enum class UnitState { Idle, Loading, Ready, Showing };
  struct FullscreenUnit {
    UnitState state = UnitState::Idle;
    MaxAdInfo info;
  };

  MaxSdk();
  void Reset();
  // Runs `action` in the next frame unless the SDK was reset meanwhile.
  void Post(std::function<void()> action);
  void LoadFullscreen(MaxFullscreenEvents& events, const std::string& format, const std::string& unit);
  bool IsReady(const std::string& format, const std::string& unit) const;
  void ShowFullscreen(MaxFullscreenEvents& events, const std::string& format, const std::string& unit);
  MaxAdInfo InfoFor(const std::string& format, const std::string& unit, double revenue) const;
  void CreateView(std::map<std::string, std::unique_ptr<SimulatedAdView>>& views, MaxAdViewEvents& events,
                  const std::string& format, const std::string& unit, AdViewRect rect, std::string positionName);
  SimulatedAdView* FindView(const std::map<std::string, std::unique_ptr<SimulatedAdView>>& views,
                            const std::string& unit) const;

  SimulatedAdNetwork network_;
  bool hasUserConsent_ = false;
  bool ageRestricted_ = false;
  bool doNotSell_ = false;
  bool consentSet_ = false;
  std::string sdkKey_;
  std::string userId_;
  std::map<std::string, FullscreenUnit> units_;  // by format + unit id
  std::map<std::string, int> loadRequests_;
  std::map<std::string, std::unique_ptr<SimulatedAdView>> banners_;
  std::map<std::string, std::unique_ptr<SimulatedAdView>> mrecs_;
  std::map<std::string, std::map<std::string, std::string>> extras_;
  int epoch_ = 0;  // advanced by every reset, so late presenter callbacks are dropped
};

}  // namespace sdk::vendors
