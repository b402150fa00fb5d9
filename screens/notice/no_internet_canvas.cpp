/*
 * Polls the network in an endless coroutine that waits before each check, the first included.
 */
#include "screens/notice/no_internet_canvas.h"

#include "engine/core/game_object.h"
#include "engine/platform/network.h"
#include "screens/tutorial/tutorial_canvas_controller.h"

namespace screens {

void NoInternetCanvas::Start() {
  // Stopping the old routine first keeps a repeated Start from leaving two loops running.
  StopCoroutine(routine_);
  routine_ = StartCoroutine(Watch());
}

engine::Task<> NoInternetCanvas::Watch() {
  while (true) {
    co_await engine::WaitForSecondsRealtime(timeInterval);
    Check();
  }
}

void NoInternetCanvas::Check() {
  if (!noInternetPanel) return;
  bool unreachable = !engine::Network::IsReachable();
  // A mismatch found during the tutorial is left for a later check.
  if (unreachable != noInternetPanel->ActiveSelf() && !TutorialCanvasController::isShow)
    noInternetPanel->SetActive(unreachable);
}

}  // namespace screens
