#pragma once
// One side slot of the gameplay screen. A booster slot shows one booster
// kind: its icon, the owned count (or a video sign when none is owned), and
// while the booster runs a count-down tab. Tapping it spends an owned
// booster, or takes one for free (first level) or for a rewarded video. The
// arm-length slot sells the level's next arm segment for money, and the last
// segment the level needs for a video when the player is short of money.

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"
#include "game/boosters/booster_type.h"
#include "game/events/event_callback.h"

namespace engine {
class Button;
class Shine;
class Sprite;
class Text;
class UiImage;
}  // namespace engine

namespace game {

class BoosterPanelController;
class SlideButton;

class SideBoosterInfo : public engine::Component {
 public:
  // Scene data.
  engine::UiImage* boosterIcon = nullptr;
  engine::UiImage* adsIcon = nullptr;
  engine::Text* textBoosterMax = nullptr;
  BoosterType type = BoosterType::None;
  engine::Text* timeText = nullptr;
  engine::Text* textAmountBooster = nullptr;
  engine::Button* takeButton = nullptr;
  engine::UiImage* takeButtonImage = nullptr;
  // The slot's face while its booster runs, and while idle.
  std::shared_ptr<engine::Sprite> activeTakeButton;
  std::shared_ptr<engine::Sprite> deactiveTakeButton;
  glm::vec4 activeColor{1.0f};
  glm::vec4 deactiveColor{1.0f};
  SlideButton* timeSlideButton = nullptr;
  SlideButton* takeSlideButton = nullptr;
  engine::Text* armPriceText = nullptr;
  // Attention effects while the arm segment is affordable.
  engine::Shine* uieffect = nullptr;
  engine::Tween tweenEffect;
  BoosterPanelController* boosterPanelController = nullptr;

  // Run-time state.
  // The kind's duration and what is left of it while it runs, seconds.
  float time = 0;
  float tempTime = 0;
  bool isTimeStart = false;
  // The arm-length price.
  float price = 0;

  bool IsTimeStart() const { return isTimeStart; }
  // The next arm segment is the last the level needs and the player cannot pay for it.
  bool isShowRewardLastArm() const;
  // The next arm segment goes for a rewarded video: the last one as above, or
  // any the player cannot pay for while no standing brick is left within the
  // arm's reach (nothing left to cut would ever pay for it).
  bool OffersArmForVideo() const;
  // No standing brick is left within the arm's reach (and some stand beyond it).
  static bool NothingLeftInReach();

  // Shows the slot for `type`, sliding in after `timeshow` seconds.
  void Initialize(BoosterType type, float timeshow);
  void Click();
  // Starts the count-down of the slot's booster.
  engine::Task<> StartTime();
  void StopTime();
  // Shows the owned count, or the video sign for none.
  void UpdateAmount(int amount);
  // The arm-length price and whether the slot can be tapped.
  void UpdateArmPrice();
  // Spends one owned booster of `type`.
  void ReduceAmountBooster(BoosterType type);

  void EnableTakeButton(bool enableAds);
  void DisableTakeButton(bool enableAds);
  // Interactive exactly when no booster runs.
  void CorrectTakeButtonInteractable();
  void DisableTakeButtonInteractable();

  // Handler of ChangeDollar (the arm-length slot).
  void OnChangeDollar(const EventParam& p);
  // The price of arm segment `armLevel` in this level.
  static int ArmPrice(int armLevel);
  // Whether the kind runs for a time (all but Length).
  static bool IsTimed(BoosterType kind);
  // The kind's running time from the scene's booster controller (else the booster data), seconds.
  static float Duration(BoosterType kind);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Task<> ShowSide(float seconds);
  void SetAttention(bool on);
  void SlideOutWhenArmComplete();
  void ShowVideoSign(bool show);
  void ShowAmount(bool show);
  engine::RoutineHandle showSideRoutine_;
  engine::RoutineHandle startTimeRoutine_;
  // Cleared when destroyed: a video's answer may come after the scene went.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool listensToDollar_ = false;
  // Whether the arm had nothing left in reach at the last look, and when to look again.
  bool outOfReach_ = false;
  double nextReachCheck_ = 0;
  int zoomOutListener_ = 0;
};

}  // namespace game
