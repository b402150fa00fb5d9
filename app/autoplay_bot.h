#pragma once
// The player behind --autoplay. It plays the game through the operations a
// player's controls use: it presses Play (the very first start goes
// straight into play), steers the saw's joystick towards the nearest
// standing bricks it can reach and sweeps the wall, buys arm segments
// through the arm-length offer when the bricks left are out of reach, and
// ends the level where Next shows, taking the plain reward. It writes what
// it does as "bot: ..." log lines. It taps the controls by name through the
// UI system, as a finger would: Play, Next, Back, the star popup's Continue,
// the rating prompt's close and the level-complete popup's no-thanks, and it
// touches the screen to end the tutorial.
//
// In a scene without those screens the bot stands in for them: the HUD's
// first-level start report and the level-complete popup's plain reward, each
// only while nothing else answers for it.

#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/ui/ui_rect.h"

namespace game {
class BrickScript;
class GameController;
class SawMovement;
class SteeringInput;
}  // namespace game

namespace app {

class AutoplayBot : public engine::Component {
 public:
  // Star milestones of the gameplay HUD, as fractions of the wall.
  static constexpr float kMilestones[] = {0.3f, 0.6f, 0.9f};
  static constexpr int kTotalStars = 3;

  // Level ends after which the bot quits the game (-1: plays on).
  int levelsToPlay = -1;
  // Game seconds a level may take before the bot gives up on it.
  double giveUpSeconds = 600.0;

  // Creates the bot on an object that survives scene loads.
  static AutoplayBot* Create(int levels);

  int LevelsEnded() const { return levelsEnded_; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void StartLevel(game::GameController& controller);
  // Taps the main menu's Play control, as a player would.
  void PressPlay(game::GameController& controller);
  void FirstTouch(game::GameController& controller);
  void PressNext(game::GameController& controller);
  // Taps a control of the screens once a finger could; true while it is shown.
  bool TapWhenShown(const char* path, const std::string& what);
  // The star popup's Continue, the rating prompt's close and the level-complete
  // popup's no-thanks; true while one of them holds the screen.
  bool AnswerPopups();
  void GiveUp(game::GameController& controller);
  // The level-complete popup's choice of the plain reward.
  void CompleteLevel(int count, float percent);
  engine::Task<> RestartAfter(float seconds);
  void EndLevel();
  void Steer(game::GameController& controller);
  bool BuyArmSegment();
  // Where the blade can cut: within `distance` of the arm's root.
  struct Reach {
    glm::vec3 root{0.0f};
    float distance = 0;
    bool valid = false;
  };
  Reach CurrentReach() const;
  game::BrickScript* ChooseTarget(game::GameController& controller, const glm::vec3& point);
  static int StarsAt(float progress);

  game::GameController* controller_ = nullptr;
  game::SawMovement* movement_ = nullptr;
  game::SteeringInput* steering_ = nullptr;
  game::BrickScript* target_ = nullptr;
  std::set<std::pair<int, int>> skipped_;
  std::vector<game::BrickScript*> candidates_;
  double levelStart_ = 0;
  double targetSince_ = 0;
  float targetDistance_ = 0;
  double nextRetarget_ = 0;
  bool touched_ = false;
  double nextPlayTap_ = 0;
  double nextTap_ = 0;
  bool tapped_ = false;
  std::string lastTapPath_;
  int stillFrames_ = 0;
  engine::UiRect lastTapRect_;
  bool ending_ = false;
  bool waitingForMoney_ = false;
  bool installedFlow_ = false;
  int levelsEnded_ = 0;
  int sceneListener_ = 0;
  double nextPrivacyTap_ = 0;
};

}  // namespace app
