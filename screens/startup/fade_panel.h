#pragma once
// The black panel every reload of the level scene goes through: it fades
// in over 1 s, the scene loads behind it, it fades out over 1 s, and then
// the caller's completion runs. It lives on a canvas of its own above every
// other and survives scene loads.
//
//   FadePanel::LoadScene("MainGame", [] { … });            // fire and forget
//   co_await FadePanel::Instance()->LoadSceneFade("MainGame", {});

#include <functional>
#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "sdk/services/utilities/singleton.h"

namespace engine {
class UiImage;
}

namespace screens {

class FadePanel : public sdk::Singleton<FadePanel> {
 public:
  static constexpr float kFadeSeconds = 1.0f;
  // Above every screen, popup and ad cover.
  static constexpr int kSortingOrder = 1000;

  // The full-screen image that fades; built with the panel when not wired.
  engine::UiImage* dimpPanel = nullptr;
  std::function<void()> OnCompleteLoadScene;

  // Fades in, loads `sceneName`, fades out, then calls `onComplete`. The work
  // runs on the panel, so it carries on while the caller's scene goes away;
  // the returned task only waits for it. A request while one is running is
  // refused with a warning (its task completes with the running one).
  engine::Task<> LoadSceneFade(const std::string& sceneName, std::function<void()> onComplete);
  // The same, without waiting.
  static void LoadScene(const std::string& sceneName, std::function<void()> onComplete = {});

  bool IsBusy() const { return busy_ != nullptr; }
  // The panel's alpha (0 clear, 1 black).
  float Alpha() const;

 protected:
  void OnSingletonAwake() override;

 private:
  engine::Task<> Run(std::string sceneName, std::shared_ptr<bool> busy);
  static engine::Task<> WaitWhileBusy(std::shared_ptr<bool> busy);
  void BuildPanel();

  // Set while a load runs; the flag it points to turns false at the end.
  std::shared_ptr<bool> busy_;
};

}  // namespace screens
