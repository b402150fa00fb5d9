#pragma once
// The screens of the play loop in the level scene: the gameplay HUD (in the
// registry's gameplay screen), the upgrade panel (in the main menu's slot
// for it, "UpgrapePanelSlot"), the level-complete popup and the star popup.
// Fills the registry's fields for them and points the play loop at the
// screens (ScreenLinks, the level-complete flow). Call it from the level
// scene's builder, after the other screens.

namespace game {
class GameplayCanvasController;
class UpgrapePanel;
}  // namespace game

namespace screens {

class CompleteCanvasController;
class StarPopupCanvas;
class StaticCanvasController;

struct PlayLoopScreens {
  StaticCanvasController* registry = nullptr;
  game::GameplayCanvasController* hud = nullptr;
  game::UpgrapePanel* upgrapePanel = nullptr;
  CompleteCanvasController* complete = nullptr;
  StarPopupCanvas* starPopup = nullptr;
};

// Uses the scene's registry (one is made when the scene has none yet).
PlayLoopScreens BuildPlayLoopScreens();

}  // namespace screens
