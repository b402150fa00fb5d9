#pragma once
// Where the play loop reaches the screens that sit a layer above it: the
// star reward popup, the rating and review prompts, the one-second notice,
// the tutorial spotlight, the level-complete popup, the worn skins and the
// fading scene loader. The screens install these links when their scene is
// built; a link that is not installed logs a line and does nothing (the
// rating prompt then runs its continuation at once, and a reload goes
// without the fade, so a level can still end).

#include <functional>
#include <string>

namespace engine {
class RectTransform;
}

namespace game {

class ScreenLinks {
 public:
  struct Links {
    // The star reward popup for milestone `star` (1-based) reached at `percent` (0..1).
    std::function<void(float percent, int star)> setStarPopup;
    // Opens the rating prompt; `onClose` runs when it closes.
    std::function<void(std::function<void()> onClose)> openRatePopup;
    // A short notice ("Ads not available").
    std::function<void(const std::string& message)> notify;
    // Spotlights an element with a hole of `size` canvas units, and lets it go.
    std::function<void(engine::RectTransform* target, float size)> tutorialZoomIn;
    std::function<void()> tutorialZoomOut;
    // Whether the level-complete popup has been set up for this level end.
    std::function<bool()> isLevelCompleteShown;
    // The screen half of starting play: the menu's lower row goes, the
    // steering area, the gameplay screen and the tutorial panel come.
    std::function<void()> showPlayScreens;
    // Puts the worn skins on again from the store.
    std::function<void()> checkSkinUsing;
    // Starts the in-app review prompt.
    std::function<void()> showReview;
    // Claims the level-complete popup's money times `multiplier`, unless it
    // has claimed already.
    std::function<void(int multiplier)> claimMoney;
    // Loads `sceneName` behind the fade panel; `onComplete` runs once the
    // panel has faded out again. False when the panel could not take it.
    std::function<bool(const std::string& sceneName, std::function<void()> onComplete)> loadSceneFade;
  };

  static void Install(Links links);
  static void Uninstall();
  // Sets only the showPlayScreens link: the screen registry offers it as
  // soon as it exists, so SetupPlay reaches the play screens in any scene.
  static void LinkPlayScreens(std::function<void()> show);
  static const Links& Current();

  static void SetStarPopup(float percent, int star);
  static void OpenRatePopup(std::function<void()> onClose);
  static void Notify(const std::string& message);
  static void TutorialZoomIn(engine::RectTransform* target, float size);
  static void TutorialZoomOut();
  static bool IsLevelCompleteShown();
  static void ShowPlayScreens();
  static void CheckSkinUsing();
  static void ShowReview();
  static void ClaimMoney(int multiplier);
  // False (nothing loaded) when no fade panel is installed or it refused.
  static bool LoadSceneFade(const std::string& sceneName, std::function<void()> onComplete);
};

}  // namespace game
