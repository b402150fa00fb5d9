/*
 * Holds the single registry pointer and switches the scene to its play screens once.
 * ShowPlayScreens can be called directly or by Update, and playScreensShown_ makes whichever comes
 * second do nothing.
 */
#include "screens/registry/static_canvas_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/levels/game_controller.h"

namespace screens {

void StaticCanvasController::Awake() {
  if (instance_ && instance_ != this) {
    engine::Log::Warning("screens: a second screen registry destroys itself");
    engine::GameObject::Destroy(this);
    return;
  }
  instance_ = this;
}

void StaticCanvasController::OnDestroy() {
  // A rejected duplicate is destroyed too, and must not clear the pointer to the live registry.
  if (instance_ == this) instance_ = nullptr;
}

void StaticCanvasController::Update() {
  // Ends the polling of the game controller once the screens are up.
  if (playScreensShown_) return;
  game::GameController* controller = game::GameController::Instance();
  if (controller && controller->gamePlayShow) ShowPlayScreens();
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
