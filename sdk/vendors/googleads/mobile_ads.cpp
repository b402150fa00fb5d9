/*
 * Simulates the ad SDK on top of one shared SimulatedAdNetwork. Full-screen ads are created by a
 * static Load, handed to the caller once filled, and can be presented once; banners own an
 * on-screen view that is created at the first LoadAd and reused for reloads. Deferred full-screen
 * work remembers the epoch it began in and does nothing once StartOver has moved the epoch on.
 * App-state listeners are kept apart from that shared state, so StartOver does not remove them.
 */
#include "sdk/vendors/googleads/mobile_ads.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "sdk/vendors/adsim/sim_device.h"
#include "sdk/vendors/adsim/simulated_ad_network.h"

namespace sdk::vendors::googleads {
namespace {

constexpr const char* kAdSourceName = "AdMob Network";

struct GoogleAdsState {
  SimulatedAdNetwork network{"admob", "Google AdMob"};
  bool raiseOnMainThread = false;
  // Counts resets. It only grows, so a callback from before a reset cannot match a later epoch.
  int epoch = 0;
  int responses = 0;
};

// Never destroyed: adapters held by other statics release their ads at exit.
GoogleAdsState& State() {
  static GoogleAdsState* state = new GoogleAdsState;
  return *state;
}

// Runs `action` in a later frame unless the SDK was reset meanwhile.
void Post(double seconds, std::function<void()> action) {
  // The epoch is captured when the action is posted and compared again when it runs.
  State().network.After(seconds, [epoch = State().epoch, action = std::move(action)] {
    if (epoch == State().epoch) action();
  });
}

LoadAdError LoadErrorOf(const SimulatedAdNetwork::LoadOutcome& outcome) {
  LoadAdError error;
  // Maps the network's textual reason to a numeric code; a reason not listed here becomes 0.
  // Domain keeps its default.
  if (outcome.error == "NoFill") error.Code = 3;
  else if (outcome.error == "NoNetwork" || outcome.error == "NetworkError") error.Code = 2;
  else error.Code = 0;
  error.Message = outcome.message;
  return error;
}

ResponseInfo NewResponse(const std::string& unit) {
  ResponseInfo info;
  // The counter is incremented first, so the first id after a start or reset is "sim-response-1".
  info.ResponseId = "sim-response-" + std::to_string(++State().responses);
  info.LoadedAdapterResponseInfo.AdSourceName = kAdSourceName;
  info.LoadedAdapterResponseInfo.AdSourceInstanceName = "AdMob (default) " + unit;
  info.LoadedAdapterResponseInfo.AdSourceId = "5450213213286189855";
  return info;
}

// Rounds instead of truncating, because the floating-point product can land just below a whole
// number. 0.0123 dollars becomes 12300.
int64_t Micros(double usd) { return static_cast<int64_t>(std::llround(usd * 1'000'000.0)); }

}  // namespace

std::string AdError::ToString() const {
  return "Code: " + std::to_string(Code) + ", Message: " + Message + ", Domain: " + Domain;
}

std::string ResponseInfo::ToString() const {
  return "{ ResponseId: " + ResponseId + ", AdSource: " + LoadedAdapterResponseInfo.AdSourceName + " }";
}

std::string ToString(AdPosition position) {
  switch (position) {
    case AdPosition::Top: return "Top";
    case AdPosition::Bottom: return "Bottom";
    case AdPosition::TopLeft: return "TopLeft";
    case AdPosition::TopRight: return "TopRight";
    case AdPosition::BottomLeft: return "BottomLeft";
    case AdPosition::BottomRight: return "BottomRight";
    case AdPosition::Center: return "Center";
  }
  // Reached only by a value outside the enum, which is printed as its number.
  return std::to_string(static_cast<int>(position));
}

AdSize AdSize::GetPortraitAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
  int w = width == FullWidth ? static_cast<int>(SimDevice::SafeAreaWidthDp()) : width;
  // Adaptive banners are about a seventh as high as wide, within the 50 to 90 band.
  int h = std::clamp(w * 15 / 100, 50, 90);
  return AdSize{w, h};
}

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
  State().network.Initialize([onComplete = std::move(onComplete)] {
    InitializationStatus status;
    // Seconds to whole milliseconds, dropping any fraction: a delay of 0.25 reports 250.
    int latency = static_cast<int>(State().network.Settings().startupDelaySeconds * 1000);
    status.AdapterStatusMap["com.google.android.gms.ads.MobileAds"] = {AdapterState::Ready, "", latency};
    if (onComplete) onComplete(status);
  });
}

bool MobileAds::IsInitialized() { return State().network.IsInitialized(); }

void MobileAds::SetRaiseAdEventsOnMainThread(bool onMainThread) { State().raiseOnMainThread = onMainThread; }

bool MobileAds::RaiseAdEventsOnMainThread() { return State().raiseOnMainThread; }

