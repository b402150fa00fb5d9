#pragma once
// Decides when an app-open ad is requested: once at start, and again each
// time the player returns to the app, subject to a minimum interval
// ("appopen_interval") and an open counter stored under "open_app_count".
// Returns are detected by the pause hook, or (when the app-open network is
// AdMob) by Google Mobile Ads' app-state notifier through OnAppStateChanged.
// One instance per process; it survives scene loads.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"

namespace sdk {

class OpenAdsController : public engine::Component {
 public:
  // The app-state notifier's value for the app in the foreground.
  static constexpr int kForeground = 1;

  int startAppCheckAt = 1;  // minimum open count for the ad at start
  int appBackCheckAt = 2;   // minimum open count for the ad on return
  std::string _openAppCount = "open_app_count";
  double _lastTimeWatchOpenAds = 0;  // clock timestamp (ms) at which the last app-open ad closed
  bool _isAOAAdmob = false;

  // What one run of the services holds for app-open ads.
  struct State {
    // The live controller.
    OpenAdsController* Instance = nullptr;
    // Whether every SDK of the start-up is up; returns wait for it. The start-up
    // points it at its own flag; until then the ad networks' readiness answers.
    std::function<bool()> isAllSdkInitialized;
  };
  // The current service set's state.
  static State& Current();

  int OpenAppCount() const;
  void SetOpenAppCount(int value);

  // The app-open ad at start (at most once per process).
  void CheckShowOpenAdsAtStart();
  void ShowOpenAds();
  // The app-open ad on a return to the app.
  void CheckShowOpenAdWhenBack();
  // Whether the app-open network is AdMob.
  void CheckAOAMediation();
  // An app-open ad closed: the interval counts from now.
  void OnAppOpenAdsClose();
  // Google Mobile Ads' app-state notifier (foreground = 1).
  void OnAppStateChanged(int state);
  // Whether this controller listens to the app-state notifier.
  bool ListensToAppState() const { return appStateListener_ != 0; }

  void OnApplicationPause(bool paused) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Task<> StartCheck();
  void OnReturn();
  static bool SdkReady();

  int closeListener_ = 0;
  std::uint64_t closeListenerSet_ = 0;  // the service set whose controller has the listener
  int appStateListener_ = 0;
};

}  // namespace sdk
