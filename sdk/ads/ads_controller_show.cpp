// Full-screen ads: the capping gate, the network choice, the plain show
// operations, the close handling and app-open requests.

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "engine/platform/clock.h"
#include "engine/platform/network.h"
#include "sdk/ads/ads_analytics.h"
#include "sdk/ads/ads_config_manager.h"
#include "sdk/ads/ads_controller.h"
#include "sdk/ads/quorbel_ad_cover.h"
#include "sdk/ads/remote_int.h"
#include "sdk/services/shared/string_constants.h"
#include "sdk/services/stored_state/sdk_logs_prefs.h"
#include "sdk/services/stored_state/sdk_player_prefs.h"
#include "sdk/services/utilities/random_magic_bag.h"

namespace sdk {
namespace {

// Chooses between the two gates: modes 0 to 2 are judged by AdsConfigManager, while a value
// outside them, such as 3 or -1, falls back to the timings in networkConfig.
bool UsesConfigManager(GettingConfigMethod mode) {
  int value = static_cast<int>(mode);
  return value >= 0 && value <= 2;
}

// A null adapter gives an empty name, so the show methods can log a request before they test the
// pointer.
std::string SourceOf(const BaseAds* adapter) { return adapter ? adapter->SOURCE : std::string(); }

}  // namespace

// ---- capping gate -----------------------------------------------------------------------------------------------

bool AdsController::CanShowInterstitial() {
  if (adsNetworksList.empty()) return false;
  if (UsesConfigManager(loadConfigMode)) return AdsConfigManager::Instance().CheckShowAds(AdType::interstitial);
  return FallbackInterstitialGate();
}

// Outside the config manager modes a rewarded video has no spacing rule: one network in the list
// is enough to pass.
bool AdsController::CanShowReward() {
  if (adsNetworksList.empty()) return false;
  if (UsesConfigManager(loadConfigMode)) return AdsConfigManager::Instance().CheckShowAds(AdType::rewarded_video);
  return true;
}

// Passes in two stages: enough time since the first start, then enough time since the last
// full-screen ad. With record false the same verdict is worked out but no preference or flag is
// written, which lets GateWouldAllow ask without using anything up.
bool AdsController::FallbackInterstitialGate(bool record) {
  engine::DateTime now = engine::Clock::Now();
  const char* fromInstall = StringConstants::PREF_CAN_SHOW_INTER_FROM_FIST_OPEN;
  // Once a recording call has stored true here, the delay from the first start is not measured
  // again in later sessions.
  if (!SDKPlayerPrefs::GetBoolean(fromInstall, false)) {
    double seconds = engine::TotalSeconds(now - SDKLogsPrefs::firstOpenTime());
    // A negative span means the clock now reads earlier than the stored first start. It counts as
    // just past the delay: with 60 configured, seconds becomes 61 and the stage passes instead of
    // blocking until the clock catches up.
    if (seconds < 0) seconds = static_cast<double>(networkConfig.delayToFirstInter) + 1;
    bool passed = seconds > static_cast<double>(networkConfig.delayToFirstInter);
    if (record) SDKPlayerPrefs::SetBoolean(fromInstall, passed);
    if (!passed) return false;
  }

  double interval = static_cast<double>(networkConfig.interInterval);
  const char* key = StringConstants::PREF_INTERSTITIAL_LAST_SHOWN;
  // After a rewarded video the check measures from the rewarded stamp with its own delay, 20
  // seconds by default instead of 25. A recording call clears the flag whatever the verdict, so
  // the next check goes back to the interstitial stamp and interval.
  if (lastAdsShowingWasRewarded) {
    if (record) lastAdsShowingWasRewarded = false;
    interval = static_cast<double>(networkConfig.interDelayAfterRewarded);
    key = StringConstants::PREF_REWARDED_LAST_SHOWN;
  }
  engine::DateTime dayAgo = now.AddDays(-1);
  // With no stamp stored, the default of one day ago gives 86400 seconds, which is past an
  // interval of 25, so a first ad is not held back.
  double seconds = engine::TotalSeconds(now - SDKPlayerPrefs::GetDateTime(key, dayAgo));
  // A stamp in the future would keep the gate shut until the clock reached it. It is moved to one
  // day ago and this check passes, for example with 26 seconds against an interval of 25.
  if (seconds < 0) {
    if (record) SDKPlayerPrefs::SetDateTime(key, dayAgo);
    seconds = interval + 1;
  }
  // The comparison is strict: exactly 25 seconds after the last ad, an interval of 25 still
  // refuses.
  return seconds > interval;
}

// Predicts whether a first show request would pass the gate, without making the request. The
// rewarded branch includes the reachability test because ShowRewardedVideo makes it as well.
bool AdsController::GateWouldAllow(bool interstitial, InterstitialPositionType position) {
  if (adsNetworksList.empty()) return false;
  if (!interstitial) return engine::Network::IsReachable() && CanShowReward();
  if (!UsesConfigManager(loadConfigMode)) return FallbackInterstitialGate(/*record=*/false);
  // Without an applied configuration the gate would start a load of its own; the request itself does that.
  if (!AdsConfigManager::isInitialized) return false;
  InterstitialPositionType current = currentInterPosition;
  currentInterPosition = position;  // the gate reads the position it is asked for from here
  bool allowed = AdsConfigManager::Instance().CheckShowAds(AdType::interstitial, /*canLog=*/false);
  // The previous position is put back, so asking about one position does not change what
  // currentInterPosition says about the last request.
  currentInterPosition = current;
  return allowed;
}

// Writes the time the gate in use will later measure from. Outside the config manager modes these
// are the two stamps read by FallbackInterstitialGate, and other ad types store nothing.
void AdsController::RecordWatchTime(AdType type) {
  if (UsesConfigManager(loadConfigMode)) {
    AdsConfigManager::Instance().SetLastTimeWatch(type);
    return;
  }
  if (type == AdType::interstitial)
    SDKPlayerPrefs::SetDateTime(StringConstants::PREF_INTERSTITIAL_LAST_SHOWN, engine::Clock::Now());
  if (type == AdType::rewarded_video)
    SDKPlayerPrefs::SetDateTime(StringConstants::PREF_REWARDED_LAST_SHOWN, engine::Clock::Now());
}

// ---- network choice ---------------------------------------------------------------------------------------------

bool AdsController::IsReady(int index, AdType format) const {
  // A missing adapter counts as not ready. Anything other than interstitial is asked as a rewarded
  // video, so callers must narrow the format to these two first, as both index methods do.
  BaseAds* adapter = AdapterAt(index);
  if (!adapter) return false;
  return format == AdType::interstitial ? adapter->CanShowIntersAd() : adapter->CanShowRewardsAd();
}

// Draws a network by weight and keeps it if it has an ad, otherwise takes the first ready one in
// list order. With weights {70, 30}, a draw of 1 that is not ready and a ready network 0, the
// result is 0. The choice is left in lastMediation, where NextMediationIndex starts from.
int AdsController::FirstMediationIndex(AdType format) {
  if (!IsDefined(format)) throw std::out_of_range("format");
  RandomMagicBag bag(mediationWeights);
  // The total-weight test in the redraw loop matters when every weight is 0: without it, no draw
  // could satisfy the loop and it would not end.
  int drawn = bag.Take();
  // The bag may land on a weight-0 entry for a draw exactly on its boundary.
  while (bag.TotalWeight() > 0 && mediationWeights[static_cast<size_t>(drawn)] <= 0) drawn = bag.Take();
  engine::Log::Debug(engine::Format("First RandomMagicBag {0}", drawn));
  lastMediation = drawn;
  bool found = false;
  if (format == AdType::interstitial || format == AdType::rewarded_video) {
    found = IsReady(drawn, format);
    // This scan ignores the weights, so a network with weight 0 can still serve when the drawn one
    // has nothing ready.
    for (int i = 0; !found && i < static_cast<int>(adsNetworksList.size()); ++i) {
      if (IsReady(i, format)) {
        lastMediation = i;
        found = true;
      }
    }
  }
  engine::Log::Debug(engine::Format("First med {0} canshow {1}", SourceOf(AdapterAt(lastMediation)), found));
  // With nothing ready this is still the drawn index, so the caller must rely on the result of the
  // adapter's show call.
  return lastMediation;
}

// Picks the network for a second ad, preferring a ready one that differs from lastMediation and
// has a weight above 0. If both networks are ready with weights {70, 30} and the last was 0, it
// returns 1; if only 0 is ready, it returns 0 again.
int AdsController::NextMediationIndex(AdType format) {
  if (!IsDefined(format)) throw std::out_of_range("format");
  if (format != AdType::interstitial && format != AdType::rewarded_video) {
    lastMediation = 0;
    return 0;
  }
  std::vector<int> remembered;
  for (int i = 0; i < static_cast<int>(adsNetworksList.size()); ++i) {
    if (!IsReady(i, format)) continue;
    if (i != lastMediation && mediationWeights[static_cast<size_t>(i)] > 0) {
      lastMediation = i;
      return i;
    }
    // Ready networks that were just used or have weight 0 are kept as a reserve, and the lowest
    // index among them wins if the loop finds nothing better.
    remembered.push_back(i);
  }
  lastMediation = remembered.empty() ? 0 : remembered.front();
  return lastMediation;
}

bool AdsController::IsIntersAvailable() {
  // Asks the started adapters of this format directly. Capping is not consulted, so true does not
  // mean that ShowInterstitial would pass its gate.
  for (MediationType type : NetworksOf(AdType::interstitial))
    if (BaseAds* adapter = StartedAdapter(type); adapter && adapter->CanShowIntersAd()) return true;
  return false;
}

bool AdsController::IsRewardedVideoAvailable() {
  for (MediationType type : NetworksOf(AdType::rewarded_video))
    if (BaseAds* adapter = StartedAdapter(type); adapter && adapter->CanShowRewardsAd()) return true;
  return false;
}

// ---- plain show operations --------------------------------------------------------------------------------------

void AdsController::ShowInterstitial(BoolAction interstitialClosedAction, InterstitialPositionType positionType,
                                     bool isSequence, bool haveSequence) {
  // The one action is copied into both roles, so the caller hears of a failure and of a close
  // through the same function.
  ShowInterstitial(interstitialClosedAction, interstitialClosedAction, positionType, isSequence, haveSequence);
}

void AdsController::ShowInterstitial(BoolAction interstitialShowFailedAction, BoolAction interstitialClosedAction,
                                     InterstitialPositionType interspositionType, bool isSecond, bool haveSequence) {
  std::string position = ToString(interspositionType);
  std::string phase = GetAdReplacePhase();
  engine::Log::Debug(
      engine::Format("Show Inter at {0} adsList: {1}phase: {2}", position, adsNetworksList.size(), phase));
  currentInterPosition = interspositionType;
  // The rewarded actions are dropped before the new ones are stored, so an earlier request's
  // callbacks cannot be run for this ad.
  onRewardedClosed = nullptr;
  onRewaredShowFailed = nullptr;
  onInterstitialClosed = std::move(interstitialClosedAction);
  onInterstitialShowFailed = std::move(interstitialShowFailedAction);

  int index = 0;
  // A second ad skips the gate and moves on from the network left in lastMediation, so the first
  // request must have run before it.
  if (isSecond) {
    index = NextMediationIndex(AdType::interstitial);
  } else if (CanShowInterstitial()) {
    // The cover goes up after the gate has passed, so a refused request does not leave it on
    // screen.
    if (haveSequence) {
      if (QuorbelAdCover* cover = AdCover()) cover->TurnOnCover(false);
    }
    index = FirstMediationIndex(AdType::interstitial);
  } else {
    OnInterstitialFail("AdsController Not met dashbroad config requirement " + position, false);
    return;
  }

  BaseAds* adapter = AdapterAt(index);
  // The request is logged before the adapter is tested. A null adapter therefore yields a request
  // and a condition failure, both with an empty source.
  AdsAnalytics::Current().LogAdsShowRequest(SourceOf(adapter), position, "interstitial", phase);
  isShowing = adapter && adapter->ShowInterstitial();
  if (isShowing) return;
  AdsAnalytics::Current().LogAdsConditionFail(SourceOf(adapter), position, "interstitial", false, phase);
  // A failed first attempt passes moveNext as true and a failed second one as false, which keeps
  // the second from asking for yet another network.
  OnInterstitialFail("AdsController mediation error " + position, !isSecond);
}

void AdsController::ShowRewardedVideo(BoolAction rewardedShowFailedAction, BoolAction rewardedClosedAction,
                                      RewardedPositionType rewardedPositionType, bool isSecond, bool haveSequence) {
  std::string position = ToString(rewardedPositionType);
  std::string phase = GetAdReplacePhase();
  engine::Log::Debug(
      engine::Format("Show reward at {0} adsList: {1}phase: {2}", position, adsNetworksList.size(), phase));
  currentRewardPosition = rewardedPositionType;
  onInterstitialClosed = nullptr;
  onInterstitialShowFailed = nullptr;
  onRewaredShowFailed = std::move(rewardedShowFailedAction);
  onRewardedClosed = std::move(rewardedClosedAction);
  justShowAReward = true;

  // Reachability is tested before the branch on isSecond, so a second rewarded video also needs a
  // connection although it skips CanShowReward.
  if (!engine::Network::IsReachable()) {
    engine::Log::Error("Check internet connection!");
    OnRewardedAdsFail("AdsController_Check internet connection!", false);
    return;
  }
  int index = 0;
  if (isSecond) {
    index = NextMediationIndex(AdType::rewarded_video);
  } else {
    if (!CanShowReward()) {
      OnRewardedAdsFail("AdsController_Cant show reward!", false);
      return;
    }
    if (haveSequence) {
      if (QuorbelAdCover* cover = AdCover()) cover->TurnOnCover(false);
    }
    index = FirstMediationIndex(AdType::rewarded_video);
  }

  BaseAds* adapter = AdapterAt(index);
  AdsAnalytics::Current().LogAdsShowRequest(SourceOf(adapter), position, "rewarded_video", phase);
  isShowing = adapter && adapter->ShowRewardedVideo();
  if (isShowing) return;
  AdsAnalytics::Current().LogAdsConditionFail(SourceOf(adapter), position, "rewarded_video", false, phase);
  // Unlike the interstitial path, moveNext is false here for first attempts too.
  OnRewardedAdsFail("AdsController mediation error " + position, false);
}

void AdsController::ShowAdCover(bool autoOff) {
  if (QuorbelAdCover* cover = AdCover()) cover->TurnOnCover(autoOff);
}

// ---- close handling ---------------------------------------------------------------------------------------------

void AdsController::CloseHandling() { Run(SetupAfterAdsLater()); }

engine::Task<> AdsController::SetupAfterAdsLater() {
  // isShowing keeps its value during this half second, so a blocking app-open request made right
  // after a close is still turned away.
  co_await engine::WaitForSeconds(0.5);
  SetupAfterAds();
}

void AdsController::SetupAfterAds() {
  engine::Log::Debug(engine::Format("SetupAfterAds showing {0}", isShowing));
  // The flags are cleared before OnAdShowEnd is raised, so a handler that reads them sees the ad
  // as finished.
  isShowing = false;
  hasSequenceAd = false;
  OnAdShowEnd.Invoke();
  // While a template ad is showing, the cover is left alone.
  if (!isAdTemplateShowing) TriggerSequenceAdStopEvent();
}

void AdsController::TriggerSequenceAdStopEvent() {
  // Stopping the pending routine first leaves at most one cover removal waiting, and an earlier
  // timer cannot cut a later cover short. Offline, the cover is taken down at once instead of
  // after 0.7 seconds.
  engine::Routines::Stop(adStopCo);
  if (engine::Network::IsReachable()) {
    adStopCo = engine::Routines::Start(this, TurnCoverOffLater());
    return;
  }
  if (QuorbelAdCover* cover = AdCover()) cover->ForceTurnOff();
  adStopCo = {};
}

engine::Task<> AdsController::TurnCoverOffLater() {
  co_await engine::WaitForSeconds(0.7);
  if (QuorbelAdCover* cover = AdCover()) cover->ForceTurnOff();
  // The routine clears its own handle, so adStopCo does not go on naming a finished run.
  adStopCo = {};
}

// ---- app-open ads -----------------------------------------------------------------------------------------------

// The remote switch counts networks from 1; 0 or less means none (key -1).
int AdsController::AppOpenNetworkKey() const {
  // An absent switch reads as 1 and gives key 0; 2 gives key 1.
  int value = RemoteInt(StringConstants::RC_AOA_MEDIATION, 1);
  return value <= 0 ? -1 : value - 1;
}

// When the adapter shows the ad, the call ends there and the close is reported later through the
// listener. When the adapter declines, the close action and CloseHandling run from here.
void AdsController::ShowAppOpenAd(bool isBlock) {
  engine::Log::Debug(
      engine::Format("show open ads from adscontroller: other isShowing {0}, isBlock {1}", isShowing, isBlock));
  bool shown = false;
  // isBlock decides whether an ad already on screen stops this one; with false, only a missing
  // connection does.
  if (!engine::Network::IsReachable() || (isShowing && isBlock)) {
    engine::Log::Debug(engine::Format("AOA not show: {0} {1} {2}", isBlock, isShowing, isInterShowing));
  } else {
    if (adsNetworksList.empty()) return;
    int key = AppOpenNetworkKey();
    const std::vector<MediationType>& networks = NetworksOf(AdType::app_open);
    auto type = static_cast<MediationType>(key);
    // The remote number is cast unchecked, so this search is what rejects a network that is not
    // set up for app-open ads.
    if (std::find(networks.begin(), networks.end(), type) == networks.end()) return;
    BaseAds* adapter = StartedAdapter(type);
    if (!adapter) return;
    engine::Log::Debug(engine::Format("ShowAppOpenAd {0}", ToString(type)));
    shown = adapter->ShowOpenAdIfAvailable();
    if (shown) return;
    engine::Log::Debug("AOA cant show");
  }
  isInterShowing = false;
  // Calling a copy lets the action replace or clear onOpenAdsClosed while it is still running.
  std::function<void()> closed = onOpenAdsClosed;
  if (closed) closed();
  CloseHandling();
}

bool AdsController::IsOpenAdHasLoaded() {
  // Adding 1 undoes the key's offset, so a switched-off value comes back as 0 and is refused
  // before the cast.
  int value = AppOpenNetworkKey() + 1;
  if (value <= 0 || !IsInitialized()) return false;
  auto type = static_cast<MediationType>(value - 1);
  const std::vector<MediationType>& networks = NetworksOf(AdType::app_open);
  if (std::find(networks.begin(), networks.end(), type) == networks.end()) return false;
  BaseAds* adapter = StartedAdapter(type);
  return adapter && adapter->IsOpenAdsHasLoaded();
}

// Goes straight to the adapter, without the reachability and isShowing tests or the close handling
// of ShowAppOpenAd; the caller acts on the result.
bool AdsController::ShowOpenAdOfConfiguredNetwork() {
  auto type = static_cast<MediationType>(AppOpenNetworkKey());
  const std::vector<MediationType>& networks = NetworksOf(AdType::app_open);
  if (std::find(networks.begin(), networks.end(), type) == networks.end()) return false;
  BaseAds* adapter = StartedAdapter(type);
  return adapter && adapter->ShowOpenAdIfAvailable();
}

// ---- diagnostics ------------------------------------------------------------------------------------------------

void AdsController::TestRandomMediation() {
  // These replace the weights that the show operations draw from, and they stay in place after the
  // run.
  mediationWeights = {70, 30};
  Run(TestRandomMediationRun());
}

// Each round draws a first network and then the one that would follow it, so the second tally
// depends on the first through lastMediation. Index 0 is counted as max and other indexes as
// admob. The tallies match the weights only while both networks are ready, because a network
// without an ad is passed over.
engine::Task<> AdsController::TestRandomMediationRun() {
  int firstMax = 0, firstAdmob = 0, nextMax = 0, nextAdmob = 0;
  for (int i = 0; i < 100; ++i) {
    int first = FirstMediationIndex(AdType::interstitial);
    (first == 0 ? firstMax : firstAdmob) += 1;
    engine::Log::Debug(engine::Format("TestRandomMediation1 at {0}, last {1}: max {2}, admob {3}", i, lastMediation,
                                      firstMax, firstAdmob));
    int next = NextMediationIndex(AdType::interstitial);
    (next == 0 ? nextMax : nextAdmob) += 1;
    engine::Log::Debug(engine::Format("TestRandomMediation2 at {0}, last {1}: max {2}, admob {3}", i, lastMediation,
                                      nextMax, nextAdmob));
    co_await engine::WaitForSecondsRealtime(0.01);
  }
}

}  // namespace sdk
