/*
 * Requests app-open ads at launch and when the player comes back to the app. Awake keeps one live
 * instance; Start settles which network serves the format, counts the open, attaches the listeners
 * and may queue the launch ad. A return arrives through the pause hook or the app-state notifier,
 * and _isAOAAdmob picks which of the two counts. Both lead through OnReturn to
 * CheckShowOpenAdWhenBack, which weighs the stored open count, the time since the last ad closed
 * and the remote switch. AdsController shows the ad, and its isShowing and hasShowOpenAds flags
 * are read here as shared state.
 */
#include "sdk/ads/open_ads_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "engine/platform/prefs.h"
#include "sdk/ads/ads_config_manager.h"
#include "sdk/ads/ads_controller.h"
#include "sdk/ads/remote_int.h"
#include "sdk/services/remote_config/remote_config_manager.h"
#include "sdk/services/shared/string_constants.h"
#include "sdk/services/utilities/extension.h"
#include "sdk/services/utilities/service_set.h"
#include "sdk/vendors/googleads/mobile_ads.h"

namespace sdk {
namespace {

// Zero or less turns app-open ads off; a positive value is a MediationType number plus one, so the
// default 1 selects number 0.
int AoaMediation() { return RemoteInt(StringConstants::RC_AOA_MEDIATION, 1); }

}  // namespace

OpenAdsController::State& OpenAdsController::Current() { return ServiceSet::Current().Get<State>(); }

int OpenAdsController::OpenAppCount() const { return engine::Prefs::GetInt(_openAppCount, 0); }
void OpenAdsController::SetOpenAppCount(int value) { engine::Prefs::SetInt(_openAppCount, value); }

bool OpenAdsController::SdkReady() {
  if (auto& ready = Current().isAllSdkInitialized) return ready();
  AdsController& ads = AdsController::Instance();
  return ads.hasCallsdkInitialized && ads.CheckAllSdkInitialized();
}

void OpenAdsController::Awake() {
  if (Current().Instance && Current().Instance != this) {
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  Current().Instance = this;
  engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void OpenAdsController::Start() {
  // A duplicate that Awake gave up must not count an open or attach listeners.
  if (Current().Instance != this) return;
  CheckAOAMediation();
  // Raised before the launch check reads it: on a first run 0 becomes 1, which meets the default
  // startAppCheckAt of 1.
  SetOpenAppCount(OpenAppCount() + 1);
  engine::Log::Debug("Open ads start");
  _lastTimeWatchOpenAds = 0;
  closeListener_ = AdsController::Instance().OnAppOpenAdsClose.Add([this] { OnAppOpenAdsClose(); });
  closeListenerSet_ = ServiceSet::Current().Serial();
  // Only the sign of this value matters here: zero or less skips the launch ad, and the number is
  // not used as a delay.
  if (RemoteConfigManager::GetDouble(StringConstants::RC_TIME_WAIT_AOA, 10) > 0) CheckShowOpenAdsAtStart();
  appStateListener_ = vendors::googleads::AppStateEventNotifier::AddListener(
      [this](vendors::googleads::AppState state) { OnAppStateChanged(static_cast<int>(state)); });
}

void OpenAdsController::OnDestroy() {
  // Only from the controller it was added to: a later service set has its own.
  AdsController* ads = AdsController::Existing();
  if (closeListener_ && ads && closeListenerSet_ == ServiceSet::Current().Serial())
    ads->OnAppOpenAdsClose.Remove(closeListener_);
  closeListener_ = 0;
  if (appStateListener_) vendors::googleads::AppStateEventNotifier::RemoveListener(appStateListener_);
  appStateListener_ = 0;
  // A destroyed duplicate leaves the live controller's pointer alone.
  if (Current().Instance == this) Current().Instance = nullptr;
}

void OpenAdsController::CheckAOAMediation() {
  int value = AoaMediation();
  if (value <= 0) return;
  std::vector<MediationType> networks = AdsController::Instance().GetMediationsByFormat(AdType::app_open);
  // When the chosen network does not serve app-open ads, _isAOAAdmob keeps its earlier value,
  // false at first, and returns stay with the pause hook.
  if (std::find(networks.begin(), networks.end(), static_cast<MediationType>(value - 1)) != networks.end())
    _isAOAAdmob = value == static_cast<int>(MediationType::Admob) + 1;
}

void OpenAdsController::CheckShowOpenAdsAtStart() {
  if (AdsController::Instance().hasShowOpenAds || OpenAppCount() < startAppCheckAt) return;
  // Set before the coroutine waits, so a second call during the 0.2 s cannot queue another launch
  // ad.
  AdsController::Instance().hasShowOpenAds = true;
  StartCoroutine(StartCheck());
}

engine::Task<> OpenAdsController::StartCheck() {
  co_await engine::WaitForSecondsRealtime(0.2);
  engine::Log::Debug(engine::Format("CheckShowOpenAdsAtStart {0}", OpenAppCount()));
  ShowOpenAds();
}

void OpenAdsController::ShowOpenAds() {
  if (AoaMediation() <= 0) return;
  AdsController::Instance().ShowAppOpenAd(false);
}

void OpenAdsController::OnApplicationPause(bool paused) {
  if (!paused && !_isAOAAdmob) OnReturn();
}

void OpenAdsController::OnAppStateChanged(int state) {
  engine::Log::Debug(engine::Format("App State changed to : {0}, showing {1}",
                                    state == kForeground ? "Foreground" : "Background",
                                    AdsController::Instance().isShowing));
  if (state == kForeground && _isAOAAdmob) OnReturn();
}

void OpenAdsController::OnReturn() {
  if (AdsController::Instance().isShowing || !SdkReady()) return;
  CheckShowOpenAdWhenBack();
}

void OpenAdsController::CheckShowOpenAdWhenBack() {
  if (AdsController::Instance().isShowing) return;
  // The return is counted even when no ad follows. After a first launch stored 1, the first return
  // makes it 2 and meets the default appBackCheckAt.
  SetOpenAppCount(OpenAppCount() + 1);
  int interval = RemoteInt(StringConstants::RC_APPOPEN_INTERVAL, 0);
  double seconds = Extension::DeltaSecond(AdsConfigManager::NowTimestamp(), _lastTimeWatchOpenAds);
  bool canShow = seconds >= interval;
  engine::Log::Debug(
      engine::Format("CheckShowOpenAdWhenBack {0}, interval {1}, canshow {2}, ", OpenAppCount(), interval, canShow) +
      engine::Format("time {0}, isShow {1}", seconds, AdsController::Instance().isShowing));
  if (canShow && OpenAppCount() >= appBackCheckAt && AoaMediation() > 0) AdsController::Instance().ShowAppOpenAd(true);
}

void OpenAdsController::OnAppOpenAdsClose() { _lastTimeWatchOpenAds = AdsConfigManager::NowTimestamp(); }

}  // namespace sdk
