#pragma once
// The player behind --autoplay. It plays the game through the screens, as a
// player would, tapping controls by name through the UI system: it presses
// Play (the very first start goes straight into play), touches the screen
// once, steers the saw's joystick towards the nearest standing bricks it
// can reach and sweeps the wall, buys arm segments on the arm-length slot
// when the bricks left are out of reach, takes the star popup's plain
// bonus, taps Next once it shows, "No, thanks" on the level-complete
// popup, the control the tutorial's spotlight points at, and the close
// button of a windowed run's full-screen test ad. It writes what
// it does as "bot: ..." log lines.
//
// Where a screen is missing from the scene the bot stands in for it: the
// tutorial's first touch, the HUD's Next and Back, the level-complete
// popup's plain reward, each only while nothing else answers for it.

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
}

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

  // The control whose path ends with `path` ("Hud/NextButton") in the
  // loaded screens, active or not; null when there is none.
  static engine::GameObject* FindControl(const std::string& path);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void StartLevel(game::GameController& controller);
  // Whether a player could tap the control now (and the last tap has landed).
  bool Tappable(const std::string& path) const;
  bool Tappable(engine::GameObject* control, const std::string& path) const;
  // Taps the control when a player could; false (and nothing done) otherwise.
  bool TapControl(const std::string& path);
  bool TapControl(engine::GameObject* control, const std::string& path);
  // Taps what the screens in front ask for: the star popup, the rating
  // prompt, the level-complete popup. True while one of them is in front.
  bool AnswerPopups();
  // Closes the windowed "Test Ad" once its close button shows (a rewarded
  // one once it has paid). True while the ad is on screen.
  bool CloseTestAd();
  void FirstTouch(game::GameController& controller);
  void PressNext(game::GameController& controller);
  void GiveUp(game::GameController& controller);
  // The level-complete popup's choice of the plain reward.
  void CompleteLevel(int count, float percent);
  engine::Task<> RestartAfter(float seconds);
  void EndLevel();
  void OnSceneLoaded();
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
  bool ending_ = false;
  bool waitingForMoney_ = false;
  bool installedFlow_ = false;
  bool levelStarted_ = false;
  double nextTap_ = 0;
  // Where each control was seen on the last two frames it was looked at.
  struct Sighting {
    glm::vec2 centre{0.0f}, previousCentre{0.0f};
    long frame = -10, previousFrame = -10;
  };
  mutable std::map<std::string, Sighting> sightings_;
  int levelsEnded_ = 0;
  int sceneListener_ = 0;
  double nextPrivacyTap_ = 0;
};

}  // namespace app