void MobileAds::StartOver() {
  auto& s = State();
  s.network.Reset();
  s.raiseOnMainThread = false;
  s.responses = 0;
  // Advancing the epoch silences load completions and posted events that still hold the old
  // number.
  ++s.epoch;
}

void FullScreenAd::Destroy() {
  // The flag is separate from loaded_, so an ad destroyed while its load is pending stays
  // unshowable even after the load fills. Clearing the events matters because pending callbacks
  // may still hold the ad and invoke them.
  destroyed_ = true;
  OnAdPaid.Clear();
  OnAdImpressionRecorded.Clear();
  OnAdClicked.Clear();
  OnAdFullScreenContentOpened.Clear();
  OnAdFullScreenContentClosed.Clear();
  OnAdFullScreenContentFailed.Clear();
}

void FullScreenAd::LoadInto(std::shared_ptr<FullScreenAd> ad, std::function<void(std::optional<LoadAdError>)> finish) {
  std::string format = ad->format_;
  // The closure shares ownership of the ad, keeping it alive until the load ends. After a reset
  // `finish` is not called at all, neither with an error nor with success.
  State().network.Load(format, [ad, finish = std::move(finish), epoch = State().epoch](
                                   const SimulatedAdNetwork::LoadOutcome& outcome) {
    if (epoch != State().epoch) return;
    if (!outcome.filled) {
      finish(LoadErrorOf(outcome));
      return;
    }
    // All of the ad's state is set before `finish` runs, so the caller's callback may read the
    // response or show the ad immediately.
    ad->loaded_ = true;
    ad->valueMicros_ = Micros(outcome.revenueUsd);
    ad->response_ = NewResponse(ad->unit_);
    finish(std::nullopt);
  });
}

// Each refusal is reported through OnAdFullScreenContentFailed in a later frame, not to the caller
// directly. The ad must be owned by a shared_ptr, which the Load functions ensure, or
// shared_from_this throws.
void FullScreenAd::Present(std::function<void()> onCompleted) {
  // Pending events keep the ad alive even when its owner lets go of it.
  std::shared_ptr<FullScreenAd> self = shared_from_this();
  auto fail = [self](int code, std::string message) {
    Post(0, [self, code, message] {
      AdError error;
      error.Code = code;
      error.Message = message;
      self->OnAdFullScreenContentFailed.Invoke(error);
    });
  };
  if (!CanShowAd()) {
    fail(4, destroyed_ ? "The ad has been destroyed." : "The ad has already been shown.");
    return;
  }
  // Marked used before the display checks, so a failed attempt also spends the ad: a second Show
  // after code 3 or 0 fails with code 4, and a new ad has to be loaded.
  used_ = true;
  if (SimulatedAdNetwork::FullScreenShowing()) {
    fail(3, "Another full-screen ad is on screen.");
    return;
  }
  if (State().network.DrawDisplayFailure()) {
    fail(0, "The ad failed to show.");
    return;
  }
  AdValue value;
  value.Value = valueMicros_;
  // One posted action raises all three events, which fixes their order: opened, impression, paid.
  Post(0, [self, value] {
    self->OnAdFullScreenContentOpened.Invoke();
    self->OnAdImpressionRecorded.Invoke();
    self->OnAdPaid.Invoke(value);
  });
  AdPresentationCallbacks callbacks;
  int epoch = State().epoch;
  // The epoch check keeps a presentation begun before a reset from granting a reward afterwards.
  callbacks.onCompleted = [epoch, onCompleted = std::move(onCompleted)] {
    if (epoch == State().epoch && onCompleted) onCompleted();
  };
  callbacks.onClosed = [self, epoch] {
    if (epoch == State().epoch) self->OnAdFullScreenContentClosed.Invoke();
  };
  State().network.Present(format_, std::move(callbacks));
}

void InterstitialAd::Load(const std::string& unit, const AdRequest& request, LoadCallback onLoaded) {
  // The constructor is private, so make_shared cannot reach it. The callback receives the only
  // lasting reference: unless it stores the pointer, the ad is freed once the load's closures go.
  std::shared_ptr<InterstitialAd> ad(new InterstitialAd(unit));
  LoadInto(ad, [ad, onLoaded = std::move(onLoaded)](std::optional<LoadAdError> error) {
    if (onLoaded) onLoaded(error ? nullptr : ad, error);
  });
}

void InterstitialAd::Show() { Present(nullptr); }

void RewardedAd::Load(const std::string& unit, const AdRequest& request, LoadCallback onLoaded) {
  std::shared_ptr<RewardedAd> ad(new RewardedAd(unit));
  LoadInto(ad, [ad, onLoaded = std::move(onLoaded)](std::optional<LoadAdError> error) {
    if (onLoaded) onLoaded(error ? nullptr : ad, error);
  });
}

void RewardedAd::Show(std::function<void(const Reward&)> onUserEarnedReward) {
  // The reward is the default one, 1 "coins", whatever the ad unit.
  Present([onUserEarnedReward = std::move(onUserEarnedReward)] {
    if (onUserEarnedReward) onUserEarnedReward(Reward{});
  });
}

