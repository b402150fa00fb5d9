#pragma once
// The gameplay screen: the level number, the progress bar of broken bricks
// with the pass-threshold line and the milestone stars, the Next control
// (shown once the level counts as passed), the back button, the booster
// slots and the arm-length offer. Each milestone passed flies a trail from
// the broken brick to its star, lights the star and opens the star reward
// popup. The screen also closes the tutorial on the first touch and reports
// the start of the very first level.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/events/event_callback.h"

namespace engine {
class GameObject;
class RectTransform;
class Slider;
class Text;
class UiImage;
}  // namespace engine

namespace game {

class BoosterPanelController;
class ReachStarEffect;
class SlideButton;
class StarScript;

class GameplayCanvasController : public engine::Component {
 public:
  // The store key that marks the first level's start as reported.
  static constexpr const char* kTutLevelZeroKey = "tutLevelZero";
  // The remote rating level's default, for a start before remote
  // configuration (the pass threshold's is GameController::PassThreshold's).
  static constexpr double kDefaultRateLevel = 4;

  // The controller in the loaded scene (the screen registry's
  // gameplayCanvasController, for code below the screens), or null.
  static GameplayCanvasController* Instance();

  GameplayCanvasController();
  ~GameplayCanvasController() override;

  // Scene data.
  engine::Text* levelText = nullptr;
  // The "LEVEL" word in front of the number.
  engine::Text* levelCaption = nullptr;
  engine::Slider* slider = nullptr;
  std::vector<StarScript*> starScripts;
  // Milestone fractions in [0, 1], ascending, one per star.
  std::vector<float> mileStone;
  engine::UiImage* line = nullptr;
  // The booster offer panel's object; hidden when the screen is enabled.
  engine::GameObject* boosterPanel = nullptr;
  engine::GameObject* nextButton = nullptr;
  engine::GameObject* backButton = nullptr;
  BoosterPanelController* boosterPanelController = nullptr;
  SlideButton* lengthUpgrapeSlideButton = nullptr;
  // The back button's own slide.
  SlideButton* backSlideButton = nullptr;
  ReachStarEffect* reachStarEffect = nullptr;
  engine::RectTransform* rectProgressBar = nullptr;
  // Width of the bar in its own units (taken when created).
  float widthProgressBar = 0;

  // Run-time state: milestones reached in this level.
  int mileStoneSucceed = 0;

  // The pass threshold as a fraction (remote percent / 100).
  static float thresholdLine();
  int totalStars() const { return static_cast<int>(mileStone.size()); }

  // Shows level index `level` as its number (level + 1).
  void SetLevelText(int level);
  // Shows that the player's own picture is played: a caption in place of the number.
  void SetCustomLevelText();
  // The bar shows `percent`; milestones it passes light their stars, with a
  // trail from `go` (the broken brick).
  void SetProgress(float percent, engine::GameObject* go);
  // World position of the last star reached, or zero before any.
  glm::vec3 GetStarPos() const;
  // World position of star `index` (0-based), or zero when there is none.
  glm::vec3 GetStarPos(int index) const;
  // Places the threshold line and the stars along the bar.
  void SetStarPos();

  // The two controls.
  void Next();
  void Back();
  // Next or Back was pressed: the level's end is on its way (a rating prompt may still be up).
  bool IsEnding() const { return ending_; }
  // Opens the level-complete flow with the stars and the broken share.
  void CanVasDone();

  // The first touch of the level.
  void OnEndTutorial(const EventParam& p);
  // Shows a side slot for every booster kind the player owns.
  void CheckAmountBooster();
  // Refreshes the owned counts of the visible side slots.
  void ChangeAmount(const EventParam& p);

  // Runs the milestones for one broken brick (several may run at once).
  engine::Task<> CheckMileStone(float percent, engine::GameObject* go);

  // Shows the Next control (the level counts as passed) and hides the back
  // button (the whole wall is broken): the level controller's two calls.
  void ShowNextButton();
  void HideBackButton();
  // Play starts: the screen (and the canvases above it) comes on...
  void ShowScreen();
  // ...with no booster slot and the back button and the arm-length offer
  // out of view until the first touch.
  void PrepareForPlay();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static inline GameplayCanvasController* instance_ = nullptr;
  bool ending_ = false;
};

}  // namespace game
