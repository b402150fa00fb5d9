// The game's two request operations: the remote replace draw, the replace
// flow with its ad break, and the sequence handlers A to H that show a
// second ad behind the first.

#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "engine/core/time.h"
#include "sdk/ads/ads_controller.h"
#include "sdk/ads/ads_replace_config.h"
#include "sdk/ads/ads_setting.h"
#include "sdk/ads/quorbel_ad_cover.h"
#include "sdk/ads/remote_int.h"
#include "sdk/services/remote_config/remote_config_manager.h"
#include "sdk/services/shared/string_constants.h"

namespace sdk {
namespace {

// Callers may pass an empty callback, and calling an empty std::function throws, so callbacks are
// run through this check.
void Call(const AdsController::BoolAction& action, bool value) {
  if (action) action(value);
}

template <class E>
bool Contains(const std::vector<E>& list, E value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// The remote draw for the position decides: 1 runs the replace flow, 0 and 2 return without an ad
// and without calling onAdClose, and any other value shows a plain interstitial. onAdClose is
// passed for both failure and closing, so either outcome reaches the caller.
void AdsController::ShowInters2(BoolAction onAdClose, const std::string& position) {
  AdShowResult result = AdsReplaceConfig::Instance().CheckAdReplaceShow(position);
  switch (result.firstResult) {
    case 2: engine::Log::Debug("remote config reward: wrong method "); return;
    case 1:
      engine::Log::Debug("remote config inter: can show ");
      ShowAdsReplace(result.secondResult != 0, result, onAdClose, onAdClose, position);
      return;
    case 0: engine::Log::Debug("remote config noads "); return;
    default: ShowInterstitial(onAdClose, onAdClose, InterstitialPositionFromName(position), false, false);
  }
}

// Mirror of ShowInters2 with the numbers swapped: here 2 runs the replace flow, while 0 and 1
// return with neither callback called.
void AdsController::ShowReward2(BoolAction onAdFail, BoolAction onAdSuccess, const std::string& position) {
  AdShowResult result = AdsReplaceConfig::Instance().CheckAdReplaceShow(position);
  switch (result.firstResult) {
    case 2:
      engine::Log::Debug("remote config reward: can show ");
      ShowAdsReplace(result.secondResult != 0, result, onAdFail, onAdSuccess, position);
      return;
    case 1: engine::Log::Debug("remote config inter: wrong method "); return;
    case 0: engine::Log::Debug("remote config noads here"); return;
    default: ShowRewardedVideo(onAdFail, onAdSuccess, RewardedPositionFromName(position), false, false);
  }
}

// The task takes the position by value because it outlives this call; a reference to the caller's
// string could dangle after the first wait.
void AdsController::ShowAdsReplace(bool showSequence, AdShowResult result, BoolAction onAdFail, BoolAction onAdSuccess,
                                   const std::string& position) {
  Run(ShowAdsReplaceTask(showSequence, result, std::move(onAdFail), std::move(onAdSuccess), position));
}

engine::Task<> AdsController::ShowAdsReplaceTask(bool showSequence, AdShowResult result, BoolAction onAdFail,
                                                 BoolAction onAdSuccess, std::string position) {
  engine::Log::Debug(engine::Format("ShowAdsReplace seq {0}, at {1}, result {2}-{3}", showSequence, position,
                                    result.firstResult, result.secondResult));
  double secondsSinceStart = engine::Time::RealtimeSinceStartup();
  double replaceAfter = RemoteConfigManager::GetDouble(StringConstants::RC_AD_REPLACE_TIME, 0);
  // The same name is looked up in both position enums, since a sequence can mix the two formats.
  // An enum without that name gives None.
  auto posI = ParseEnum<InterstitialPositionType>(position).value_or(InterstitialPositionType::None);
  auto posR = ParseEnum<RewardedPositionType>(position).value_or(RewardedPositionType::None);

  // A second ad needs both a drawn second result and enough time since start-up. With a remote
  // value of 60, a request at 45 s shows only the first ad, and one at 61 s starts the sequence.
  if (replaceAfter < secondsSinceStart && showSequence) {
    // Taken before the ad break, so the elapsed time that handler A checks includes the count-down
    // and the first ad.
    timeStartInterSeq = static_cast<float>(engine::Time::RealtimeSinceStartup());
    if (result.firstResult == 1) {
      co_await AdBreak(true, posI, posR);
      if (result.secondResult >= 1 && result.secondResult <= 4) {
        // Second results 1 to 4 map to A to D after an interstitial, and to E to H after a
        // rewarded video. A draw of 1-3 gives 'A' + 2 = 'C', and 2-3 gives 'G'.
        char handler = static_cast<char>('A' + result.secondResult - 1);
        ShowInterstitial(SequenceHandler(handler, onAdFail, onAdSuccess, posI, posR), posI, false, true);
      }
    } else if (result.firstResult == 2) {
      co_await AdBreak(false, posI, posR);
      if (result.secondResult >= 1 && result.secondResult <= 4) {
        char handler = static_cast<char>('E' + result.secondResult - 1);
        // Whatever value the failed video reports, the caller's fail callback receives true.
        ShowRewardedVideo([onAdFail](bool) { Call(onAdFail, true); },
                          SequenceHandler(handler, onAdFail, onAdSuccess, posI, posR), posR, false, true);
      }
    }
    co_return;
  }

  // Clears what an earlier sequence may have left, so that GetAdReplacePhase reports this single
  // ad as "L1".
  hasSequenceAd = false;
  if (result.firstResult == 1) {
    co_await AdBreak(true, posI, posR);
    ShowInterstitial(onAdFail, posI, false, false);
  } else if (result.firstResult == 2) {
    co_await AdBreak(false, posI, posR);
    ShowRewardedVideo(onAdFail, onAdSuccess, posR, false, false);
  }
}

// Runs the count-down before an in-game ad and finishes at once when the position is not in an
// in-game list, no ad is ready or the gate would refuse. The caller then goes on to its show call
// in either case.
engine::Task<> AdsController::AdBreak(bool interstitial, InterstitialPositionType posI, RewardedPositionType posR) {
  AdsSetting& setting = adsSetting ? *adsSetting : AdsSetting::Instance();
  bool inGame = Contains(setting.ingameInterPosList, posI) || Contains(setting.ingameRewardPosList, posR);
  bool ready = interstitial ? IsIntersAvailable() : IsRewardedVideoAvailable();
  if (!inGame || !ready) co_return;
  // A count-down promises an ad: none when the capping gate would refuse it once the count-down ends.
  if (!GateWouldAllow(interstitial, posI)) co_return;
  if (QuorbelAdCover* cover = AdCover()) cover->TurnOnCountDown();
  int breakSeconds = RemoteInt(StringConstants::RC_ADBREAK_INGAME, 5);
  // Waits in real time, so the count-down also ends while game time is paused. The wait happens
  // even when no cover was found.
  co_await engine::WaitForSecondsRealtime(breakSeconds);
}

// Builds the callback for the first ad. It holds copies of all it needs because it runs after the
// requesting task has ended. If the first ad did not succeed, the second is dropped and onAdFail
// is told; otherwise the handler starts as its own task.
AdsController::BoolAction AdsController::SequenceHandler(char handler, BoolAction onAdFail, BoolAction onAdSuccess,
                                                         InterstitialPositionType posI, RewardedPositionType posR) {
  return [this, handler, onAdFail, onAdSuccess, posI, posR](bool firstAdSucceeded) {
    if (!firstAdSucceeded) {
      Call(onAdFail, true);
      return;
    }
    Run(RunSequenceHandler(handler, onAdFail, onAdSuccess, posI, posR));
  };
}

// Shows the second ad of a sequence. Each case sets hasSequenceAd before requesting its ad, so
// that GetAdReplacePhase answers "L2" for it.
engine::Task<> AdsController::RunSequenceHandler(char handler, BoolAction onAdFail, BoolAction onAdSuccess,
                                                 InterstitialPositionType posI, RewardedPositionType posR) {
  switch (handler) {
    case 'A': {  // interstitial, then interstitial
      hasSequenceAd = true;
      // With a sequence begun at 100 s and a limit of 30, reaching this point at 135 s gives 35
      // and counts as over time. This is measured before the half-second wait, while readiness is
      // checked after it.
      double sinceSequence = engine::Time::RealtimeSinceStartup() - timeStartInterSeq;
      bool overTime = sinceSequence > AdsReplaceConfig::Instance().GetInterSecond();
      engine::Log::Debug(engine::Format("ShowAdsReplace phase 2 check overTime: {0}", overTime));
      co_await engine::WaitForSeconds(0.5);
      if (overTime || !IsReady(lastMediation, AdType::interstitial)) {
        // The app-open ad stands in when time has run out or the network at lastMediation has no
        // interstitial ready. If that cannot show either, onAdFail is called so the caller still
        // gets an answer.
        if (!ShowOpenAdOfConfiguredNetwork()) Call(onAdFail, true);
      } else {
        ShowInterstitial(onAdFail, posI, true, false);
      }
      break;
    }
    case 'B':  // interstitial, then rewarded video
      hasSequenceAd = true;
      engine::Log::Debug("ShowAdsReplace phase 2");
      co_await engine::WaitForSeconds(0.2);
      ShowRewardedVideo(onAdFail, onAdSuccess, posR, true, false);
      break;
    case 'C':  // interstitial, then app-open ad
      hasSequenceAd = true;
      engine::Log::Debug("ShowAdsReplace phase 2");
      ShowAppOpenAd(false);
      break;
    case 'D':  // interstitial, then template ad
      hasSequenceAd = true;
      engine::Log::Debug("ShowAdsReplace phase 2");
      // Passing true schedules EndTemplateLater, which later clears both hasSequenceAd and
      // isAdTemplateShowing.
      ShowAdsTemplate(true);
      isAdTemplateShowing = true;
      break;
    case 'E':  // rewarded video, then interstitial: the caller learns the interstitial's outcome
      co_await engine::WaitForSeconds(0.2);
      hasSequenceAd = true;
      ShowInterstitial(onAdSuccess, posI, true, false);
      break;
    case 'F':  // rewarded video, then rewarded video
      co_await engine::WaitForSeconds(0.2);
      hasSequenceAd = true;
      // The first video has already succeeded, so both outcomes of the second go to onAdSuccess
      // and the caller's fail callback is not used.
      ShowRewardedVideo(onAdSuccess, onAdSuccess, posR, true, false);
      break;
    case 'G':  // rewarded video, then app-open ad
      hasSequenceAd = true;
      ShowAppOpenAd(false);
      // The video was watched with reward: the caller books it now, whatever the second ad does.
      Call(onAdSuccess, true);
      break;
    case 'H':  // rewarded video, then template ad
      hasSequenceAd = true;
      ShowAdsTemplate(true);
      isAdTemplateShowing = true;
      // As in G, the reward is reported at once and does not wait for the template ad to end.
      Call(onAdSuccess, true);
      break;
  }
}

}  // namespace sdk