void AppOpenAd::Load(const std::string& unit, const AdRequest& request, LoadCallback onLoaded) {
  std::shared_ptr<AppOpenAd> ad(new AppOpenAd(unit));
  LoadInto(ad, [ad, onLoaded = std::move(onLoaded)](std::optional<LoadAdError> error) {
    if (onLoaded) onLoaded(error ? nullptr : ad, error);
  });
}

void AppOpenAd::Show() { Present(nullptr); }

BannerView::BannerView(std::string unit, AdSize size, AdPosition position)
    : unit_(std::move(unit)), size_(size), position_(position) {}

BannerView::~BannerView() = default;

namespace {

ViewAnchor AnchorOf(AdPosition position) {
  switch (position) {
    case AdPosition::Top: return ViewAnchor::TopCenter;
    case AdPosition::Bottom: return ViewAnchor::BottomCenter;
    case AdPosition::TopLeft: return ViewAnchor::TopLeft;
    case AdPosition::TopRight: return ViewAnchor::TopRight;
    case AdPosition::BottomLeft: return ViewAnchor::BottomLeft;
    case AdPosition::BottomRight: return ViewAnchor::BottomRight;
    case AdPosition::Center: return ViewAnchor::Centered;
  }
  return ViewAnchor::BottomCenter;
}

}  // namespace

void BannerView::LoadAd(const AdRequest& request) {
  auto collapsible = request.Extras.find("collapsible");
  // Replaced on every request, so leaving the extra out of a reload turns a collapsible banner
  // back into a plain one once that load succeeds.
  collapsible_ = collapsible == request.Extras.end() ? "" : collapsible->second;
  if (!view_) {
    SimulatedAdView::Callbacks callbacks;
    // Capturing `this` relies on the banner owning the view and being neither copyable nor
    // movable, so its address stays fixed. Response and collapsible state are updated before the
    // event, so handlers see the new values.
    callbacks.onLoaded = [this] {
      response_ = NewResponse(unit_);
      if (!collapsible_.empty()) response_.ResponseExtras["collapsible"] = collapsible_;
      if (view_) view_->SetCollapsible(collapsible_);
      OnBannerAdLoaded.Invoke();
    };
    callbacks.onLoadFailed = [this](const SimulatedAdNetwork::LoadOutcome& outcome) {
      OnBannerAdLoadFailed.Invoke(LoadErrorOf(outcome));
    };
    callbacks.onImpression = [this](double revenueUsd) {
      OnAdImpressionRecorded.Invoke();
      AdValue value;
      value.Value = Micros(revenueUsd);
      OnAdPaid.Invoke(value);
    };
    view_ = std::make_unique<SimulatedAdView>(State().network, "banner", unit_,
                                              AdViewRegistry::RectAt(AnchorOf(position_), static_cast<float>(size_.Width),
                                                                     static_cast<float>(size_.Height)),
                                              ToString(position_), std::move(callbacks));
    // Banner views refresh only when the app reloads them, and show as soon as they hold an ad.
    view_->SetAutoRefresh(false);
    // Called only when the view is created, so LoadAd does not itself undo a Hide when it reloads
    // an existing view.
    view_->Show();
  }
  view_->Load();
}

void BannerView::Show() {
  if (view_) view_->Show();
}

void BannerView::Hide() {
  // Without a view this does nothing and is not remembered: hiding before the first LoadAd does
  // not stop the banner from appearing.
  if (view_) view_->Hide();
}

void BannerView::Destroy() {
  // Size, position and unit remain, so a later LoadAd builds a new view, but handlers must be
  // added again.
  view_.reset();
  OnBannerAdLoaded.Clear();
  OnBannerAdLoadFailed.Clear();
  OnAdPaid.Clear();
  OnAdImpressionRecorded.Clear();
  OnAdClicked.Clear();
  OnAdFullScreenContentOpened.Clear();
  OnAdFullScreenContentClosed.Clear();
}

namespace {

struct AppStateListeners {
  SimEvent<AppState> changed;
  int platformHook = 0;
};

AppStateListeners& AppStates() {
  static AppStateListeners listeners;
  return listeners;
}

}  // namespace

int AppStateEventNotifier::AddListener(std::function<void(AppState)> listener) {
  AppStateListeners& s = AppStates();
  // The pause hook is installed with the first listener and kept when listeners are removed, so
  // later additions do not register it twice. Zero means it is not installed yet.
  if (!s.platformHook)
    s.platformHook = engine::World::AddApplicationPauseListener(
        [](bool paused) { AppStates().changed.Invoke(paused ? AppState::Background : AppState::Foreground); });
  return s.changed.Add(std::move(listener));
}

void AppStateEventNotifier::RemoveListener(int id) { AppStates().changed.Remove(id); }

size_t AppStateEventNotifier::ListenerCount() { return AppStates().changed.Count(); }

}  // namespace sdk::vendors::googleads
