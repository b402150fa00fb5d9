#pragma once
// The level-complete popup: the stars reached, the level, the money the
// stars earned, and two ways out — take the plain amount ("No, thanks",
// followed by an interstitial) or watch a rewarded video for fifteen times
// the amount. Ignored for 6 s, the countdown starts the video by itself. A
// gift shows how close the next skin earned by playing is. After the choice
// the level scene reloads, which moves the game on.

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/routine.h"
#include "game/events/event_callback.h"
#include "screens/complete/skin_gift_script.h"
#include "screens/popups/base_popup.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {
class StarPanel;
}

namespace screens {

using game::EventParam;

class CompleteCanvasController : public BasePopup {
 public:
  static constexpr float kCountdownSeconds = 6.0f;
  static constexpr int kVideoMultiplier = 15;
  static constexpr float kRestartSeconds = 1.5f;
  static constexpr float kNoThanksDelaySeconds = 3.0f;

  // What the skins offer to the gift: whether any skin earned by levels is
  // still to be had, and the best candidate (if any). Installed by the skin
  // data; without it the gift stays as built.
  struct SkinGiftOffer {
    bool hasAvailableSkin = false;
    std::optional<SkinGiftScript::Data> candidate;
  };
  static inline std::function<SkinGiftOffer()> skinGiftSource;
  // Opens the skin try-out's keep-it offer when it is due (not blocked, a
  // skin was tried this level); true when it shows. Installed by the try-out
  // popup; without it no keep-it offer holds the countdown back.
  static inline std::function<bool()> showKeepIt;

  // Scene data.
  engine::Text* dollarText = nullptr;
  engine::Text* levelText = nullptr;
  game::StarPanel* starPanel = nullptr;
  engine::Text* x1DollarText = nullptr;
  engine::Text* x3DollarText = nullptr;
  engine::Button* noThanksButton = nullptr;
  engine::Button* claimButton = nullptr;
  engine::GameObject* giftImage = nullptr;
  SkinGiftScript* skinGiftScript = nullptr;
  engine::Text* countDown = nullptr;

  // Run-time state.
  int x1Dollar = 0;
  int x3Dollar = 0;
  // Set up for this level end.
  bool isShow = false;
  bool isShowKeepIt = false;
  // A choice has been made (or the countdown ran out).
  bool isClamed = false;
  bool isStartCountDown = false;
  // Seconds left on the countdown.
  float time = kCountdownSeconds;

  // The level ended with `count` milestones and `percent` (0..1) broken.
  void SetStars(int count, float percent);
  // The claim button (and the countdown's end): the money times `multiplier` for a video.
  void Claim(int multiplier);
  // The no-thanks button: the plain money, then an interstitial.
  void NoThank();
  // After `time` seconds the countdown starts, unless the keep-it offer shows.
  engine::Task<> DelayShowX15(float time);
  // Writes the countdown label.
  void ShowTimeCountDown(const EventParam& param);
  void DisableAllButton();
  void EnableAllButton();
  // Starts DelayShowX15 as this popup's ×15-delay routine (the try-out popup does, when its offer is declined).
  void StartDelayShowX15(float time);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Task<> KeepItRoutine();
  engine::Task<> ShowNoThanksLater();
  engine::Task<> RestartRoutine();
  // Books the money, then lets the coins fly; the money labels follow.
  void PayOut(int amount);
  void StartRestart();
  void RefreshDollarText();

  engine::RoutineHandle keepItRoutine_;
  engine::RoutineHandle x15Routine_;
  engine::RoutineHandle restartRoutine_;
  engine::RoutineHandle noThanksRoutine_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace screens
