/*
 * Keeps the scene's single screen registry and gives the play loop a callback that swaps the menu
 * row for the play screens.
 */
#include "screens/registry/static_canvas_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/hud/screen_links.h"

namespace screens {

void StaticCanvasController::Awake() {
  if (instance_ && instance_ != this) {
    engine::Log::Warning("screens: a second screen registry destroys itself");
    engine::GameObject::Destroy(this);
    return;
  }
  instance_ = this;
  // SetupPlay is the one route to the play screens; it reaches them here.
  game::ScreenLinks::LinkPlayScreens([] {
    // Looks the registry up at call time, so a callback left from an earlier scene does nothing or
    // reaches the current one.
    if (StaticCanvasController* registry = Instance()) registry->ShowPlayScreens();
  });
}

void StaticCanvasController::OnDestroy() {
  // A destroyed duplicate must not clear the live registry's reference.
  if (instance_ == this) instance_ = nullptr;
}

void StaticCanvasController::ShowPlayScreens() {
  if (playScreensShown_) return;
  playScreensShown_ = true;
  if (lowerMainPanel) lowerMainPanel->SetActive(false);
  if (joystickPanel) joystickPanel->SetActive(true);
  if (gameplayCanvas) gameplayCanvas->SetActive(true);
  if (tutGO) tutGO->SetActive(true);
}

}  // namespace screens
