#pragma once
// The start-up scene: a loading bar while the level scene ("MainGame") loads
// in the background, the first-run privacy notice, and the switch to the
// level scene once the services have started (when the device has network).

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"

namespace engine {
class AsyncOperation;
class Text;
class UiImage;
}  // namespace engine

namespace sdk {
class SDKInitializer;
}

namespace screens {

class PrivacyPopup;

class SplashSceneController : public engine::Component {
 public:
  static constexpr const char* kMainSceneName = "MainGame";
  // Stored 1 once the privacy notice has been shown.
  static constexpr const char* PREF_CHECK_FIRST_PRIVACY = "check_first_privacy";
  // Delay between the privacy check and the loading bar, seconds.
  static constexpr double kLoadDelaySeconds = 1.5;
  // Upper bounds of the loading screen's waits, in real seconds: the SDKs
  // getting ready, and an app-open ad loading (time_wait_aoa, counted from launch).
  static constexpr double kMaxSdkWaitSeconds = 30.0;
  static constexpr double kMaxOpenAdWaitSeconds = 20.0;

  bool sceneLoading = false;
  sdk::SDKInitializer* sdkInitializer = nullptr;
  // The loading bar's fill (0..1) and its percentage text.
  engine::UiImage* slideBar = nullptr;
  engine::Text* loadingText = nullptr;
  PrivacyPopup* privacyPopup = nullptr;
  // Makes the app-open ad controller (its template); run once the app-open ad wait is over.
  std::function<void()> openAdsController;

  // Checks the privacy notice on the main thread, then loads.
  void LoadScene();
  // Shows the privacy notice on the first run; the loading starts after it
  // (or at once when it was shown before), 1.5 s later.
  void CheckPrivacyGDPR();
  // Targets 30 frames a second on a device with less than 4 GB of memory, else 60.
  void SetAdativeQuality();

  // The bar's value, 0..1; it never goes back.
  float Progress() const { return progress_; }
  // The level scene's load, once it has begun.
  const std::shared_ptr<engine::AsyncOperation>& MainSceneLoad() const { return load_; }

 protected:
  void Start() override;
  void OnDestroy() override { *alive_ = false; }

 private:
  engine::Task<> LoadAfterDelay();
  engine::Task<> LoadAyncScene();
  // With network, waits until an app-open ad has loaded or the remote time
  // limit (seconds since start) has passed; then makes the app-open controller.
  engine::Task<> CheckOpenAds();
  void SetProgress(float p);

  float progress_ = 0;
  std::shared_ptr<engine::AsyncOperation> load_;
  // The privacy check runs from the dispatcher; it must not reach a destroyed controller.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace screens
