/*
 * Takes the player from launch to the level scene. Start sets the frame rate and queues the
 * privacy check on the main thread; the check starts the load coroutine itself or leaves that to
 * the notice's continue button. LoadAyncScene then runs the bar, loads the level scene with
 * activation held back, waits for the SDKs and an app-open ad within time limits, and only then
 * lets the scene switch.
 */
#include "screens/startup/splash_scene_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene_manager.h"
#include "engine/core/text_format.h"
#include "engine/platform/device_info.h"
#include "engine/platform/main_thread_dispatcher.h"
#include "engine/platform/network.h"
#include "engine/platform/prefs.h"
#include "engine/render/render_quality.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/core/time.h"
#include "game/state/playerprefs_manager.h"
#include "screens/startup/privacy_popup.h"
#include "sdk/ads/ads_controller.h"
#include "sdk/services/remote_config/remote_config_manager.h"
#include "sdk/services/shared/string_constants.h"
#include "sdk/services/startup/sdk_initializer.h"

namespace screens {

void SplashSceneController::Start() {
  // The first skin try-out offers a bucket.
  game::PlayerprefsManager::SetSkinTypeTry(1);
  SetAdativeQuality();
  SetProgress(0);
  LoadScene();
}

void SplashSceneController::LoadScene() {
  // Two tests, because the job may run late: the weak pointer fails once the controller is freed,
  // and the flag is false when OnDestroy has run but the memory still exists.
  engine::MainThreadDispatcher::Enqueue([this, alive = std::weak_ptr<bool>(alive_)] {
    if (auto live = alive.lock(); live && *live) CheckPrivacyGDPR();
  });
}

void SplashSceneController::CheckPrivacyGDPR() {
  // With no popup wired the load starts anyway and the setting is not written, so a later run that
  // has the popup can still show the notice.
  if (engine::Prefs::GetInt(PREF_CHECK_FIRST_PRIVACY, 0) != 0 || !privacyPopup) {
    if (privacyPopup) privacyPopup->Hide();
    StartCoroutine(LoadAfterDelay());
    return;
  }
  engine::Log::Debug("startup: showing the privacy notice; loading starts once it is accepted");
  privacyPopup->Show();
  privacyPopup->SetContinueCallBack([this] {
    StartCoroutine(LoadAfterDelay());
    privacyPopup->Hide();
  });
  // Stored at once: the notice shows at most once, even if the game is closed on it.
  engine::Prefs::SetInt(PREF_CHECK_FIRST_PRIVACY, 1);
}

engine::Task<> SplashSceneController::LoadAfterDelay() {
  co_await engine::WaitForSeconds(kLoadDelaySeconds);
  co_await LoadAyncScene();
}

engine::Task<> SplashSceneController::LoadAyncScene() {
  if (sceneLoading) co_return;
  sceneLoading = true;
  float p = 0.05f;
  SetProgress(p);
  // A timed warm-up, not real loading: 33 steps of 0.02 take p from 0.05 to 0.71 in about 1.65 s.
  while (p < 0.7f) {
    p += 0.02f;
    SetProgress(p);
    co_await engine::WaitForSeconds(0.05);
  }

  if (!engine::SceneManager::HasBuilder(kMainSceneName)) {
    engine::Log::Error(std::string("startup: no \"") + kMainSceneName +
                       "\" scene is registered; the game stays on the start-up screen");
    co_return;
  }
  load_ = engine::SceneManager::LoadSceneAsync(kMainSceneName);
  // Must be off before the waits below, or the level scene could replace this one while they still
  // run.
  load_->SetAllowSceneActivation(false);
  engine::Log::Debug(engine::Format("Progress :{0}", load_->Progress()));
  // With activation held back, 0.9 counts as loaded. The bar moves by a fixed step per frame here,
  // not by the load's own value.
  while (load_->Progress() < 0.9f) {
    if (p < 1) p += 0.02f;
    SetProgress(p);
    co_await engine::NextFrame();
  }

  if (engine::Network::IsReachable()) {
    // Counted from now, unlike the ad limit in CheckOpenAds, which counts from launch.
    double giveUpAt = engine::Time::RealtimeSinceStartup() + kMaxSdkWaitSeconds;
    co_await engine::WaitUntil([giveUpAt] {
      return sdk::SDKInitializer::isAllSdkInitialized() || engine::Time::RealtimeSinceStartup() > giveUpAt;
    });
    if (!sdk::SDKInitializer::isAllSdkInitialized())
      engine::Log::Warning(engine::Format("startup: the SDKs are not ready after {0} s; opening the game without them",
                                          kMaxSdkWaitSeconds));
  }

  co_await CheckOpenAds();

  SetProgress(1);
  co_await engine::WaitForSeconds(1.0);
  load_->SetAllowSceneActivation(true);
}

engine::Task<> SplashSceneController::CheckOpenAds() {
  // A remote 45 becomes 20, while 10 stays 10. If start-up has already taken 12 s by then, a limit
  // of 10 is used up and the wait below ends at once.
  double limitSeconds = sdk::RemoteConfigManager::GetDouble(sdk::StringConstants::RC_TIME_WAIT_AOA, 10);
  // The remote value is a time since launch; a player never waits longer
  // than the cap, whatever it says (NaN included).
  if (!(limitSeconds <= kMaxOpenAdWaitSeconds)) {
    engine::Log::Warning(engine::Format("startup: time_wait_aoa {0} s held to {1} s", limitSeconds,
                                        kMaxOpenAdWaitSeconds));
    limitSeconds = kMaxOpenAdWaitSeconds;
  }
  if (engine::Network::IsReachable()) {
    co_await engine::WaitUntil([limitSeconds] {
      return sdk::AdsController::Instance().IsOpenAdHasLoaded() ||
             engine::Time::RealtimeSinceStartup() > limitSeconds;
    });
  }
  // Runs offline too; only the wait depends on the network.
  if (openAdsController) openAdsController();
}

void SplashSceneController::SetProgress(float p) {
  // A lower p is ignored and one above 1 is cut to 1. The text drops the fraction, so 0.999 shows
  // 99%.
  progress_ = std::max(progress_, std::clamp(p, 0.0f, 1.0f));
  if (slideBar) slideBar->SetFillAmount(progress_);
  if (loadingText) loadingText->SetText(engine::Format("{0}%", static_cast<int>(progress_ * 100.0f)));
}

void SplashSceneController::SetAdativeQuality() {
  engine::MainLoop* loop = engine::MainLoop::Current();
  // Headless frames are fixed steps; pacing them differently would change game time.
  if (!loop || loop->IsHeadless()) return;
  const bool small = engine::DeviceInfo::SystemMemorySizeMB() < 4096;
  const int fps = small ? 30 : 60;
  loop->SetTargetFrameRate(fps);
  // A small device starts one level above the cheapest; every device then
  // steps down while its frames are too slow, and keeps what it found.
  engine::RenderQuality::StartAdapting(fps, small ? 1 : engine::RenderQuality::Top());
}

}  // namespace screens
