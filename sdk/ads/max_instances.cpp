/*
 * Drives the AppLovin MAX SDK for one adapter object through its events. InitAdsNetWork copies the
 * unit ids, subscribes to the SDK's ready event and then starts the SDK; the ready event in turn
 * starts the configured formats. Full-screen ads run in a loop: load, show, then load again after
 * the ad is hidden or fails. Loading flags, showing flags and retry counters, shared between the
 * load methods and the event handlers, keep the loop from asking twice. Banners and MRECs are
 * created once per unit, then shown, hidden or reloaded. Results go back to the game through
 * Listener().
 */
#include "sdk/ads/max_instances.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/text_format.h"
#include "engine/core/time.h"
#include "sdk/ads/ads_analytics.h"
#include "sdk/services/startup/sdk_data_assets.h"
#include "sdk/services/stored_state/quorbel_player_prefs.h"
#include "sdk/ads/amazon_instance.h"
#include "sdk/vendors/adsim/sim_device.h"

namespace sdk {
namespace {

using vendors::MaxAdInfo;
using vendors::MaxAdViewPosition;
using vendors::MaxErrorInfo;
using vendors::MaxSdk;

constexpr const char* kMediation = "maxapplovin";

AdsAnalytics& Analytics() { return AdsAnalytics::Current(); }

// Both parameters are taken by value because the coroutine outlives the call that starts it; a
// reference to the caller's temporary lambda would dangle after the first suspension.
engine::Task<> RunAfterRealtime(double seconds, std::function<void()> action) {
  co_await engine::WaitForSecondsRealtime(seconds);
  action();
}

// Adds the handler and stores a matching remover, so a subscription made through here needs no
// clean-up code of its own. The remover keeps a reference to the event, so the event must still
// exist when the adapter is destroyed.
template <class Event, class Handler>
void Subscribe(std::vector<std::function<void()>>& unsubscribe, Event& event, Handler handler) {
  int id = event.Add(std::move(handler));
  unsubscribe.push_back([&event, id] { event.Remove(id); });
}

}  // namespace

MaxInstances::MaxInstances() : BaseAds("maxapplovin", MediationType::MaxApplovin) {}

// The handlers capture this, so they have to be off the SDK's events before the object goes;
// otherwise a late ad event would call into freed memory.
MaxInstances::~MaxInstances() {
  for (auto& remove : unsubscribe_) remove();
}

// Zero attempts would give 1 second, but the failure handlers raise their counter before calling,
// so the first retry waits 2. From the fourth failure on the exponent stays at 4: six attempts
// give min(4, 6) = 4 and therefore 16 seconds.
double MaxInstances::AdViewRetryDelay(int attempts) { return std::pow(2.0, std::min(4, attempts)); }

// Returns the MAX position and, through top, which of the two banner maps holds that slot.
// InitAdsNetWork fills the maps with this mapping and ShowBannerSingle looks slots up with it, so
// both agree on the key.
MaxAdViewPosition MaxInstances::BannerPositionOf(QuorbelBannerPosition pos, bool& top) {
  switch (pos) {
    case QuorbelBannerPosition::Top: top = true; return MaxAdViewPosition::TopCenter;
    case QuorbelBannerPosition::Bot: top = false; return MaxAdViewPosition::BottomCenter;
    case QuorbelBannerPosition::TopLeft: top = true; return MaxAdViewPosition::TopLeft;
    case QuorbelBannerPosition::TopRight: top = true; return MaxAdViewPosition::TopRight;
    case QuorbelBannerPosition::BotLeft: top = false; return MaxAdViewPosition::BottomLeft;
    case QuorbelBannerPosition::BotRight: top = false; return MaxAdViewPosition::BottomRight;
  }
  // Reached for a number outside the enum, for example one cast from bad configuration; top is
  // then left as the caller set it.
  throw std::out_of_range("QuorbelBannerPosition " + std::to_string(static_cast<int>(pos)));
}

// Main-MREC counterpart of BannerPositionOf. CreateMrec calls it before recording the new
// position, so a throw here leaves currentMrecPos unchanged.
MaxAdViewPosition MaxInstances::MrecPositionOf(QuorbelMRECPosition pos) {
  switch (pos) {
    case QuorbelMRECPosition::Top: return MaxAdViewPosition::TopCenter;
    case QuorbelMRECPosition::Bot: return MaxAdViewPosition::BottomCenter;
    case QuorbelMRECPosition::Center: return MaxAdViewPosition::Centered;
    case QuorbelMRECPosition::Left: return MaxAdViewPosition::CenterLeft;
    case QuorbelMRECPosition::Right: return MaxAdViewPosition::CenterRight;
  }
  throw std::out_of_range("QuorbelMRECPosition " + std::to_string(static_cast<int>(pos)));
}

std::string MaxInstances::AnalyticsPosition(AdType type) {
  return type == AdType::app_open ? appOpenPosition : Position(type);
}

// Read from the SDK configuration at the time of each revenue report rather than cached at start.
std::string MaxInstances::Country() const { return MaxSdk::Get().GetSdkConfiguration().CountryCode; }

// ---- start -------------------------------------------------------------------------------------------------

void MaxInstances::InitAdsNetWork(IAdsListener* listener, std::vector<AdType> formats) {
  BaseAds::InitAdsNetWork(listener, std::move(formats));
  engine::Log::Debug("Init mediationmaxapplovin");

  const SDKDataAssets& data = SDKDataAssets::Instance();
  // Replaces the placeholder defaults from the header, which are just the field names. This has to
  // happen before InitializeSdk, since the format start-up reads these ids.
  MaxSdkKey = data.MaxSdkKey;
  RewardedAdUnitId = data.MAXRewardedAdUnitId;
  InterstitialAdUnitId = data.MAXInterstitialAdUnitId;
  AppOpenAdUnitId = data.MAXAppOpenAdUnitId;
  MrecUnitID = data.MaxMrecID;
  IntersSecondUnitId = data.MAXIntersSecondUnitId;
  RewardSecondUnitId = data.MAXRewardSecondUnitId;
  MAXMrecExtraIDs = data.MAXMrecExtraIDs;
  defaultMrecPos = data.MAXMrecDefaultPos;

  // With either list empty both maps stay empty and no banner is created later; start-up still
  // goes on for the other formats.
  if (data.MAXBannerPositionList.empty()) {
    engine::Log::Error("No banner position setup in list maxapplovin");
  } else if (data.MAXBannerIDList.empty()) {
    engine::Log::Error("No banner IDs setup in list maxapplovin");
  } else {
    if (data.MAXBannerPositionList.size() != data.MAXBannerIDList.size())
      engine::Log::Warning(engine::Format("ads: {0} banner positions but {1} banner ids in maxapplovin; the extra ones are ignored",
                                          data.MAXBannerPositionList.size(), data.MAXBannerIDList.size()));
    // Positions and ids are paired by index up to the shorter list: three positions and two ids
    // give two pairs, and the third position gets no banner.
    size_t count = std::min(data.MAXBannerPositionList.size(), data.MAXBannerIDList.size());
    for (size_t i = 0; i < count; ++i) {
      bool top = false;
      // The maps are keyed by position, so when a position is listed twice the later id replaces
      // the earlier one.
      MaxAdViewPosition position = BannerPositionOf(data.MAXBannerPositionList[i], top);
      (top ? topBannerDict : botBannerDict)[position] = data.MAXBannerIDList[i];
    }
  }

  MaxSdk& max = MaxSdk::Get();
  if (QuorbelPlayerPrefs::HasConsent() == 0) {
    QuorbelPlayerPrefs::SetHasConsent(1);
    max.SetHasUserConsent(true);
    max.SetIsAgeRestrictedUser(false);
    max.SetDoNotSell(false);
  }

  // Subscribed before InitializeSdk so that the ready event cannot be missed.
  Subscribe(unsubscribe_, max.OnSdkInitializedEvent,
            [this](const vendors::MaxSdkConfiguration& configuration) { OnSdkReady(configuration); });
  max.SetSdkKey(MaxSdkKey);
  // A player id of -1 stands for no id yet, and the locally stored id is used instead. The user id
  // is set before the SDK starts.
  int playerId = QuorbelPlayerPrefs::PlayerId();
  max.SetUserId(playerId == -1 ? QuorbelPlayerPrefs::PlayerIDLocal() : std::to_string(playerId));
  max.InitializeSdk();
}

// The flag is raised after PrepareFormats, so code that sees sdkInitialized as true also finds the
// format handlers registered. It is raised even when no format was configured.
void MaxInstances::OnSdkReady(const vendors::MaxSdkConfiguration&) {
  engine::Log::Debug(engine::Format("MAX SDK Initialized, consent {0}", MaxSdk::Get().HasUserConsent()));
  PrepareFormats();
  sdkInitialized = true;
}

void MaxInstances::PrepareFormats() {
  if (adformats.empty()) {
    engine::Log::Error("No adformat setup in maxapplovin");
    return;
  }
  // Formats start in the order of the list. Native has no start-up step here and is skipped.
  for (AdType format : adformats) {
    switch (format) {
      case AdType::rewarded_video: PrepareRewarded(); break;
      case AdType::interstitial: PrepareInterstitials(); break;
      case AdType::banner: InitBanner(Listener().GetBannerShowMode()); break;
      case AdType::app_open: StartAppOpen(); break;
      case AdType::mrec: StartMrecs(); break;
      case AdType::native: break;
    }
  }
}

// ---- interstitials -----------------------------------------------------------------------------------------

void MaxInstances::PrepareInterstitials() {
  // The first load also registers the interstitial handlers, through InitInterstitial. A missing
  // main id is logged but does not stop the second unit below.
  if (InterstitialAdUnitId.empty()) engine::Log::Error("Inter main ID null in maxapplovin");
  else if (!IsInterstitialAvailable(InterstitialAdUnitId)) LoadInterstitial(InterstitialAdUnitId);
  // The second unit follows one second later, so the two requests do not go out together. With no
  // second id, both the check and the load return without doing anything.
  engine::Routines::Start(this, RunAfterRealtime(1.0, [this] {
    if (!IsInterstitialAvailable(IntersSecondUnitId)) LoadInterstitial(IntersSecondUnitId);
  }));
}

// Maps a unit id to its in-flight flag. The result is null for an id that is neither unit, so
// callers test it before writing. Should both units share an id, the first flag serves for both.
bool* MaxInstances::InterLoadingFlag(const std::string& unit) {
  if (unit == InterstitialAdUnitId) return &inter1Loading;
  if (unit == IntersSecondUnitId) return &inter2Loading;
  return nullptr;
}

bool* MaxInstances::RewardLoadingFlag(const std::string& unit) {
  if (unit == RewardedAdUnitId) return &reward1Loading;
  if (unit == RewardSecondUnitId) return &reward2Loading;
  return nullptr;
}

// Asks MAX afresh and also overwrites isInterstitialLoaded, so that field describes the unit
// queried last, not the pair.
bool MaxInstances::IsInterstitialAvailable(const std::string& ID) {
  if (ID.empty()) return false;
  isInterstitialLoaded = MaxSdk::Get().IsInterstitialReady(ID);
  engine::Log::Debug(engine::Format("Inter {0} ready {1}", ID, isInterstitialLoaded));
  return isInterstitialLoaded;
}

bool MaxInstances::CanShowIntersAd() {
  // The second unit is not queried when the main one is ready.
  return IsInterstitialAvailable(InterstitialAdUnitId) || IsInterstitialAvailable(IntersSecondUnitId);
}

// Runs once, from the first LoadInterstitial with a non-empty id. One set of handlers serves both
// units; the unit argument of each event tells them apart.
void MaxInstances::InitInterstitial(const std::string& ID) {
  MaxSdk& max = MaxSdk::Get();
  auto& events = max.Interstitial;
  Subscribe(unsubscribe_, events.OnAdLoadedEvent,
            [this](const std::string& unit, const MaxAdInfo& info) { OnInterstitialLoadedEvent(unit, info); });
  Subscribe(unsubscribe_, events.OnAdLoadFailedEvent,
            [this](const std::string& unit, const MaxErrorInfo& error) { OnInterstitialFailedEvent(unit, error); });
  Subscribe(unsubscribe_, events.OnAdDisplayedEvent,
            [this](const std::string& unit, const MaxAdInfo& info) { OnInterstitialDisplayedEvent(unit, info); });
  Subscribe(unsubscribe_, events.OnAdDisplayFailedEvent,
            [this](const std::string& unit, const MaxErrorInfo& error, const MaxAdInfo&) {
              OnInterstitialDisplayFailedEvent(unit, error);
            });
  Subscribe(unsubscribe_, events.OnAdHiddenEvent,
            [this](const std::string& unit, const MaxAdInfo& info) { OnInterstitialHiddenEvent(unit, info); });
  Subscribe(unsubscribe_, events.OnAdRevenuePaidEvent,
            [this](const std::string& unit, const MaxAdInfo& info) { OnInterstitialRevenuePaidEvent(unit, info); });
  // Must be set before the load below: LoadInterstitial comes back here while the flag is false,
  // and the two would call each other without end.
  isInterstitialInitialized = true;
  LoadInterstitial(ID);
}

// Single entry point for first loads, retries and reloads, which is why the guards sit here and
// callers can ask freely.
void MaxInstances::LoadInterstitial(const std::string& ID) {
  if (ID.empty()) return;
  if (!isInterstitialInitialized) {
    InitInterstitial(ID);
    return;
  }
  bool* loading = InterLoadingFlag(ID);
  bool inFlight = loading && *loading;
  bool ready = MaxSdk::Get().IsInterstitialReady(ID);
  // Skips the request when this unit is already loading, an interstitial is on screen or an ad is
  // waiting. The showing flag covers both units, so while one is displayed the other is not loaded
  // either.
  if (inFlight || isShowInterstitial || ready) {
    engine::Log::Debug(engine::Format("LoadInterstitial Fail {0}, {1} {2}", inFlight, isShowInterstitial, ready));
    return;
  }
  engine::Log::Debug("LoadInterstitial max - " + ID);
  // The MAX load is handed over as a callback that holds its own copy of the id, since the
  // reference parameter may be gone by the time it runs.
  AmazonInstance::LoadIntersAmazon(Guard(std::function<void()>([ID] { MaxSdk::Get().LoadInterstitial(ID); })), ID);
  // Marks the unit busy from the Amazon step onward, not just for the MAX load. The loaded and
  // failed handlers clear the flag again.
  if (loading) *loading = true;
  LogRequest(AdType::interstitial);
}

bool MaxInstances::ShowInterstitial() {
  // The id shown last goes in with both units so that the choice can alternate. Readiness is
  // checked once more on the chosen unit before showing.
  std::string unit = ChooseUnit(AdType::interstitial, lastInterIDshow, InterstitialAdUnitId, IntersSecondUnitId);
  if (unit.empty() || !IsInterstitialAvailable(unit)) {
    engine::Log::Debug("Inter is Not Ready maxapplovin");
    return false;
  }
  MaxSdk::Get().ShowInterstitial(unit);
  float now = static_cast<float>(engine::Time::RealtimeSinceStartup());
  // Keeps the show time for the dismiss report, or -1 when the previous stored time is 5 seconds
  // old or less. With 100 stored, a show at 103 stores -1, while one at 106 stores 106.
  _timeShowInter = now > _timeShowInter + 5 ? now : -1;
  // True means the show was handed to MAX, not that the ad appeared; the outcome arrives through
  // the displayed or display-failed event.
  return true;
}

void MaxInstances::OnInterstitialLoadedEvent(const std::string& unit, const MaxAdInfo& info) {
  engine::Log::Debug("MaxSdk Interstitial " + unit + " loaded");
  if (bool* loading = InterLoadingFlag(unit)) *loading = false;
  isInterstitialLoaded = MaxSdk::Get().IsInterstitialReady(unit);
  // The counter is shared by both units, so a success on one also resets the back-off of the
  // other.
  retryInterAttempt = 0;
  LogLoaded(AdType::interstitial, info.NetworkName, info.AdUnitIdentifier, info.Placement);
}

void MaxInstances::OnInterstitialFailedEvent(const std::string& unit, const MaxErrorInfo& error) {
  engine::Log::Debug("MaxSdk Interstitial failed to load with error code: " + vendors::ToString(error.Code));
  if (bool* loading = InterLoadingFlag(unit)) *loading = false;
  ++retryInterAttempt;
  // The flag was cleared above, otherwise LoadInterstitial would refuse this retry. The lambda
  // copies the unit id because the event's string need not live until the delay ends.
  CallLater(FullscreenRetryDelay(retryInterAttempt), [this, unit] { LoadInterstitial(unit); });
}

void MaxInstances::OnInterstitialDisplayedEvent(const std::string& unit, const MaxAdInfo&) {
  // Recorded when the ad is really on screen, so a failed display does not count as a turn in the
  // alternation.
  lastInterIDshow = unit;
  isShowInterstitial = true;
  Listener().OnAdsOpen();
  LogDisplay(AdType::interstitial, unit);
}

void MaxInstances::OnInterstitialDisplayFailedEvent(const std::string& unit, const MaxErrorInfo& error) {
  std::string code = vendors::ToString(error.Code);
  engine::Log::Debug("MaxSdk Interstitial failed to display with error code: " + code);
  // Cleared before the reload is scheduled, because LoadInterstitial rejects requests while an ad
  // counts as showing. The listener hears of the failure first and of the close second.
  isShowInterstitial = false;
  Listener().OnInterstitialFail("maxapplovin InterstitialAdShowFailed", false);
  Listener().OnAdsClose();
  LogDisplayFail(AdType::interstitial, code);
  CallLater(0.2, [this, unit] { LoadInterstitial(unit); });
}

// The normal end of a show: the listener gets success, then the close, and the unit just used is
// loaded again after 0.2 seconds.
void MaxInstances::OnInterstitialHiddenEvent(const std::string& unit, const MaxAdInfo& info) {
  engine::Log::Debug("MaxSdk Interstitial dismissed");
  isShowInterstitial = false;
  Listener().OnInterstitialSuccess("maxapplovin");
  Listener().OnAdsClose();
  LogDismiss(AdType::interstitial, info.NetworkName, unit, _timeShowInter);
  CallLater(0.2, [this, unit] { LoadInterstitial(unit); });
}

void MaxInstances::OnInterstitialRevenuePaidEvent(const std::string& unit, const MaxAdInfo& info) {
  engine::Log::Debug("MaxSdk Interstitial revenue paid " + unit);
  LogImpression(AdType::interstitial, info.NetworkName, unit, info.Placement, info.Revenue, Country(), "USD");
}

// ---- rewarded videos ---------------------------------------------------------------------------------------

void MaxInstances::PrepareRewarded() {
  // Same two-step start as for interstitials: main unit now, second unit a second later, either
  // one able to register the handlers if it loads first.
  if (RewardedAdUnitId.empty()) engine::Log::Error("Reward main ID null in maxapplovin");
  else if (!IsRewardedVideoAvailable(RewardedAdUnitId)) LoadRewardedVideo(RewardedAdUnitId);
  engine::Routines::Start(this, RunAfterRealtime(1.0, [this] {
    if (!IsRewardedVideoAvailable(RewardSecondUnitId)) LoadRewardedVideo(RewardSecondUnitId);
  }));
}

// Like the interstitial check, this refreshes isRewardedVideoLoaded for the unit asked about. An
// empty id returns early and leaves the field as it was.
bool MaxInstances::IsRewardedVideoAvailable(const std::string& ID) {
  if (ID.empty()) return false;
  isRewardedVideoLoaded = MaxSdk::Get().IsRewardedAdReady(ID);
  return isRewardedVideoLoaded;
}

bool MaxInstances::CanShowRewardsAd() {
  return IsRewardedVideoAvailable(RewardedAdUnitId) || IsRewardedVideoAvailable(RewardSecondUnitId);
}

// Registers the shared handlers for both rewarded units, once, and then does the load that
// triggered it.
void MaxInstances::InitRewardedVideo(const std::string& ID) {
  auto& events = MaxSdk::Get().Rewarded;
  Subscribe(unsubscribe_, events.OnAdLoadedEvent,
            [this](const std::string& unit, const MaxAdInfo& info) { OnRewardedAdLoadedEvent(unit, info); });
  Subscribe(unsubscribe_, events.OnAdLoadFailedEvent,
            [this](const std::string& unit, const MaxErrorInfo& error) { OnRewardedAdFailedEvent(unit, error); });
  Subscribe(unsubscribe_, events.OnAdDisplayedEvent,
            [this](const std::string& unit, const MaxAdInfo& info) { OnRewardedAdDisplayedEvent(unit, info); });
  Subscribe(unsubscribe_, events.OnAdClickedEvent,
            [this](const std::string& unit, const MaxAdInfo& info) { OnRewardedAdClickedEvent(unit, info); });
  Subscribe(unsubscribe_, events.OnAdReceivedRewardEvent,
            [this](const std::string& unit, const vendors::MaxReward&, const MaxAdInfo&) {
              OnRewardedAdReceivedRewardEvent(unit);
            });
  Subscribe(unsubscribe_, events.OnAdDisplayFailedEvent,
            [this](const std::string& unit, const MaxErrorInfo& error, const MaxAdInfo&) {
              OnRewardedAdFailedToDisplayEvent(unit, error);
            });
  Subscribe(unsubscribe_, events.OnAdHiddenEvent,
            [this](const std::string& unit, const MaxAdInfo&) { OnRewardedAdDismissedEvent(unit); });
  Subscribe(unsubscribe_, events.OnAdRevenuePaidEvent,
            [this](const std::string& unit, const MaxAdInfo& info) { OnRewardedAdRevenuePaidEvent(unit, info); });
  // Set ahead of the load for the same reason as with interstitials: it ends the mutual call with
  // LoadRewardedVideo.
  isRewardedVideoInitialized = true;
  LoadRewardedVideo(ID);
}

void MaxInstances::LoadRewardedVideo(const std::string& ID) {
  if (ID.empty()) return;
  if (!isRewardedVideoInitialized) {
    InitRewardedVideo(ID);
    return;
  }
  bool* loading = RewardLoadingFlag(ID);
  // A request is dropped while a rewarded video is on screen, when this unit already holds an ad
  // or while its load is in flight.
  if (isShowRewardedVideo || MaxSdk::Get().IsRewardedAdReady(ID) || (loading && *loading)) return;
  engine::Log::Debug("LoadRewadedVideo " + ID);
  AmazonInstance::LoadRewardAmazon(Guard(std::function<void()>([ID] { MaxSdk::Get().LoadRewardedAd(ID); })), ID);
  if (loading) *loading = true;
  LogRequest(AdType::rewarded_video);
}

bool MaxInstances::ShowRewardedVideo() {
  // Cleared before each attempt, so a reward earned in an earlier video cannot be reported for
  // this one.
  gotRewarded = false;
  std::string unit = ChooseUnit(AdType::rewarded_video, lastRewardIDshow, RewardedAdUnitId, RewardSecondUnitId);
  if (unit.empty()) {
    engine::Log::Debug("Reward is Not Ready maxapplovin");
    return false;
  }
  if (!IsRewardedVideoAvailable(unit)) {
    engine::Log::Debug("RewadedVideo is Not Ready maxapplovin");
    return false;
  }
  engine::Log::Debug("ShowRewardedAd maxapplovin");
  MaxSdk::Get().ShowRewardedAd(unit);
  return true;
}

void MaxInstances::OnRewardedAdLoadedEvent(const std::string& unit, const MaxAdInfo& info) {
  engine::Log::Debug("MaxSdk_OnRewardedAdLoadedEvent");
  if (bool* loading = RewardLoadingFlag(unit)) *loading = false;
  isRewardedVideoLoaded = MaxSdk::Get().IsRewardedAdReady(unit);
  LogLoaded(AdType::rewarded_video, info.NetworkName, info.AdUnitIdentifier, info.Placement);
  retryRewardedAttemp = 0;
}

void MaxInstances::OnRewardedAdFailedEvent(const std::string& unit, const MaxErrorInfo&) {
  engine::Log::Debug("MaxSdk_OnRewardedAdFailedEvent");
  if (bool* loading = RewardLoadingFlag(unit)) *loading = false;
  // Shared by both rewarded units, like the interstitial counter: one failure on each unit brings
  // it to 2, and the second retry uses the delay for two attempts.
  ++retryRewardedAttemp;
  CallLater(FullscreenRetryDelay(retryRewardedAttemp), [this, unit] { LoadRewardedVideo(unit); });
}

void MaxInstances::OnRewardedAdDisplayedEvent(const std::string& unit, const MaxAdInfo&) {
  engine::Log::Debug("MaxSdk_OnRewardedAdDisplayedEvent");
  // Feeds the next ChooseUnit call in ShowRewardedVideo; the showing flag below holds back loads
  // until the video is dismissed or fails to display.
  lastRewardIDshow = unit;
  isShowRewardedVideo = true;
  Listener().OnAdsOpen();
  LogDisplay(AdType::rewarded_video, unit);
}

void MaxInstances::OnRewardedAdClickedEvent(const std::string& unit, const MaxAdInfo& info) {
  engine::Log::Debug("MaxSdk_OnRewardedAdClickedEvent");
  LogClick(AdType::rewarded_video, info.NetworkName, unit, info.Placement);
}

// Just notes that the reward was earned. The listener learns of it in OnRewardedAdDismissedEvent,
// once the video has closed.
void MaxInstances::OnRewardedAdReceivedRewardEvent(const std::string&) {
  engine::Log::Debug("MaxSdk_OnRewardedAdReceivedRewardEvent");
  gotRewarded = true;
}

void MaxInstances::OnRewardedAdFailedToDisplayEvent(const std::string& unit, const MaxErrorInfo& error) {
  engine::Log::Debug("MaxSdk_OnRewardedAdFailedToDisplayEvent");
  isShowRewardedVideo = false;
  // Both flags are reset so that neither can block the reload scheduled below.
  if (bool* loading = RewardLoadingFlag(unit)) *loading = false;
  Listener().OnRewardedAdsFail("maxapplovin_RewardedVideoAdShowFailed", false);
  Listener().OnAdsClose();
  LogDisplayFail(AdType::rewarded_video, vendors::ToString(error.Code));
  CallLater(0.2, [this, unit] { LoadRewardedVideo(unit); });
}

void MaxInstances::OnRewardedAdDismissedEvent(const std::string& unit) {
  engine::Log::Debug("MaxSdk_OnRewardedAdDismissedEvent");
  isShowRewardedVideo = false;
  // gotRewarded is false here when the video was closed without a reward event, which lets the
  // listener tell a full view from an early exit.
  Listener().OnRewardedAdsClose("maxapplovin", gotRewarded);
  Listener().OnAdsClose();
  CallLater(0.2, [this, unit] { LoadRewardedVideo(unit); });
}

void MaxInstances::OnRewardedAdRevenuePaidEvent(const std::string& unit, const MaxAdInfo& info) {
  engine::Log::Debug("MaxSdk_OnRewardedAdRevenuePaidEvent " + unit);
  LogImpression(AdType::rewarded_video, info.NetworkName, unit, info.Placement, info.Revenue, Country(), "USD");
}

// ---- app-open ads ------------------------------------------------------------------------------------------

void MaxInstances::StartAppOpen() {
  // Call once per adapter, as each call subscribes another set of handlers. They are registered
  // before the id check and stay in place even without an id.
  auto& events = MaxSdk::Get().AppOpen;
  Subscribe(unsubscribe_, events.OnAdLoadedEvent, [this](const std::string&, const MaxAdInfo& info) {
    retryOpenAdsAttempt = 0;
    LogLoaded(AdType::app_open, info.NetworkName, info.AdUnitIdentifier, info.Placement);
    openAdHasLoaded = true;
  });
  Subscribe(unsubscribe_, events.OnAdLoadFailedEvent, [this](const std::string&, const MaxErrorInfo& error) {
    engine::Log::Debug(engine::Format("AOA load fail {0}, {1}", vendors::ToString(error.Code), error.Message));
    // Set on failure as well as success: IsOpenAdsHasLoaded tells that a load attempt has
    // finished, so code waiting on it is not held up by a failed load. It does not mean that an ad
    // is ready.
    openAdHasLoaded = true;
    ++retryOpenAdsAttempt;
    CallLater(FullscreenRetryDelay(retryOpenAdsAttempt), [this] { LoadOpenAds(); });
  });
  Subscribe(unsubscribe_, events.OnAdDisplayedEvent, [this](const std::string& unit, const MaxAdInfo&) {
    Listener().OnAdsOpen();
    LogDisplay(AdType::app_open, unit);
  });
  // Both close callbacks are sent although nothing was displayed, so the listener gets the same
  // ending as for an ad that was shown and hidden.
  Subscribe(unsubscribe_, events.OnAdDisplayFailedEvent,
            [this](const std::string&, const MaxErrorInfo& error, const MaxAdInfo&) {
              Listener().OnOpenAdsClose();
              Listener().OnAdsClose();
              LogDisplayFail(AdType::app_open, vendors::ToString(error.Code));
            });
  Subscribe(unsubscribe_, events.OnAdHiddenEvent, [this](const std::string&, const MaxAdInfo&) {
    Listener().OnOpenAdsClose();
    Listener().OnAdsClose();
    // Loads the next app-open ad straight away, without the short delay used for interstitials and
    // rewarded videos.
    LoadOpenAds();
  });
  Subscribe(unsubscribe_, events.OnAdClickedEvent, [this](const std::string& unit, const MaxAdInfo& info) {
    LogClick(AdType::app_open, info.NetworkName, unit, info.Placement);
  });
  Subscribe(unsubscribe_, events.OnAdRevenuePaidEvent, [this](const std::string& unit, const MaxAdInfo& info) {
    LogImpression(AdType::app_open, info.NetworkName, unit, info.Placement, info.Revenue, Country(), "USD");
  });
  if (AppOpenAdUnitId.empty()) engine::Log::Error("AOA ID null in maxapplovin");
  else LoadOpenAds();
}

// Goes directly to MAX, without the Amazon step and without a check for an empty id or a load in
// flight; the places that start a load check the id first.
void MaxInstances::LoadOpenAds() {
  engine::Log::Debug("LoadOpenAds");
  MaxSdk::Get().LoadAppOpenAd(AppOpenAdUnitId);
  LogRequest(AdType::app_open);
}

// True when a ready ad was handed to MAX. Otherwise the miss is logged and a new load is
// requested, so a later call may succeed.
bool MaxInstances::ShowOpenAdIfAvailable() {
  MaxSdk& max = MaxSdk::Get();
  if (!AppOpenAdUnitId.empty() && max.IsAppOpenAdReady(AppOpenAdUnitId)) {
    engine::Log::Debug("Show app open ads");
    max.ShowAppOpenAd(AppOpenAdUnitId);
    LogShowRequest(AdType::app_open);
    return true;
  }
  Analytics().LogAdsConditionFail(kMediation, appOpenPosition, "app_open", false, Phase());
  if (!AppOpenAdUnitId.empty()) LoadOpenAds();
  return false;
}

// ---- banners -----------------------------------------------------------------------------------------------

void MaxInstances::InitBanner(BannerShowMode mode) {
  // Banners are created once per adapter. A second call would register the handlers again and
  // create the same units twice.
  if (loadBannerCalled) return;
  loadBannerCalled = true;
  auto& events = MaxSdk::Get().Banner;
  Subscribe(unsubscribe_, events.OnAdLoadedEvent, [this](const std::string& unit, const MaxAdInfo& info) {
    engine::Log::Debug("MaxSdk_OnBannerAdLoadedEvent");
    isBannerLoaded = true;
    retryBannerAttemp = 0;
    // The request is logged from the loaded event, where the network name is known. A load that
    // fails therefore logs no banner request.
    LogRequest(AdType::banner, info.NetworkName, unit);
    LogLoaded(AdType::banner, info.NetworkName, unit, info.Placement);
  });
  Subscribe(unsubscribe_, events.OnAdLoadFailedEvent, [this](const std::string& unit, const MaxErrorInfo&) {
    engine::Log::Debug("MaxSdk_OnBannerAdFailedEvent");
    isBannerLoaded = false;
    Listener().OnBannerLoadFail("maxapplovin");
    // One counter serves the banners of both maps, so several units failing in a row lengthen the
    // wait for each other: the first waits 2 seconds, the next 4.
    ++retryBannerAttemp;
    CallLater(AdViewRetryDelay(retryBannerAttemp), [this, unit] {
      // Reload first, then let the listener bring back the banner state it wants visible.
      ReloadBanner(unit);
      Listener().ReShowBannerCurrent();
    });
  });
  Subscribe(unsubscribe_, events.OnAdRevenuePaidEvent, [this](const std::string& unit, const MaxAdInfo& info) {
    engine::Log::Debug("MaxSdk_OnBannerAdRevenuePaidEvent");
    LogImpression(AdType::banner, info.NetworkName, unit, info.Placement, info.Revenue, Country(), "USD");
    LogShowRequest(AdType::banner);
  });
  engine::Log::Debug("InitBanner " + ToString(mode));
  // Creation is deferred to the Amazon callback, so position and unit are captured by copy; the
  // loop variables below are gone by then.
  auto create = [this](MaxAdViewPosition position, const std::string& unit) {
    AmazonInstance::LoadBannerAmazon(
        Guard(std::function<void()>([unit, position] { MaxSdk::Get().CreateBanner(unit, position); })), unit);
  };
  for (const auto& [position, unit] : topBannerDict) create(position, unit);
  for (const auto& [position, unit] : botBannerDict) create(position, unit);
}

// Stops auto-refresh, loads by hand, then resumes it, so the manual load does not overlap a
// scheduled refresh. The order matters.
void MaxInstances::ReloadBanner(const std::string& unit) {
  MaxSdk& max = MaxSdk::Get();
  max.StopBannerAutoRefresh(unit);
  engine::Log::Debug(" Load banner " + unit);
  max.LoadBanner(unit);
  max.StartBannerAutoRefresh(unit);
}

// Hiding keeps the banner alive in MAX, so showing it again needs no new creation. DestroyBanner
// is the call that gives it up.
void MaxInstances::ShowBannerUnit(bool visible, const std::string& unit) {
  engine::Log::Debug(engine::Format("ShowBanner {0}, ID: {1}", visible, unit));
  if (visible) MaxSdk::Get().ShowBanner(unit);
  else MaxSdk::Get().HideBanner(unit);
}

void MaxInstances::ShowBannerBot(bool visible) {
  engine::Log::Debug(engine::Format("show banner bot {0}", visible));
  for (const auto& [position, unit] : botBannerDict) ShowBannerUnit(visible, unit);
}

void MaxInstances::ShowBannerTop(bool visible) {
  engine::Log::Debug(engine::Format("show banner top {0}", visible));
  for (const auto& [position, unit] : topBannerDict) ShowBannerUnit(visible, unit);
}

// A valid slot with no configured unit is ignored; a value outside the enum throws from
// BannerPositionOf.
void MaxInstances::ShowBannerSingle(bool show, QuorbelBannerPosition pos) {
  bool top = false;
  MaxAdViewPosition position = BannerPositionOf(pos, top);
  auto& map = top ? topBannerDict : botBannerDict;
  auto it = map.find(position);
  if (it != map.end()) ShowBannerUnit(show, it->second);
}

// The maps and loadBannerCalled are left as they are, so a later InitBanner returns at once and
// does not create the banners again.
void MaxInstances::DestroyBanner() {
  for (const auto& [position, unit] : topBannerDict) MaxSdk::Get().DestroyBanner(unit);
  for (const auto& [position, unit] : botBannerDict) MaxSdk::Get().DestroyBanner(unit);
}

// ---- MRECs -------------------------------------------------------------------------------------------------

void MaxInstances::StartMrecs() {
  // Handles the main and the extra MRECs with one set of handlers, so call it once per adapter.
  auto& events = MaxSdk::Get().MRec;
  Subscribe(unsubscribe_, events.OnAdLoadedEvent, [this](const std::string& unit, const MaxAdInfo& info) {
    retryMrecAttempt = 0;
    LogRequest(AdType::mrec, info.NetworkName, unit);
    LogLoaded(AdType::mrec, info.NetworkName, unit, info.Placement);
  });
  Subscribe(unsubscribe_, events.OnAdLoadFailedEvent, [this](const std::string& unit, const MaxErrorInfo&) {
    ++retryMrecAttempt;
    engine::Log::Debug(" Load mrec failed");
    CallLater(AdViewRetryDelay(retryMrecAttempt), [this, unit] {
      ReloadMrec(unit);
      // The extra MRECs are reloaded too, but the listener tracks the main one alone, so just that
      // unit triggers a re-show.
      if (unit == MrecUnitID) Listener().ReShowMrecCurrent();
    });
  });
  Subscribe(unsubscribe_, events.OnAdClickedEvent, [](const std::string&, const MaxAdInfo&) {});
  Subscribe(unsubscribe_, events.OnAdRevenuePaidEvent, [this](const std::string& unit, const MaxAdInfo& info) {
    LogImpression(AdType::mrec, info.NetworkName, unit, info.Placement, info.Revenue, Country(), "USD");
    LogShowRequest(AdType::mrec);
  });

  // The lambda reads the id and default position when the callback runs, not when it is made.
  AmazonInstance::LoadMrecAmazon(Guard(std::function<void()>([this] { CreateMrec(MrecUnitID, defaultMrecPos); })),
                                 MrecUnitID);

  if (MAXMrecExtraIDs.empty()) {
    engine::Log::Warning("No mrec extraID in maxapplovin");
    return;
  }
  MaxSdk& max = MaxSdk::Get();
  float d = max.GetScreenDensity();
  float w = vendors::SimDevice::SafeAreaWidthDp();
  float h = vendors::SimDevice::SafeAreaHeightDp();
  // An MREC is 300 x 250 dp, so subtracting half its width centres it: a safe area 400 dp wide
  // gives x = 50.
  float x = w / 2 - 150;
  float y0 = h / 2;
  // Decides whether the extras may be stacked or a single one must do. The required height in dp
  // is lower on tablets (600) than on phones (700).
  bool roomForAll = max.IsTablet() ? h >= 600 : h >= 700;
  if (roomForAll) {
    // The first starts at mid-height and each further one sits 250 dp, one MREC height, above the
    // last. With h = 800 the first has its top at 400 and the second at 150, so the pair covers
    // 150 to 650.
    for (size_t k = 0; k < MAXMrecExtraIDs.size(); ++k) {
      engine::Log::Debug(engine::Format("CreateMrec xtra {0}-{1}, {2}", x, y0, d));
      max.CreateMRec(MAXMrecExtraIDs[k], x, y0 - 250.f * static_cast<float>(k));
    }
  } else {
    // Too little height for a stack, so just the first extra is created, centred vertically: on a
    // phone with h = 640, y is 320 - 125 = 195 and the ad reaches 445.
    engine::Log::Debug(engine::Format("CreateMrec xtra {0}-{1}, {2}", x, y0, d));
    max.CreateMRec(MAXMrecExtraIDs[0], x, y0 - 125.f);
  }
}

// Creates the main MREC and records where it is, both here and with the listener. An empty id
// changes nothing. ShowMrecSingle depends on currentMrecPos matching the last creation.
void MaxInstances::CreateMrec(const std::string& ID, QuorbelMRECPosition pos) {
  if (ID.empty()) {
    engine::Log::Error("MrecID null in maxapplovin");
    return;
  }
  engine::Log::Debug(engine::Format("CreateMrec {0} at {1}", ID, ToString(pos)));
  MaxSdk::Get().CreateMRec(ID, MrecPositionOf(pos));
  currentMrecPos = pos;
  Listener().SetCurrentMrec(pos, MediationType::MaxApplovin);
}

// Same stop, load and restart sequence as ReloadBanner, for a main or an extra MREC.
void MaxInstances::ReloadMrec(const std::string& unit) {
  MaxSdk& max = MaxSdk::Get();
  max.StopMRecAutoRefresh(unit);
  engine::Log::Debug(" Load mrec " + unit);
  max.LoadMRec(unit);
  max.StartMRecAutoRefresh(unit);
}

void MaxInstances::ShowMrec(bool show) {
  engine::Log::Debug(engine::Format("ShowMainMrec {0}", show));
  if (show) MaxSdk::Get().ShowMRec(MrecUnitID);
  else MaxSdk::Get().HideMRec(MrecUnitID);
}

void MaxInstances::ShowExtraMrec(bool show) {
  for (const auto& unit : MAXMrecExtraIDs) {
    if (show) MaxSdk::Get().ShowMRec(unit);
    else MaxSdk::Get().HideMRec(unit);
  }
}

// The main MREC is moved by destroying and recreating it at the new position. A hide counts only
// for the position in use: after a move from Bot to Center, a late hide for Bot leaves the ad at
// Center visible.
void MaxInstances::ShowMrecSingle(bool show, QuorbelMRECPosition pos) {
  if (show) {
    if (pos != currentMrecPos) {
      MaxSdk::Get().DestroyMRec(MrecUnitID);
      CreateMrec(MrecUnitID, pos);
    }
    ShowMrec(true);
  } else if (pos == currentMrecPos) {
    ShowMrec(false);
  }
}

// ---- identity ----------------------------------------------------------------------------------------------

bool MaxInstances::ValidateNetwork(const std::string& sourceCode) {
  bool same = SameSource(sourceCode, "maxapplovin");
  engine::Log::Debug(engine::Format(" ValidateNetwork {0} {1}", sourceCode, same));
  return same;
}

float MaxInstances::BannerHeightDp() const { return vendors::MaxSdk::Get().IsTablet() ? 90.0f : 50.0f; }

}  // namespace sdk
