#pragma once
// The Google Mobile Ads stand-in: interstitial, rewarded and app-open ad
// objects loaded with a request and a completion, and banner views that can
// be requested as collapsible banners. Served by a simulated network ("admob"
// in the ads-sim settings); full-screen ads play on the ad overlay presenter,
// banner views are views in AdViewRegistry. Completions and events arrive on
// the main thread in a frame after the call that caused them.
//
//   InterstitialAd::Load(unit, request, [](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> error) { … });

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "sdk/vendors/adsim/sim_event.h"
#include "sdk/vendors/adsim/simulated_ad_view.h"

namespace sdk::vendors::googleads {

struct AdError {
  int Code = 0;
  std::string Domain = "com.google.android.gms.ads";
  std::string Message;
  int GetCode() const { return Code; }
  std::string GetMessage() const { return Message; }
  std::string ToString() const;
};

struct LoadAdError : AdError {};

struct AdValue {
  enum class PrecisionType { Unknown, Estimated, PublisherProvided, Precise };
  PrecisionType Precision = PrecisionType::Estimated;
  int64_t Value = 0;  // micro-units of the currency
  std::string CurrencyCode = "USD";
};

struct AdapterResponseInfo {
  std::string AdSourceName;
  std::string AdSourceInstanceName;
  std::string AdSourceId;
};

struct ResponseInfo {
  std::string ResponseId;
  AdapterResponseInfo LoadedAdapterResponseInfo;
  std::map<std::string, std::string> ResponseExtras;
  std::string ToString() const;
};

struct AdRequest {
  std::set<std::string> Keywords;
  std::map<std::string, std::string> Extras;
};

struct Reward {
  std::string Type = "coins";
  double Amount = 1;
};

enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };
std::string ToString(AdPosition position);

struct AdSize {
  int Width = 320;
  int Height = 50;
  static constexpr int FullWidth = -1;
  // The anchored adaptive banner for `width` density-independent units in
  // portrait (FullWidth: the screen's width).
  static AdSize GetPortraitAnchoredAdaptiveBannerAdSizeWithWidth(int width);
};

enum class AdapterState { NotReady, Ready };

struct AdapterStatus {
  AdapterState InitializationState = AdapterState::NotReady;
  std::string Description;
  int Latency = 0;  // milliseconds
};

struct InitializationStatus {
  std::map<std::string, AdapterStatus> AdapterStatusMap;
};

class MobileAds {
 public:
  // Starts the SDK; `onComplete` runs after the start-up delay with each adapter's status.
  static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
  static bool IsInitialized();
  // Ad events come on the main thread either way here; the flag is kept for
  // parity with the device SDK, where it decides.
  static void SetRaiseAdEventsOnMainThread(bool onMainThread);
  static bool RaiseAdEventsOnMainThread();
  // Forgets the start-up and every pending load (a fresh service set).
  static void StartOver();
};

// What the three full-screen ad objects share.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  virtual ~FullScreenAd() = default;
  SimEvent<AdValue> OnAdPaid;
  SimEvent<> OnAdImpressionRecorded;
  SimEvent<> OnAdClicked;
  SimEvent<> OnAdFullScreenContentOpened;
  SimEvent<> OnAdFullScreenContentClosed;
  SimEvent<AdError> OnAdFullScreenContentFailed;

  // Loaded, not shown yet and not destroyed.
  bool CanShowAd() const { return loaded_ && !used_ && !destroyed_; }
  // Releases the ad: it can no longer be shown and raises no more events.
  void Destroy();
  ResponseInfo GetResponseInfo() const { return response_; }
  const std::string& AdUnitId() const { return unit_; }

 protected:
  FullScreenAd(std::string format, std::string unit) : format_(std::move(format)), unit_(std::move(unit)) {}
  void Present(std::function<void()> onCompleted);
  // Runs the common load and hands the outcome to `finish`.
  static void LoadInto(std::shared_ptr<FullScreenAd> ad, std::function<void(std::optional<LoadAdError>)> finish);

 private:
  std::string format_;
  std::string unit_;
  ResponseInfo response_;
  int64_t valueMicros_ = 0;
  bool loaded_ = false;
  bool used_ = false;
  bool destroyed_ = false;
};

class InterstitialAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<LoadAdError>)>;
  static void Load(const std::string& unit, const AdRequest& request, LoadCallback onLoaded);
  void Show();

 private:
  explicit InterstitialAd(std::string unit) : FullScreenAd("interstitial", std::move(unit)) {}
};

class RewardedAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<LoadAdError>)>;
  static void Load(const std::string& unit, const AdRequest& request, LoadCallback onLoaded);
  // `onUserEarnedReward` runs when the video has been watched to its end, while it is still on screen.
  void Show(std::function<void(const Reward&)> onUserEarnedReward);

 private:
  explicit RewardedAd(std::string unit) : FullScreenAd("rewarded_video", std::move(unit)) {}
};

class AppOpenAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<LoadAdError>)>;
  static void Load(const std::string& unit, const AdRequest& request, LoadCallback onLoaded);
  void Show();

 private:
  explicit AppOpenAd(std::string unit) : FullScreenAd("app_open", std::move(unit)) {}
};

// The app-state notifier: tells its listeners when the app goes to the
// background or comes back to the foreground, from the platform's pause hook.
enum class AppState { Background = 0, Foreground = 1 };

class AppStateEventNotifier {
 public:
  // Adds a listener; returns its id for RemoveListener.
  static int AddListener(std::function<void(AppState)> listener);
  static void RemoveListener(int id);
  static size_t ListenerCount();
};

class BannerView {
 public:
  BannerView(std::string unit, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  SimEvent<> OnBannerAdLoaded;
  SimEvent<LoadAdError> OnBannerAdLoadFailed;
  SimEvent<AdValue> OnAdPaid;
  SimEvent<> OnAdImpressionRecorded;
  SimEvent<> OnAdClicked;
  SimEvent<> OnAdFullScreenContentOpened;
  SimEvent<> OnAdFullScreenContentClosed;

  // Loads a creative; the extra "collapsible" = "top"/"bottom" asks for a collapsible banner.
  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  // Removes the view from the screen; it raises no more events.
  void Destroy();
  ResponseInfo GetResponseInfo() const { return response_; }
  AdPosition Position() const { return position_; }
  // The view on the screen (null once destroyed).
  const SimulatedAdView* View() const { return view_.get(); }

 private:
  std::string unit_;
  AdSize size_;
  AdPosition position_;
  ResponseInfo response_;
  std::string collapsible_;
  std::unique_ptr<SimulatedAdView> view_;
};

}  // namespace sdk::vendors::googleads
