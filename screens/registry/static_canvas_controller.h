#pragma once
// The registry through which game code reaches the screens of the level
// scene. Every screen exists once per scene load and is shown and hidden,
// never loaded; the scene builder fills these fields. One instance per
// scene: a second one destroys itself, and the reference clears when the
// instance goes (the scene reloads after every level, so it is rebuilt).
//
//   StaticCanvasController::Instance()->notifyCanvasController->Initialize("Ads not available");

#include "engine/core/component.h"

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine

namespace game {
class GameplayCanvasController;
}  // namespace game

namespace screens {

class CompleteCanvasController;
class DailyRewardCanvasController;
class MainCanvasController;
class NotifyCanvasController;
class RateCanvasController;
class RewardBoxCanvasController;
class SettingCanvasController;
class ShopCanvasController;
class StarPopupCanvas;
class TryOutPopUpController;

class StaticCanvasController : public engine::Component {
 public:
  // The live registry, or null (no level scene, or between loads).
  static StaticCanvasController* Instance() { return instance_; }

  // Scene data: screen objects.
  engine::Canvas* canvas = nullptr;                // the main screen canvas
  engine::GameObject* lowerMainPanel = nullptr;    // lower button row of the main menu
  engine::GameObject* joystickPanel = nullptr;     // steering area, shown when play starts
  engine::GameObject* gameplayCanvas = nullptr;    // gameplay HUD screen
  engine::GameObject* rateCanvas = nullptr;
  engine::GameObject* settingCanvas = nullptr;
  engine::GameObject* notifiCanvas = nullptr;
  engine::GameObject* tutGO = nullptr;             // tutorial panel, shown when play starts
  // Scene data: controllers.
  game::GameplayCanvasController* gameplayCanvasController = nullptr;
  CompleteCanvasController* completeCanvasController = nullptr;
  MainCanvasController* mainCanvasController = nullptr;
  RateCanvasController* rateCanvasController = nullptr;
  SettingCanvasController* settingCanvasController = nullptr;
  NotifyCanvasController* notifyCanvasController = nullptr;
  StarPopupCanvas* starpopupCanvasController = nullptr;
  RewardBoxCanvasController* rewardBoxCanvasController = nullptr;
  ShopCanvasController* shopCanvasController = nullptr;
  DailyRewardCanvasController* DailyRewardController = nullptr;
  TryOutPopUpController* tryOutPopUpController = nullptr;

  // The screen half of starting play: hides the main menu's lower row,
  // shows the steering area, the gameplay screen and the tutorial panel.
  // Runs once per scene, reached only from the level's SetupPlay (the Play
  // control, or the very first start) through ScreenLinks.
  void ShowPlayScreens();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline StaticCanvasController* instance_ = nullptr;
  bool playScreensShown_ = false;
};

}  // namespace screens
