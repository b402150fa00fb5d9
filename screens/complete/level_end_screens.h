#pragma once
// The scene data of the level-end screens and the links the play loop uses
// to reach them. The level-complete popup's taps are "LevelComplete/ClaimButton"
// (the ×15 video), "LevelComplete/NoThanksButton" and
// "LevelComplete/CollectButton" (the skin gift); the star popup's
// "StarPopup/ClaimX2Button" and "StarPopup/ContinueButton".

namespace screens {

class CompleteCanvasController;
class StarPopupCanvas;
class StaticCanvasController;

// Each builds its popup as a root canvas, inactive until it opens.
CompleteCanvasController* BuildLevelCompletePopup(int sortingOrder = 30);
StarPopupCanvas* BuildStarPopup(int sortingOrder = 28);

// Points the play loop at the screens of the registry: the level-complete
// flow, the star popup, the rating and review prompts, the notice, the
// tutorial spotlight, the worn skins and the fading scene loader.
void LinkHudToScreens();
// Forgets those links (tests, scene teardown).
void UnlinkHudFromScreens();

}  // namespace screens
