#pragma once
// The player behind --autoplay. It plays only as a player can: it looks at
// the screen (the controls a tap would reach, the wall, the arm) and acts
// with a finger and nothing else — taps on controls, and a finger held and
// dragged on the on-screen joystick to steer the saw. It never writes the
// store, posts events or calls into the game, so a flow that a player cannot
// get through stops the bot as well.
//
// What it does, screen by screen:
//  - a popup or dialog in front: it answers with one of its buttons — a
//    video, a claim or a try-out some of the time, "No, thanks", "Later" or
//    the close button otherwise (the seed decides, once per appearance);
//  - the tutorial's spotlight: it taps the control the spotlight shows;
//  - a full-screen test ad (windowed runs): it closes it once the close
//    button is offered and a rewarded one has paid;
//  - the main menu: now and then one of the upgrades, the daily reward,
//    the reward box or the shop first, then Play;
//  - play: it steers towards the nearest standing brick it can reach, takes
//    some booster offers and side slots, taps the arm-length slot when the
//    bricks left are out of reach, and presses Next when it shows (on some
//    seeds only once nothing is left in reach).
// The seed (--seed) draws every one of these choices, so different seeds
// walk different paths through the screens.
//
// When nothing has moved on for `stallSeconds` (no brick broken, no scene
// loaded, no control tapped that was not tapped since the last of those),
// it says once which screen is in front and what it waited for, writes the
// screens' object tree to the log and ends the program with kStallExitCode.
// It writes what it does as "bot: ..." log lines.

#include <map>
#include <random>
#include <set>
#include <string>

#include <glm/glm.hpp>

#include "app/bot/brick_targets.h"
#include "app/bot/control_scan.h"
#include "engine/core/component.h"

namespace engine {
class GameObject;
class Joystick;
}  // namespace engine

namespace game {
class GameController;
class SawMovement;
}  // namespace game

namespace app {

class AutoplayBot : public engine::Component {
 public:
  // The exit code of a run that stalled.
  static constexpr int kStallExitCode = 3;

  // Level ends after which the bot quits the game (-1: plays on).
  int levelsToPlay = -1;
  // Seconds of game time without progress before the bot gives up the run.
  double stallSeconds = 60.0;

  // Creates the bot on an object that survives scene loads; `seed` draws its choices.
  static AutoplayBot* Create(int levels, unsigned seed = 1);

  int LevelsEnded() const { return levelsEnded_; }
  bool Stalled() const { return stalled_; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // What the bot waits for, for the stall message.
  struct Awaited {
    std::string what;  // "LevelCompleteCanvas/LevelComplete/NoThanksButton", "a brick in reach"
    std::string why;   // why it is not there yet ("... is covered by ...")
  };

  void Decide();
  bool AnswerTestAd();
  bool AnswerSpotlight();
  bool AnswerPopup();
  void MenuStep(game::GameController& controller);
  void PlayStep(game::GameController& controller);
  // Taps the control once it holds still; false while it does not.
  bool Tap(const bot::SeenControl& control, const std::string& note = {});
  void Await(const std::string& what, engine::GameObject* object = nullptr);
  void Await(const std::string& what, const std::string& why);
  bool Chance(double probability);

  void StartLevel(game::GameController& controller);
  void OnSceneLoaded();
  void EndLevel();
  void Progressed();
  void CheckStall();
  void Stall();
  std::string ScreenInFront() const;
  // The bricks left, the nearest of them and the blade, for the stall message.
  std::string DescribeWall(game::GameController& controller) const;

  // Steering: a finger on the joystick's touch area, dragged towards the target.
  void Steer(game::GameController& controller);
  bool Press(const bot::SeenControl& panel);
  void Release();
  bot::Reach CurrentReach(game::GameController& controller) const;

  std::mt19937 random_;
  // The seed's temperament: how often it takes a video, claim or try-out,
  // and how often it stops at Next rather than clearing the wall.
  double takeOffers_ = 0.3;
  double stopAtNext_ = 0.6;
  // How often a menu visit goes for an upgrade before Play.
  double buysUpgrades_ = 0.5;

  bot::ControlScan scan_;
  bot::BrickTargets targets_;
  game::GameController* controller_ = nullptr;
  game::SawMovement* movement_ = nullptr;
  engine::Joystick* joystick_ = nullptr;
  // The cell of the brick the saw is steered to.
  std::optional<glm::ivec2> target_;
  double targetSince_ = 0;
  float targetDistance_ = 0;
  double nextRetarget_ = 0;
  double nextTap_ = 0;
  // A control the bot wants to tap was still moving at the last look.
  bool settling_ = false;
  std::string lastTapPath_;
  double lastTapAt_ = -100;
  double nextSlotTap_ = 0;
  double noTargetSince_ = -1;
  bool fingerDown_ = false;
  glm::vec2 pressedAt_{0.0f};
  bool touched_ = false;
  bool levelStarted_ = false;
  bool stopsAtNext_ = true;
  // Per scene load: what the menu visit is to do before Play.
  std::vector<std::string> menuPlan_;
  bool menuPlanned_ = false;
  // Per appearance of a popup (its path): whether it is answered with an offer taken.
  std::map<std::string, bool> answers_;
  // Per appearance of an offer beside the play field: whether it is taken.
  std::map<std::string, bool> offers_;

  // Progress, for the stall watch.
  double lastProgress_ = 0;
  int brokenSeen_ = -1;
  std::set<std::string> tappedSinceProgress_;
  Awaited awaited_;
  bool describeWall_ = false;
  bool stalled_ = false;
  bool quitting_ = false;

  int levelsEnded_ = 0;
  int sceneListener_ = 0;
};

}  // namespace app
