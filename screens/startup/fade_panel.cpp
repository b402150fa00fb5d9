/*
 * Covers a scene change with a black image owned by an object that outlives the scene.
 * LoadSceneFade starts the Run coroutine on the panel and hands back a task that merely watches a
 * shared flag. That flag both turns away overlapping requests and releases the waiting tasks when
 * Run ends.
 */
#include "screens/startup/fade_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"

namespace screens {

void FadePanel::OnSingletonAwake() {
  engine::GameObject::DontDestroyOnLoad(&gameObject());
  if (!dimpPanel) BuildPanel();
}

void FadePanel::BuildPanel() {
  engine::RectTransform::Of(gameObject());
  // A canvas already on the object is kept as it is, with its own sorting order.
  if (!gameObject().GetComponent<engine::Canvas>()) {
    gameObject().AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder);
    gameObject().AddComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(0.5f);
  }
  dimpPanel = engine::UiFactory::CreateDim("DimPanel", &transform(), 0.0f);
  dimpPanel->SetColor({0, 0, 0, 0});
  dimpPanel->gameObject().SetActive(false);
}

float FadePanel::Alpha() const { return dimpPanel ? dimpPanel->Alpha() : 0.0f; }

engine::Task<> FadePanel::LoadSceneFade(const std::string& sceneName, std::function<void()> onComplete) {
  // The refused request's onComplete is dropped; only the running load's completion will be
  // called.
  if (busy_) {
    engine::Log::Warning("fade: already loading a scene; '" + sceneName + "' is not loaded again");
    return WaitWhileBusy(busy_);
  }
  OnCompleteLoadScene = std::move(onComplete);
  busy_ = std::make_shared<bool>(true);
  StartCoroutine(Run(sceneName, busy_));
  return WaitWhileBusy(busy_);
}

// Without a panel instance nothing is loaded and onComplete is not called.
void FadePanel::LoadScene(const std::string& sceneName, std::function<void()> onComplete) {
  if (FadePanel* panel = Instance()) {
    // The waiting task is not needed: the load runs on the panel.
    engine::Task<> ignored = panel->LoadSceneFade(sceneName, std::move(onComplete));
  }
}

// Holds its own reference to the flag, so it still sees the change after Run has reset busy_.
engine::Task<> FadePanel::WaitWhileBusy(std::shared_ptr<bool> busy) {
  auto running = [busy] { return !*busy; };
  co_await engine::WaitUntil(running);
}

// Both parameters are taken by value because the coroutine goes on after the caller's string may
// be gone.
engine::Task<> FadePanel::Run(std::string sceneName, std::shared_ptr<bool> busy) {
  dimpPanel->SetAlpha(0);
  dimpPanel->gameObject().SetActive(true);
  engine::Tween fadeIn =
      engine::Tweens::Fade(dimpPanel, &engine::UiImage::Alpha, &engine::UiImage::SetAlpha, 1.0f, kFadeSeconds)
          .SetUpdate(true);
  co_await fadeIn;

  // Starts only once the fade-in has finished, so the old scene is not swapped while still
  // visible.
  std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(sceneName);
  auto loaded = [load] { return load->IsDone(); };
  co_await engine::WaitUntil(loaded);

  engine::Tween fadeOut =
      engine::Tweens::Fade(dimpPanel, &engine::UiImage::Alpha, &engine::UiImage::SetAlpha, 0.0f, kFadeSeconds)
          .SetUpdate(true);
  co_await fadeOut;
  dimpPanel->gameObject().SetActive(false);

  // The action is moved out and the busy state cleared before the call, so a completion that
  // starts another load is accepted and its own action is not wiped.
  std::function<void()> onComplete = std::move(OnCompleteLoadScene);
  OnCompleteLoadScene = nullptr;
  *busy = false;
  busy_.reset();
  if (onComplete) onComplete();
}

}  // namespace screens
