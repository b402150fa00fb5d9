/*
 * Simulates a mediation SDK on top of one SimulatedAdNetwork and reports results through event
 * lists. Full-screen ads of the three formats share LoadFullscreen, IsReady and ShowFullscreen,
 * which move a unit from Idle through Loading and Ready to Showing and back to Idle. Banners and
 * MRECs are SimulatedAdView objects held in a map per format, which do their own loading and
 * report back through callbacks. Reset raises an epoch, and posted or presented callbacks compare
 * it, so work begun before a reset raises no events after it.
 */
#include "sdk/vendors/applovin/max_sdk.h"

#include "engine/core/log.h"
#include "sdk/vendors/adsim/sim_device.h"

namespace sdk::vendors {
namespace {

// The format is part of the key, so one unit id used for two formats has two independent states:
// "interstitial/u1" and "rewarded_video/u1".
std::string Key(const std::string& format, const std::string& unit) { return format + "/" + unit; }

std::string MaxFormatName(const std::string& format) {
  if (format == "interstitial") return "INTER";
  if (format == "rewarded_video") return "REWARDED";
  if (format == "app_open") return "APPOPEN";
  if (format == "banner") return "BANNER";
  // Anything not matched above is reported as MREC, so a new format needs its own line.
  return "MREC";
}

MaxErrorInfo ErrorOf(const SimulatedAdNetwork::LoadOutcome& outcome) {
  MaxErrorInfo error;
  error.Message = outcome.message;
  // An error string not listed here leaves Code at its default, while the message is still passed
  // on.
  if (outcome.error == "NoFill") error.Code = MaxErrorCode::NoFill;
  else if (outcome.error == "NetworkError") error.Code = MaxErrorCode::NetworkError;
  else if (outcome.error == "NoNetwork") error.Code = MaxErrorCode::NoNetwork;
  else if (outcome.error == "NotInitialized") error.Code = MaxErrorCode::SdkNotInitialized;
  return error;
}

// Converts by number, so both enums must list their positions in the same order; ViewAnchor runs
// from TopLeft as 0 to BottomRight as 8. Reordering either one would misplace views without a
// compile error.
ViewAnchor AnchorOf(MaxAdViewPosition position) { return static_cast<ViewAnchor>(static_cast<int>(position)); }

}  // namespace

std::string ToString(MaxErrorCode code) {
  switch (code) {
    case MaxErrorCode::Unspecified: return "Unspecified";
    case MaxErrorCode::NoFill: return "NoFill";
    case MaxErrorCode::AdLoadFailed: return "AdLoadFailed";
    case MaxErrorCode::NetworkError: return "NetworkError";
    case MaxErrorCode::NoNetwork: return "NoNetwork";
    case MaxErrorCode::FullscreenAdAlreadyShowing: return "FullscreenAdAlreadyShowing";
    case MaxErrorCode::FullscreenAdNotReady: return "FullscreenAdNotReady";
    case MaxErrorCode::SdkNotInitialized: return "SdkNotInitialized";
  }
  // Reached for a value outside the enumerators, which is printed as its number.
  return std::to_string(static_cast<int>(code));
}

// Clearing drops the handlers but not the id counters, so an adapter that removes an old id after
// a reset cannot hit a handler added since.
void MaxFullscreenEvents::Clear() {
  OnAdLoadedEvent.Clear();
  OnAdLoadFailedEvent.Clear();
  OnAdDisplayedEvent.Clear();
  OnAdDisplayFailedEvent.Clear();
  OnAdHiddenEvent.Clear();
  OnAdRevenuePaidEvent.Clear();
  OnAdClickedEvent.Clear();
  OnAdReceivedRewardEvent.Clear();
}

void MaxAdViewEvents::Clear() {
  OnAdLoadedEvent.Clear();
  OnAdLoadFailedEvent.Clear();
  OnAdRevenuePaidEvent.Clear();
  OnAdClickedEvent.Clear();
}

MaxSdk::MaxSdk() : network_("maxapplovin", "AppLovin MAX") {}

// Never destroyed: adapters held by other statics unsubscribe from it at exit.
MaxSdk& MaxSdk::Get() {
  static MaxSdk* sdk = new MaxSdk;
  return *sdk;
}

void MaxSdk::StartOver() { Get().Reset(); }

void MaxSdk::Reset() {
  // Raised first, so callbacks that captured the old epoch are already stale while the rest is
  // torn down.
  ++epoch_;
  // Stops pending load answers. The load callback in LoadFullscreen has no epoch check of its own
  // and relies on this.
  network_.Reset();
  hasUserConsent_ = ageRestricted_ = doNotSell_ = consentSet_ = false;
  sdkKey_.clear();
  userId_.clear();
  OnSdkInitializedEvent.Clear();
  Interstitial.Clear();
  Rewarded.Clear();
  AppOpen.Clear();
  Banner.Clear();
  MRec.Clear();
  units_.clear();
  loadRequests_.clear();
  banners_.clear();
  mrecs_.clear();
  extras_.clear();
}

// Defers an event to the next frame, so a caller never gets it from inside its own Load or Show
// call. The epoch is captured by value and compared later with the member, which drops the action
// if a reset came in between.
void MaxSdk::Post(std::function<void()> action) {
  network_.After(0, [this, epoch = epoch_, action = std::move(action)] {
    if (epoch == epoch_) action();
  });
}

void MaxSdk::InitializeSdk() {
  // A missing key only causes a warning; the start-up goes ahead.
  if (sdkKey_.empty()) engine::Log::Warning("ads-sim: AppLovin MAX started without an SDK key");
  network_.Initialize([this] { OnSdkInitializedEvent.Invoke(GetSdkConfiguration()); });
}

MaxSdkConfiguration MaxSdk::GetSdkConfiguration() const {
  return MaxSdkConfiguration{network_.IsInitialized(), SimDevice::CountryCode()};
}

MaxAdInfo MaxSdk::InfoFor(const std::string& format, const std::string& unit, double revenue) const {
  MaxAdInfo info;
  info.AdUnitIdentifier = unit;
  info.AdFormat = MaxFormatName(format);
  info.NetworkName = "AppLovin";
  info.NetworkPlacement = "sim-" + unit;
  info.Placement = "brickmill_" + format;
  info.Revenue = revenue;
  return info;
}

void MaxSdk::LoadFullscreen(MaxFullscreenEvents& events, const std::string& format, const std::string& unit) {
  // Counts calls rather than requests sent: repeated calls during a load raise the number too.
  ++loadRequests_[unit];
  std::string key = Key(format, unit);
  FullscreenUnit& entry = units_[key];
  // During a load, the answer already on its way serves this call as well. While the unit is
  // showing, the call has no effect beyond the count.
  if (entry.state == UnitState::Loading || entry.state == UnitState::Showing) return;
  if (entry.state == UnitState::Ready) {
    // A ready ad is kept and announced again with the same info, without drawing a new creative.
    // The info is copied because the entry may change before the next frame; the event list can be
    // captured by reference because the MaxSdk instance is never destroyed.
    Post([&events, unit, info = entry.info] { events.OnAdLoadedEvent.Invoke(unit, info); });
    return;
  }
  entry.state = UnitState::Loading;
  network_.Load(format, [this, &events, format, unit, key](const SimulatedAdNetwork::LoadOutcome& outcome) {
    // Looked up again by key rather than through the earlier reference, which need not be valid by
    // the time the answer arrives.
    FullscreenUnit& answered = units_[key];
    if (!outcome.filled) {
      // The state changes before the event is raised, so a handler that retries at once is not
      // turned away as still loading.
      answered.state = UnitState::Idle;
      events.OnAdLoadFailedEvent.Invoke(unit, ErrorOf(outcome));
      return;
    }
    answered.state = UnitState::Ready;
    // The revenue is drawn with the load and stays with the ad until its paid event.
    answered.info = InfoFor(format, unit, outcome.revenueUsd);
    answered.info.CreativeIdentifier = outcome.creativeId;
    events.OnAdLoadedEvent.Invoke(unit, answered.info);
  });
}

bool MaxSdk::IsReady(const std::string& format, const std::string& unit) const {
  // Uses find because indexing would add an entry for a unit that was merely asked about.
  auto it = units_.find(Key(format, unit));
  return it != units_.end() && it->second.state == UnitState::Ready;
}

void MaxSdk::ShowFullscreen(MaxFullscreenEvents& events, const std::string& format, const std::string& unit) {
  std::string key = Key(format, unit);
  auto it = units_.find(key);
  // Failures are reported through Post as well, so handlers see them in a later frame like the
  // other outcomes.
  auto fail = [this, &events, unit](MaxErrorCode code, std::string message, MaxAdInfo info) {
    Post([&events, unit, code, message, info] { events.OnAdDisplayFailedEvent.Invoke(unit, {code, message}, info); });
  };
  if (it == units_.end() || it->second.state != UnitState::Ready) {
    fail(MaxErrorCode::FullscreenAdNotReady, "no ad is ready for " + unit, InfoFor(format, unit, 0));
    return;
  }
  FullscreenUnit& entry = it->second;
  // The unit stays Ready here, so the same ad can be shown once the screen is free.
  if (SimulatedAdNetwork::FullScreenShowing()) {
    fail(MaxErrorCode::FullscreenAdAlreadyShowing, "another full-screen ad is on screen", entry.info);
    return;
  }
  if (network_.DrawDisplayFailure()) {
    // Unlike the case above, a display failure uses up the ad, and the unit has to be loaded
    // again.
    entry.state = UnitState::Idle;
    fail(MaxErrorCode::Unspecified, "the ad failed to display", entry.info);
    return;
  }
  entry.state = UnitState::Showing;
  MaxAdInfo info = entry.info;
  // Revenue is paid for the display itself, together with the displayed event, whether or not the
  // ad is watched to its end.
  Post([&events, unit, info] {
    events.OnAdDisplayedEvent.Invoke(unit, info);
    events.OnAdRevenuePaidEvent.Invoke(unit, info);
  });
  bool rewarded = format == "rewarded_video";
  AdPresentationCallbacks callbacks;
  // The reward hangs on completion, not on closing, so an ad closed before its end raises only the
  // hidden event. The other formats pass through here without a reward.
  callbacks.onCompleted = [this, &events, unit, info, rewarded, epoch = epoch_] {
    if (epoch == epoch_ && rewarded) events.OnAdReceivedRewardEvent.Invoke(unit, MaxReward{}, info);
  };
  // The presenter may still hold these callbacks after a reset, which stops only the network's own
  // answers; hence the epoch check in both.
  callbacks.onClosed = [this, &events, unit, info, key, epoch = epoch_] {
    if (epoch != epoch_) return;
    // Idle before the hidden event, so a handler can request the next ad straight away.
    units_[key].state = UnitState::Idle;
    events.OnAdHiddenEvent.Invoke(unit, info);
  };
  network_.Present(format, std::move(callbacks));
}

// The format string must be the same in the three calls of a format, because it forms the key
// under which the unit's state is found.
void MaxSdk::LoadInterstitial(const std::string& unit) { LoadFullscreen(Interstitial, "interstitial", unit); }
bool MaxSdk::IsInterstitialReady(const std::string& unit) const { return IsReady("interstitial", unit); }
void MaxSdk::ShowInterstitial(const std::string& unit) { ShowFullscreen(Interstitial, "interstitial", unit); }
void MaxSdk::LoadRewardedAd(const std::string& unit) { LoadFullscreen(Rewarded, "rewarded_video", unit); }
bool MaxSdk::IsRewardedAdReady(const std::string& unit) const { return IsReady("rewarded_video", unit); }
void MaxSdk::ShowRewardedAd(const std::string& unit) { ShowFullscreen(Rewarded, "rewarded_video", unit); }
void MaxSdk::LoadAppOpenAd(const std::string& unit) { LoadFullscreen(AppOpen, "app_open", unit); }
bool MaxSdk::IsAppOpenAdReady(const std::string& unit) const { return IsReady("app_open", unit); }
void MaxSdk::ShowAppOpenAd(const std::string& unit) { ShowFullscreen(AppOpen, "app_open", unit); }

void MaxSdk::CreateView(std::map<std::string, std::unique_ptr<SimulatedAdView>>& views, MaxAdViewEvents& events,
                        const std::string& format, const std::string& unit, AdViewRect rect,
                        std::string positionName) {
  // Creating a view starts a load, so it counts as a request.
  ++loadRequests_[unit];
  SimulatedAdView::Callbacks callbacks;
  // The loaded event carries a revenue of 0; the real amount comes with the impression.
  callbacks.onLoaded = [this, &events, format, unit] { events.OnAdLoadedEvent.Invoke(unit, InfoFor(format, unit, 0)); };
  callbacks.onLoadFailed = [&events, unit](const SimulatedAdNetwork::LoadOutcome& outcome) {
    events.OnAdLoadFailedEvent.Invoke(unit, ErrorOf(outcome));
  };
  callbacks.onImpression = [this, &events, format, unit](double revenue) {
    events.OnAdRevenuePaidEvent.Invoke(unit, InfoFor(format, unit, revenue));
  };
  // Destroys an earlier view of the unit before the new one is built, so the two never exist side
  // by side.
  views.erase(unit);
  auto view = std::make_unique<SimulatedAdView>(network_, format, unit, rect, std::move(positionName),
                                                std::move(callbacks));
  view->Load();
  views[unit] = std::move(view);
}

// The returned pointer is borrowed from the map and goes stale once the unit's view is destroyed
// or created again.
SimulatedAdView* MaxSdk::FindView(const std::map<std::string, std::unique_ptr<SimulatedAdView>>& views,
                                  const std::string& unit) const {
  auto it = views.find(unit);
  return it == views.end() ? nullptr : it->second.get();
}

void MaxSdk::CreateBanner(const std::string& unit, MaxAdViewPosition position) {
  // Sizes are in density-independent units: 728 x 90 on tablets and 320 x 50 on phones. They are
  // fixed at creation.
  float width = IsTablet() ? 728.f : 320.f;
  float height = IsTablet() ? 90.f : 50.f;
  CreateView(banners_, Banner, "banner", unit, AdViewRegistry::RectAt(AnchorOf(position), width, height),
             AdViewRegistry::AnchorName(AnchorOf(position)));
}

void MaxSdk::ShowBanner(const std::string& unit) {
  if (auto* view = FindView(banners_, unit)) view->Show();
}
void MaxSdk::HideBanner(const std::string& unit) {
  if (auto* view = FindView(banners_, unit)) view->Hide();
}
void MaxSdk::DestroyBanner(const std::string& unit) { banners_.erase(unit); }
void MaxSdk::LoadBanner(const std::string& unit) {
  // Counted even if the unit has no view. CreateBanner followed by LoadBanner gives 2, although
  // the second call sends nothing while the first load is in flight.
  ++loadRequests_[unit];
  if (auto* view = FindView(banners_, unit)) view->Load();
}
void MaxSdk::StartBannerAutoRefresh(const std::string& unit) {
  if (auto* view = FindView(banners_, unit)) view->SetAutoRefresh(true);
}
void MaxSdk::StopBannerAutoRefresh(const std::string& unit) {
  if (auto* view = FindView(banners_, unit)) view->SetAutoRefresh(false);
}

void MaxSdk::CreateMRec(const std::string& unit, MaxAdViewPosition position) {
  CreateView(mrecs_, MRec, "mrec", unit, AdViewRegistry::RectAt(AnchorOf(position), 300, 250),
             AdViewRegistry::AnchorName(AnchorOf(position)));
}

void MaxSdk::CreateMRec(const std::string& unit, float x, float y) {
  // The casts cut off the fraction for the name only: 12.7 and 40.2 give "(12, 40)", while the
  // rectangle keeps the exact values.
  std::string name = "(" + std::to_string(static_cast<int>(x)) + ", " + std::to_string(static_cast<int>(y)) + ")";
  // Without an anchor, the view keeps these coordinates when the screen changes size.
  CreateView(mrecs_, MRec, "mrec", unit, AdViewRect{x, y, 300, 250, std::nullopt}, name);
}

void MaxSdk::ShowMRec(const std::string& unit) {
  if (auto* view = FindView(mrecs_, unit)) view->Show();
}
void MaxSdk::HideMRec(const std::string& unit) {
  if (auto* view = FindView(mrecs_, unit)) view->Hide();
}
void MaxSdk::DestroyMRec(const std::string& unit) { mrecs_.erase(unit); }
void MaxSdk::LoadMRec(const std::string& unit) {
  ++loadRequests_[unit];
  if (auto* view = FindView(mrecs_, unit)) view->Load();
}
void MaxSdk::StartMRecAutoRefresh(const std::string& unit) {
  if (auto* view = FindView(mrecs_, unit)) view->SetAutoRefresh(true);
}
void MaxSdk::StopMRecAutoRefresh(const std::string& unit) {
  if (auto* view = FindView(mrecs_, unit)) view->SetAutoRefresh(false);
}

void MaxSdk::SetInterstitialLocalExtraParameter(const std::string& unit, const std::string& key,
                                                const std::string& value) {
  // Extras are stored by unit id alone, so the four setters share one table: the same unit and key
  // set for another format overwrites the value.
  extras_[unit][key] = value;
}
void MaxSdk::SetRewardedAdLocalExtraParameter(const std::string& unit, const std::string& key,
                                              const std::string& value) {
  extras_[unit][key] = value;
}
void MaxSdk::SetBannerLocalExtraParameter(const std::string& unit, const std::string& key, const std::string& value) {
  extras_[unit][key] = value;
}
void MaxSdk::SetMRecLocalExtraParameter(const std::string& unit, const std::string& key, const std::string& value) {
  extras_[unit][key] = value;
}

// Returns nothing for an unknown unit or key, which stays distinct from a parameter stored as an
// empty string.
std::optional<std::string> MaxSdk::LocalExtraParameter(const std::string& unit, const std::string& key) const {
  auto it = extras_.find(unit);
  if (it == extras_.end()) return std::nullopt;
  auto value = it->second.find(key);
  if (value == it->second.end()) return std::nullopt;
  return value->second;
}

float MaxSdk::GetScreenDensity() const { return SimDevice::ScreenDensity(); }

bool MaxSdk::IsTablet() const { return SimDevice::IsTablet(); }

const SimulatedAdView* MaxSdk::BannerView(const std::string& unit) const { return FindView(banners_, unit); }

const SimulatedAdView* MaxSdk::MRecView(const std::string& unit) const { return FindView(mrecs_, unit); }

int MaxSdk::LoadRequests(const std::string& unit) const {
  auto it = loadRequests_.find(unit);
  return it == loadRequests_.end() ? 0 : it->second;
}

}  // namespace sdk::vendors
