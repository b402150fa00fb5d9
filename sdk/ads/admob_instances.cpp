/*
 * Drives Google's mobile ads SDK for interstitials, rewarded videos, app-open ads and a banner,
 * and passes the results to the ads listener and to analytics. InitAdsNetWork reads the unit ids,
 * goes through consent where it applies, initialises the SDK and then prepares the requested
 * formats. A full-screen ad runs in a circle: a load callback stores the ad and hooks its events,
 * a show method starts it, and its closed or failed event reports to the listener and loads the
 * next. The banner has no such circle; its view is rebuilt for each show and by a timed reload.
 */
#include "sdk/ads/admob_instances.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/text_format.h"
#include "engine/core/time.h"
#include "sdk/ads/ads_analytics.h"
#include "sdk/ads/ads_environment.h"
#include "sdk/services/startup/sdk_data_assets.h"
#include "sdk/vendors/applovin/max_sdk.h"
#include "sdk/vendors/googleads/user_messaging_platform.h"

namespace sdk {
namespace {

namespace gma = vendors::googleads;
namespace ump = vendors::ump;

constexpr const char* kMediation = "admob";

// Fetched at each use rather than kept, so a change of the current analytics object takes effect
// with the next event.
AdsAnalytics& Analytics() { return AdsAnalytics::Current(); }

std::string SourceName(const gma::ResponseInfo& info) { return info.LoadedAdapterResponseInfo.AdSourceName; }
std::string Placement(const gma::ResponseInfo& info) { return info.LoadedAdapterResponseInfo.AdSourceInstanceName; }

// Builds 32 random hex digits with dashes before digits 8, 12, 16 and 20, which gives the usual
// 8-4-4-4-12 groups. Digit 12 is fixed at 4, and digit 16 is folded into 8 to b: a draw of 13
// keeps its low two bits, 1, and becomes 9.
std::string NewGuid() {
  std::uniform_int_distribution<int> hex(0, 15);
  const char* digits = "0123456789abcdef";
  std::string guid;
  for (int i = 0; i < 32; ++i) {
    if (i == 8 || i == 12 || i == 16 || i == 20) guid += '-';
    int digit = hex(engine::Random::Engine());
    if (i == 12) digit = 4;                     // version 4
    if (i == 16) digit = 8 + (digit & 3);       // RFC 4122 variant
    guid += digits[digit];
  }
  return guid;
}

// Joins the pairs in key order for the log, for example "a=1, b=2"; an empty map gives an empty
// text.
std::string ExtrasText(const std::map<std::string, std::string>& extras) {
  std::string text;
  for (const auto& [key, value] : extras) text += (text.empty() ? "" : ", ") + key + "=" + value;
  return text;
}

}  // namespace

AdmobInstances::AdmobInstances() : BaseAds("admob", MediationType::Admob) {}

AdmobInstances::~AdmobInstances() {
  // The reload loop goes first, since it works on this instance and would create a new banner view
  // after its wait.
  engine::Routines::Stop(_bannerCO);
  if (interstitialAd) interstitialAd->Destroy();
  if (rewardedAd) rewardedAd->Destroy();
  if (_appOpenAd) _appOpenAd->Destroy();
  DestroyBannerView();
}

// ---- start -------------------------------------------------------------------------------------------------

void AdmobInstances::InitAdsNetWork(IAdsListener* listener, std::vector<AdType> formats) {
  BaseAds::InitAdsNetWork(listener, std::move(formats));
  engine::Log::Debug("Init mediation admob");

  const SDKDataAssets& data = SDKDataAssets::Instance();
  std::string remoteBanner = AdsEnvironment::RemoteString("quorbel_banner_collapse_id", "");
  // A remote banner id wins over the one in the data asset; an empty remote value means there is
  // no override.
  BannerAdUnitId = remoteBanner.empty() ? data.AdmobBannerId : remoteBanner;
  AdmobSdkKey = data.admobAppId;
  RewardedAdUnitId = data.AdmobRewardId;
  InterstitialAdUnitId = data.AdmobIntersId;
  NativeAdUnitID = data.AdmobNativeId;
  OpenAppAdUnitID = data.AdmobOpenAppId;
  RewardSecondUnitId = data.AdmobRewardSecondId;
  IntersSecondUnitId = data.AdmobIntersSecondId;
  defaultBannerPos = data.AdmobBannerPosition;

  if (defaultBannerPos.empty()) {
    engine::Log::Error("No banner position setup in list admob");
  } else {
    for (QuorbelBannerPosition pos : defaultBannerPos) {
      // The cast takes the number over unchanged, so both position enumerations must agree on
      // their values. ShowBannerSingle and ShowBannerAtPos rely on the same match. A position that
      // is in neither the top nor the bottom group lands in no map, and ShowBannerAtPos then
      // ignores it.
      auto position = static_cast<gma::AdPosition>(static_cast<int>(pos));
      switch (pos) {
        case QuorbelBannerPosition::Top:
        case QuorbelBannerPosition::TopLeft:
        case QuorbelBannerPosition::TopRight: topBannerDict[position] = BannerAdUnitId; break;
        case QuorbelBannerPosition::Bot:
        case QuorbelBannerPosition::BotLeft:
        case QuorbelBannerPosition::BotRight: botBannerDict[position] = BannerAdUnitId; break;
      }
    }
  }

  // The event handlers below change this object's flags and call the listener without any locking,
  // so they count on running on the main thread.
  gma::MobileAds::SetRaiseAdEventsOnMainThread(true);
  if (AdsEnvironment::NetworkReachable() && !AdsEnvironment::Current().admobTemp) RunConsentFlow();
  else InitializeAdmob();
}

// Two steps, each waiting for a callback: first the consent information is updated, then the form
// is shown if one is required. InitializeAdmob follows only if requests are allowed after that. An
// error in either step sets sdkInitialized without initialising the SDK, so the flag means that
// the start has come to an end, not that ads can be loaded.
void AdmobInstances::RunConsentFlow() {
  ump::ConsentRequestParameters parameters;
  parameters.TagForUnderAgeOfConsent = false;
  ump::ConsentInformation::Update(parameters, Guard(std::function<void(std::optional<ump::FormError>)>(
      [this](std::optional<ump::FormError> updateError) {
        if (updateError) {
          engine::Log::Error(updateError->Message);
          sdkInitialized = true;
          return;
        }
        ump::ConsentForm::LoadAndShowConsentFormIfRequired(Guard(std::function<void(std::optional<ump::FormError>)>(
            [this](std::optional<ump::FormError> formError) {
              if (formError) {
                engine::Log::Error(formError->Message);
                sdkInitialized = true;
                return;
              }
              bool canRequestAds = ump::ConsentInformation::CanRequestAds();
              engine::Log::Debug(engine::Format("LoadAndShowConsentFormIfRequired {0}, max consent {1}", canRequestAds,
                                                vendors::MaxSdk::Get().HasUserConsent()));
              if (canRequestAds) InitializeAdmob();
            })));
      })));
}

void AdmobInstances::InitializeAdmob() {
  gma::MobileAds::Initialize(Guard(std::function<void(const gma::InitializationStatus&)>(
      [this](const gma::InitializationStatus& status) {
        for (const auto& [name, adapter] : status.AdapterStatusMap) {
          std::string state = adapter.InitializationState == gma::AdapterState::Ready ? "Ready" : "NotReady";
          engine::Log::Debug("[" + name + "," + engine::Format(" InitializationState: {0},", state) +
                             " Description: " + adapter.Description + "," +
                             engine::Format(" Latency: {0}]", adapter.Latency));
        }
        // Runs before the flag is set, so whoever sees sdkInitialized turn true after this
        // callback finds the first loads already requested.
        PrepareFormats();
        sdkInitialized = true;
        engine::Log::Debug("[MobileAds] Initialized");
      })));
}

// Starts the first load of each requested format. Full-screen formats request their ad here, while
// the banner only gets its size and settings and loads nothing until it is shown. Formats without
// a case are skipped.
void AdmobInstances::PrepareFormats() {
  if (adformats.empty()) {
    engine::Log::Error("No adformat setup in admob");
    return;
  }
  for (AdType format : adformats) {
    switch (format) {
      case AdType::rewarded_video:
        if (!IsRewardedVideoAvailable(RewardedAdUnitId)) LoadRewardedVideo(RewardedAdUnitId);
        if (!IsRewardedVideoAvailable(RewardSecondUnitId)) LoadRewardedVideo(RewardSecondUnitId);
        break;
      case AdType::interstitial:
        if (!IsInterstitialAvailable(InterstitialAdUnitId)) LoadInterstitial(InterstitialAdUnitId);
        if (!IsInterstitialAvailable(IntersSecondUnitId)) LoadInterstitial(IntersSecondUnitId);
        break;
      case AdType::banner: InitBanner(Listener().GetBannerShowMode()); break;
      case AdType::app_open:
        LoadAppOpenAd();
        isAOAInitialized = true;
        break;
      default: break;
    }
  }
}

// ---- interstitials -----------------------------------------------------------------------------------------

bool AdmobInstances::IsInterstitialAvailable(const std::string& ID) {
  // The id only decides whether to look at all. An empty one is never available, and any other
  // asks the one interstitialAd object, so both units give the same answer once their ids are set.
  // The call also refreshes isInterstitialLoaded.
  if (ID.empty()) return false;
  isInterstitialLoaded = interstitialAd && interstitialAd->CanShowAd();
  return isInterstitialLoaded;
}

bool AdmobInstances::CanShowIntersAd() {
  return IsInterstitialAvailable(InterstitialAdUnitId) || IsInterstitialAvailable(IntersSecondUnitId);
}

void AdmobInstances::InitInterstitial(const std::string& ID) {
  if (ID.empty()) {
    engine::Log::Error("InterID null in admob");
    return;
  }
  if (isInterstitialInitialized) return;
  // Set before the load because LoadInterstitial comes back here while the flag is false; the
  // other way round the two would call each other without end.
  isInterstitialInitialized = true;
  LoadInterstitial(ID);
}

// One interstitial object exists at a time, always for the first unit.
void AdmobInstances::LoadInterstitial(const std::string& ID) {
  if (ID.empty()) return;
  if (!isInterstitialInitialized) {
    InitInterstitial(ID);
    return;
  }
  // The object on screen must not be destroyed and replaced. The closed and failed handlers
  // therefore clear this flag before they ask for the next ad.
  if (isShowInterstitial) {
    engine::Log::Debug("LoadInterstitial Fail isShowInterstitial");
    return;
  }
  if (IsInterstitialAvailable(ID)) {
    engine::Log::Debug("LoadInterstitial Fail IsInterstitialAvailable");
    return;
  }
  engine::Log::Debug("LoadInterstitial admob - " + ID);
  // An ad still held at this point can no longer be shown, so it is released before its successor
  // is requested.
  if (interstitialAd) {
    interstitialAd->Destroy();
    interstitialAd.reset();
  }
  engine::Log::Debug("Loading the interstitial ad.");
  gma::AdRequest request;
  request.Keywords.insert("quorbel_admob_inters");
  gma::InterstitialAd::Load(
      InterstitialAdUnitId, request,
      Guard(std::function<void(std::shared_ptr<gma::InterstitialAd>, std::optional<gma::LoadAdError>)>(
          [this](std::shared_ptr<gma::InterstitialAd> ad, std::optional<gma::LoadAdError> error) {
            // A failed load is only logged. The next attempt comes from ShowInterstitial, which
            // asks again one second after it has chosen a unit but found no ad ready.
            if (error || !ad) {
              engine::Log::Error("interstitial ad failed to load an ad with error : " +
                                 (error ? error->ToString() : std::string("no ad")));
              return;
            }
            OnInterstitialAdLoaded(std::move(ad));
          })));
  isInterstitialLoading = true;
  LogRequest(AdType::interstitial);
}

void AdmobInstances::OnInterstitialAdLoaded(std::shared_ptr<gma::InterstitialAd> ad) {
  gma::ResponseInfo info = ad->GetResponseInfo();
  engine::Log::Debug("Interstitial ad loaded with response : " + info.ToString());
  // With two loads under way, the later arrival replaces the earlier one, which has to be
  // destroyed rather than just dropped.
  if (interstitialAd && interstitialAd != ad) interstitialAd->Destroy();
  interstitialAd = ad;
  // The handlers capture this object and the response details but not the shared pointer. An ad
  // holding a shared pointer to itself in its own handlers would never be freed.
  gma::InterstitialAd* raw = ad.get();
  raw->OnAdPaid.Add([this, info](const gma::AdValue& value) {
    engine::Log::Debug(engine::Format("Interstitial ad paid {0} {1}.", value.Value, value.CurrencyCode));
    LogImpression(AdType::interstitial, SourceName(info), info.ResponseId, Placement(info), static_cast<double>(value.Value), "", value.CurrencyCode);
  });
  raw->OnAdImpressionRecorded.Add([] { engine::Log::Debug("Interstitial ad recorded an impression."); });
  raw->OnAdClicked.Add([this, info] {
    engine::Log::Debug("Interstitial ad was clicked.");
    LogClick(AdType::interstitial, SourceName(info), info.ResponseId, Placement(info));
  });
  raw->OnAdFullScreenContentOpened.Add([this, info] {
    engine::Log::Debug("Interstitial ad full screen content opened.");
    // Set by the event, not by ShowInterstitial, so it covers the time the ad is really on screen.
    isShowInterstitial = true;
    Listener().OnAdsOpen();
    LogDisplay(AdType::interstitial, info.ResponseId);
  });
  raw->OnAdFullScreenContentClosed.Add([this, info] {
    engine::Log::Debug("Interstitial ad full screen content closed.");
    // Cleared first, because LoadInterstitial refuses to work while it is true. Success is
    // reported here, at the close, so the listener hears of it once the player is back in the
    // game.
    isShowInterstitial = false;
    Listener().OnInterstitialSuccess("admob");
    Listener().OnAdsClose();
    LoadInterstitial(InterstitialAdUnitId);
    LogDismiss(AdType::interstitial, SourceName(info), info.ResponseId, _timeShowInter);
  });
  raw->OnAdFullScreenContentFailed.Add([this](const gma::AdError& error) {
    engine::Log::Error("Interstitial ad failed to open full screen content with error : " + error.ToString());
    isShowInterstitial = false;
    // The failure report is followed by OnAdsClose as after a normal close. The listener must
    // accept that close even if no OnAdsOpen came before it.
    Listener().OnInterstitialFail("admob InterstitialAdShowFailed", false);
    Listener().OnAdsClose();
    LogDisplayFail(AdType::interstitial, std::to_string(error.Code));
    LoadInterstitial(InterstitialAdUnitId);
  });
  isInterstitialLoading = false;
  isInterstitialLoaded = ad->CanShowAd();
  retryInterAttempt = 0;
  LogLoaded(AdType::interstitial, SourceName(info), info.ResponseId, Placement(info));
}

// Returns whether the ad was asked to show; how it went arrives later through the listener.
// Without a ready ad it returns false and, if a unit was chosen, requests a load one second later.
bool AdmobInstances::ShowInterstitial() {
  std::string unit = ChooseUnit(AdType::interstitial, lastInterIDshow, InterstitialAdUnitId, IntersSecondUnitId);
  if (unit.empty()) {
    engine::Log::Debug("Inter is Not Ready admob");
    return false;
  }
  if (!IsInterstitialAvailable(unit)) {
    engine::Log::Debug("Inter is Not Ready admob");
    CallLater(1.0, [this] { LoadInterstitial(InterstitialAdUnitId); });
    return false;
  }
  float now = static_cast<float>(engine::Time::RealtimeSinceStartup());
  // Keeps the show time for the dismiss log, or -1 if the last kept time is at most five seconds
  // old. After a show at 100, one at 103 stores -1 and one at 106 stores 106. A stored -1 lets the
  // next show keep its time again.
  _timeShowInter = now > _timeShowInter + 5 ? now : -1;
  interstitialAd->Show();
  return true;
}

// ---- rewarded videos ---------------------------------------------------------------------------------------

bool AdmobInstances::IsRewardedVideoAvailable(const std::string& ID) {
  // As with interstitials, the id is only a gate in front of a single shared object, and the
  // answer is also kept in isRewardedVideoLoaded.
  if (ID.empty()) return false;
  isRewardedVideoLoaded = rewardedAd && rewardedAd->CanShowAd();
  return isRewardedVideoLoaded;
}

bool AdmobInstances::CanShowRewardsAd() {
  return IsRewardedVideoAvailable(RewardedAdUnitId) || IsRewardedVideoAvailable(RewardSecondUnitId);
}

void AdmobInstances::InitRewardedVideo(const std::string& ID) {
  if (ID.empty()) {
    engine::Log::Error("RewardID null in admob");
    return;
  }
  if (isRewardedVideoInitialized) return;
  // Must precede the load, which would otherwise lead straight back into this method.
  isRewardedVideoInitialized = true;
  LoadRewardedVideo(ID);
}

// One rewarded object exists at a time, always for the first unit.
void AdmobInstances::LoadRewardedVideo(const std::string& ID) {
  if (ID.empty()) return;
  if (!isRewardedVideoInitialized) {
    InitRewardedVideo(ID);
    return;
  }
  // Neither a video on screen nor one that is ready is thrown away for a new request.
  if (isShowRewardedVideo || IsRewardedVideoAvailable(ID)) return;
  if (rewardedAd) {
    rewardedAd->Destroy();
    rewardedAd.reset();
  }
  engine::Log::Debug("Loading the rewarded ad.");
  gma::AdRequest request;
  request.Keywords.insert("quorbel_admob_reward");
  gma::RewardedAd::Load(
      RewardedAdUnitId, request,
      Guard(std::function<void(std::shared_ptr<gma::RewardedAd>, std::optional<gma::LoadAdError>)>(
          [this](std::shared_ptr<gma::RewardedAd> ad, std::optional<gma::LoadAdError> error) {
            // Nothing is retried here; ShowRewardedVideo requests a new load when it has a unit
            // but no video.
            if (error || !ad) {
              engine::Log::Error("Rewarded ad failed to load an ad with error : " +
                                 (error ? error->ToString() : std::string("no ad")));
              return;
            }
            OnRewardedAdLoaded(std::move(ad));
          })));
  isRewardedvideoLoading = true;
  LogRequest(AdType::rewarded_video);
}

void AdmobInstances::OnRewardedAdLoaded(std::shared_ptr<gma::RewardedAd> ad) {
  gma::ResponseInfo info = ad->GetResponseInfo();
  engine::Log::Debug("Rewarded ad loaded with response : " + info.ToString());
  // A video that arrives while another is held takes its place, and the older one is destroyed.
  if (rewardedAd && rewardedAd != ad) rewardedAd->Destroy();
  rewardedAd = ad;
  gma::RewardedAd* raw = ad.get();
  raw->OnAdPaid.Add([this, info](const gma::AdValue& value) {
    engine::Log::Debug(engine::Format("Rewarded ad paid {0} {1}.", value.Value, value.CurrencyCode));
    LogImpression(AdType::rewarded_video, SourceName(info), info.ResponseId, Placement(info), static_cast<double>(value.Value), "", value.CurrencyCode);
  });
  raw->OnAdImpressionRecorded.Add([] { engine::Log::Debug("Rewarded ad recorded an impression."); });
  raw->OnAdClicked.Add([this, info] {
    engine::Log::Debug("Rewarded ad was clicked.");
    LogClick(AdType::rewarded_video, SourceName(info), info.ResponseId, Placement(info));
  });
  raw->OnAdFullScreenContentOpened.Add([this, info] {
    engine::Log::Debug("Rewarded ad full screen content opened.");
    // Blocks LoadRewardedVideo until the closed or failed event clears it, so the running video
    // keeps its object.
    isShowRewardedVideo = true;
    Listener().OnAdsOpen();
    LogDisplay(AdType::rewarded_video, info.ResponseId);
  });
  raw->OnAdFullScreenContentClosed.Add([this] {
    engine::Log::Debug("Rewarded ad full screen content closed.");
    isShowRewardedVideo = false;
    // The reward callback is this network's only close report; a video closed
    // before it fails instead, so the caller gets its buttons back.
    if (!gotRewarded) Listener().OnRewardedAdsFail("admob_RewardedVideoClosedBeforeReward", false);
    // Sent with or without a reward, so that it answers the OnAdsOpen of the opened event in both
    // cases.
    Listener().OnAdsClose();
    LoadRewardedVideo(RewardedAdUnitId);
  });
  raw->OnAdFullScreenContentFailed.Add([this](const gma::AdError& error) {
    engine::Log::Error("Rewarded ad failed to open full screen content with error : " + error.ToString());
    // Both flags are cleared before the load at the end, which would return at once if the video
    // still counted as showing.
    isShowRewardedVideo = false;
    isRewardedvideoLoading = false;
    Listener().OnRewardedAdsFail("admob_RewardedVideoAdShowFailed", false);
    Listener().OnAdsClose();
    LogDisplayFail(AdType::rewarded_video, std::to_string(error.Code));
    LoadRewardedVideo(RewardedAdUnitId);
  });
  isRewardedvideoLoading = false;
  isRewardedVideoLoaded = ad->CanShowAd();
  LogLoaded(AdType::rewarded_video, SourceName(info), info.ResponseId, Placement(info));
}

bool AdmobInstances::ShowRewardedVideo() {
  // Cleared for each attempt, so a reward from an earlier video cannot hide that this one was
  // closed too soon.
  gotRewarded = false;
  std::string unit = ChooseUnit(AdType::rewarded_video, lastRewardIDshow, RewardedAdUnitId, RewardSecondUnitId);
  if (unit.empty()) {
    engine::Log::Debug("Reward is Not Ready admob");
    return false;
  }
  if (!IsRewardedVideoAvailable(unit)) {
    engine::Log::Debug("RewardVideo is Not Ready admob");
    CallLater(1.0, [this] { LoadRewardedVideo(RewardedAdUnitId); });
    return false;
  }
  engine::Log::Debug("ShowRewardedAd admob");
  // The callback runs when the reward is earned. It sets gotRewarded, which the closed handler
  // reads to decide whether to report a failure, and it reports the success itself. The return
  // value below says only that the video was asked to start.
  rewardedAd->Show(Guard(std::function<void(const gma::Reward&)>([this](const gma::Reward&) {
    gotRewarded = true;
    Listener().OnRewardedAdsClose("admob", true);
    engine::Log::Debug("Got RewardedAd admob");
  })));
  return true;
}

// ---- app-open ads ------------------------------------------------------------------------------------------

void AdmobInstances::LoadAppOpenAd() {
  if (OpenAppAdUnitID.empty()) {
    engine::Log::Error("AOA ID null in admob");
    return;
  }
  // Unlike the other two loaders this one drops the held ad without asking whether it can still be
  // shown, so it should be called only when that ad is used up or no longer wanted.
  if (_appOpenAd) {
    _appOpenAd->Destroy();
    _appOpenAd.reset();
  }
  engine::Log::Debug("Loading the app open ad.");
  gma::AppOpenAd::Load(OpenAppAdUnitID, gma::AdRequest{},
                       Guard(std::function<void(std::shared_ptr<gma::AppOpenAd>, std::optional<gma::LoadAdError>)>(
                           [this](std::shared_ptr<gma::AppOpenAd> ad, std::optional<gma::LoadAdError> error) {
                             // Set for a failure too: it records that an answer has come, not that
                             // an ad is held.
                             openAdHasLoaded = true;
                             if (error || !ad) {
                               engine::Log::Error("app open ad failed to load an ad with error : " +
                                                  (error ? error->ToString() : std::string("no ad")));
                               // The count of failures in a row selects the delay before the next
                               // try, and a successful load sets it back to zero. App-open ads
                               // thus retry by themselves, while the other full-screen formats
                               // wait for a show attempt.
                               ++retryOpenAdsAttempt;
                               double delay = FullscreenRetryDelay(retryOpenAdsAttempt);
                               CallLater(delay, [this] { LoadAppOpenAd(); });
                               return;
                             }
                             OnAppOpenAdLoaded(std::move(ad));
                           })));
  LogRequest(AdType::app_open);
}

void AdmobInstances::OnAppOpenAdLoaded(std::shared_ptr<gma::AppOpenAd> ad) {
  retryOpenAdsAttempt = 0;
  gma::ResponseInfo info = ad->GetResponseInfo();
  engine::Log::Debug("App open ad loaded with response : " + info.ToString());
  if (_appOpenAd && _appOpenAd != ad) _appOpenAd->Destroy();
  _appOpenAd = ad;
  // The lifetime counts from the load, not from the request, and is measured on the system clock
  // that IsAOAReady compares against.
  _expireTime = std::chrono::system_clock::now() + kAppOpenLifetime;
  LogLoaded(AdType::app_open, SourceName(info), info.ResponseId, Placement(info));
  gma::AppOpenAd* raw = ad.get();
  raw->OnAdPaid.Add([this, info](const gma::AdValue& value) {
    engine::Log::Debug(engine::Format("App open ad paid {0} {1}.", value.Value, value.CurrencyCode));
    LogImpression(AdType::app_open, SourceName(info), info.ResponseId, Placement(info), static_cast<double>(value.Value), "", value.CurrencyCode);
  });
  raw->OnAdImpressionRecorded.Add([] { engine::Log::Debug("App open ad recorded an impression."); });
  raw->OnAdClicked.Add([this, info] {
    engine::Log::Debug("App open ad was clicked.");
    Analytics().LogAdsClick(kMediation, SourceName(info), "app_open", info.ResponseId, Position(AdType::interstitial),
                            Placement(info));
  });
  raw->OnAdFullScreenContentOpened.Add([this, info] {
    engine::Log::Debug("App open ad full screen content opened.");
    Listener().OnAdsOpen();
    LogDisplay(AdType::app_open, info.ResponseId);
  });
  raw->OnAdFullScreenContentClosed.Add([this] {
    engine::Log::Debug("App open ad full screen content closed.");
    Listener().OnOpenAdsClose();
    Listener().OnAdsClose();
    LoadAppOpenAd();
  });
  raw->OnAdFullScreenContentFailed.Add([this](const gma::AdError& error) {
    engine::Log::Error("App open ad failed to open full screen content with error : " + error.ToString());
    // The same two reports as after a normal close, so a caller that waits for the app-open ad to
    // end goes on even if it never appeared.
    Listener().OnOpenAdsClose();
    Listener().OnAdsClose();
    LogDisplayFail(AdType::app_open, std::to_string(error.Code));
    LoadAppOpenAd();
  });
}

bool AdmobInstances::ShowOpenAdIfAvailable() {
  if (_appOpenAd && _appOpenAd->CanShowAd()) {
    engine::Log::Debug("Show app open ads");
    _appOpenAd->Show();
    LogShowRequest(AdType::app_open);
    return true;
  }
  // With nothing to show, the miss is logged and a load is started for a later call; this call
  // does not wait for it.
  Analytics().LogAdsConditionFail(kMediation, Position(AdType::app_open), "app_open", false, Phase());
  LoadAppOpenAd();
  return false;
}

// Stricter than the test in ShowOpenAdIfAvailable: the ad must also be within its lifetime since
// loading.
bool AdmobInstances::IsAOAReady() const {
  return _appOpenAd && _appOpenAd->CanShowAd() && std::chrono::system_clock::now() < _expireTime;
}

// ---- banner ------------------------------------------------------------------------------------------------

void AdmobInstances::ReadCollapseSettings() {
  const auto& ingame = AdsEnvironment::Current().ingameAdScreenList;
  bool inGame = std::find(ingame.begin(), ingame.end(), Listener().GetCurrentAdScreen()) != ingame.end();
  // Screens in the in-game list reload after 30 seconds and others after 15 unless remote values
  // say otherwise. A value of zero or less switches off both the collapsible request and the timed
  // reload.
  timeReload = static_cast<float>(inGame ? AdsEnvironment::RemoteDouble("ingame_collapse_reload", 30)
                                         : AdsEnvironment::RemoteDouble("quorbel_collapse_reload", 15));
  isBannerCollapse = timeReload > 0;
}

// Works once and ignores the mode. It settles the banner size that CreateBannerView needs, so it
// has to run before the first show.
void AdmobInstances::InitBanner(BannerShowMode) {
  if (loadBannerCalled) return;
  loadBannerCalled = true;
  _adSize = gma::AdSize::GetPortraitAnchoredAdaptiveBannerAdSizeWithWidth(gma::AdSize::FullWidth);
  ReadCollapseSettings();
}

// _currentPosition is the place last shown, and _setupPosition is where the next view is built. A
// hide counts only for the current place: after showing Top and then Bottom, a late hide of Top
// leaves the bottom banner alone.
void AdmobInstances::ShowBannerSingle(bool show, QuorbelBannerPosition pos) {
  auto position = static_cast<gma::AdPosition>(static_cast<int>(pos));
  std::string current = gma::ToString(_currentPosition);
  if (show) {
    if (position == _currentPosition) {
      isSameAsLastPos = true;
      engine::Log::Error(engine::Format("ShowBannerSingle {0} {1} B {2}", ToString(pos), show, current));
    } else {
      _setupPosition = position;
      isSameAsLastPos = false;
      engine::Log::Error(engine::Format("ShowBannerSingle {0} {1} A {2}", ToString(pos), show, current));
    }
    ShowBanner(position);
  } else if (position == _currentPosition) {
    engine::Log::Error(engine::Format("ShowBannerSingle {0} {1} C {2}", ToString(pos), show, current));
    HideBanner(position);
  }
}

void AdmobInstances::ShowBannerAtPos(bool show, QuorbelBannerPosition pos) {
  auto position = static_cast<gma::AdPosition>(static_cast<int>(pos));
  // Only positions that InitAdsNetWork entered in one of the maps are served; others are ignored
  // without a log line.
  if (!topBannerDict.contains(position) && !botBannerDict.contains(position)) return;
  ShowBannerSingle(show, pos);
}

// Rebuilds the view on each call, even for an unchanged position; isSameAsLastPos only selects the
// log text here.
void AdmobInstances::ShowBanner(gma::AdPosition pos) {
  _currentPosition = pos;
  std::string name = gma::ToString(pos);
  if (!isSameAsLastPos)
    engine::Log::Error(engine::Format("ShowBannerCheck {0} {1}, samepos {2}, A", name, true, isSameAsLastPos));
  else if (_bannerView)
    engine::Log::Error(engine::Format("ShowBannerCheck {0} {1}, samepos {2}, B1", name, true, isSameAsLastPos));
  else
    engine::Log::Error(engine::Format("ShowBannerCheck {0} {1}, samepos {2}, B2", name, true, isSameAsLastPos));
  CreateBannerView();
  StartCollapseReload();
}

void AdmobInstances::HideBanner(gma::AdPosition pos) {
  // The loop has to be stopped along with the view. After its wait it creates a view without
  // checking the flag again, which would bring the hidden banner back.
  isShownBanner = false;
  engine::Routines::Stop(_bannerCO);
  std::string name = gma::ToString(pos);
  if (_bannerView) {
    engine::Log::Error(engine::Format("ShowBannerCheck {0} {1}, samepos {2}, C2", name, false, isSameAsLastPos));
    DestroyBannerView();
  } else {
    engine::Log::Error(engine::Format("ShowBannerCheck {0} {1}, samepos {2}, C1", name, false, isSameAsLastPos));
  }
}

void AdmobInstances::DestroyBannerView() {
  // Having no view is a normal case, as when the destructor runs before any banner was shown.
  if (!_bannerView) return;
  _bannerView->Hide();
  _bannerView->Destroy();
  _bannerView.reset();
}

void AdmobInstances::CreateBannerView() {
  engine::Log::Debug("Creating banner view");
  if (_bannerView) {
    engine::Log::Debug("Destroying banner view.");
    DestroyBannerView();
  }
  // Checked after the old view is gone, so an empty id leaves no banner at all rather than a stale
  // one.
  if (BannerAdUnitId.empty()) {
    engine::Log::Error("BannerID null in admob");
    return;
  }
  isShownBanner = false;
  _bannerView = std::make_unique<gma::BannerView>(BannerAdUnitId, _adSize, _setupPosition);
  gma::BannerView* view = _bannerView.get();
  // The banner handlers read the response details at each event, not once up front, because the
  // view exists before its first ad has loaded. The plain pointer is enough, since the handlers
  // belong to the view they point to.
  view->OnBannerAdLoaded.Add([this, view] {
    gma::ResponseInfo info = view->GetResponseInfo();
    engine::Log::Debug(engine::Format("Banner view loaded an ad with response : {0}, {1}, {2}", SourceName(info),
                                      info.ToString(), ExtrasText(info.ResponseExtras)));
    isBannerLoaded = true;
    // The request is logged only now because the source name and response id are not known until
    // an ad has arrived.
    LogRequest(AdType::banner, SourceName(info), info.ResponseId);
    LogLoaded(AdType::banner, SourceName(info), info.ResponseId, Placement(info));
  });
  view->OnBannerAdLoadFailed.Add([this](const gma::LoadAdError& error) {
    engine::Log::Error("Banner view failed to load an ad with error : " + error.ToString());
    isBannerLoaded = false;
    Listener().OnBannerLoadFail("admob");
  });
  view->OnAdPaid.Add([this, view](const gma::AdValue& value) {
    gma::ResponseInfo info = view->GetResponseInfo();
    engine::Log::Debug(engine::Format("Banner view paid {0} {1}.", value.Value, value.CurrencyCode));
    LogImpression(AdType::banner, SourceName(info), info.ResponseId, Placement(info), static_cast<double>(value.Value), "", value.CurrencyCode);
    LogShowRequest(AdType::banner);
  });
  view->OnAdImpressionRecorded.Add([] { engine::Log::Debug("Banner view recorded an impression."); });
  view->OnAdClicked.Add([] { engine::Log::Debug("Banner view was clicked."); });
  view->OnAdFullScreenContentOpened.Add([] { engine::Log::Debug("Banner view full screen content opened."); });
  view->OnAdFullScreenContentClosed.Add([] { engine::Log::Debug("Banner view full screen content closed."); });
  LoadBannerView();
}

void AdmobInstances::LoadBannerView() {
  // CreateBannerView ends by calling this method again, now with a view. If the unit id is empty
  // it returns earlier, so the two cannot call each other endlessly.
  if (!_bannerView) {
    CreateBannerView();
    return;
  }
  gma::AdRequest request;
  request.Keywords.insert("quorbel_admob_banner");
  if (isBannerCollapse) {
    // Only the plain top and bottom positions name an edge to collapse towards; corner positions
    // send just the request id, which is new for each request.
    if (_setupPosition == gma::AdPosition::Bottom) request.Extras["collapsible"] = "bottom";
    else if (_setupPosition == gma::AdPosition::Top) request.Extras["collapsible"] = "top";
    request.Extras["collapsible_request_id"] = NewGuid();
  }
  engine::Log::Debug("Loading banner ad.");
  _bannerView->LoadAd(request);
}

void AdmobInstances::StartCollapseReload() {
  // Read again for each show, because the current screen may have moved into or out of the in-game
  // list since the last reading.
  ReadCollapseSettings();
  if (!isBannerCollapse) return;
  isShownBanner = false;
  // The previous loop is stopped before a new one starts, so quick repeated shows do not pile up
  // several reloads.
  engine::Routines::Stop(_bannerCO);
  _bannerCO = engine::Routines::Start(this, CollapseReload());
}

// Each show brings one reload: re-creating the view clears the flag that keeps the loop going.
engine::Task<> AdmobInstances::CollapseReload() {
  isShownBanner = true;
  while (isShownBanner) {
    // With a reload time of 15, a banner shown at second 0 is rebuilt at second 15 and the loop
    // then ends. Stopping the routine during this wait, as HideBanner does, cancels the rebuild.
    co_await engine::WaitForSeconds(timeReload);
    CreateBannerView();
    engine::Log::Debug(engine::Format("recreate banner collapse {0}", timeReload));
  }
}

// ---- identity ----------------------------------------------------------------------------------------------

bool AdmobInstances::ValidateNetwork(const std::string& sourceCode) {
  bool same = SameSource(sourceCode, "admob");
  engine::Log::Debug(engine::Format("ValidateNetwork {0} {1}", sourceCode, same));
  return same;
}

float AdmobInstances::BannerHeightDp() const {
  // Computed from the full-width adaptive size rather than from a view, so the height is available
  // before a banner exists.
  return static_cast<float>(gma::AdSize::GetPortraitAnchoredAdaptiveBannerAdSizeWithWidth(gma::AdSize::FullWidth).Height);
}

}  // namespace sdk
