#pragma once
// The booster offer: when a booster brick breaks, this panel slides in with
// the booster (saw size, saw power, roller speed, income, or an arm segment)
// and its take button — free on the first level, else for a rewarded video
// (the arm segment for money when the player has enough) — and closes by
// itself after a few seconds.

#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/boosters/booster_type.h"

namespace engine {
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace engine

namespace game {

class BoosterPanelController;
class SlideButton;

class BoosterPanel : public engine::Component {
 public:
  static constexpr float kOpenSeconds = 5.0f;
  // From this roller or size level on, the offer closes at once.
  static constexpr int kLevelOfNoOffer = 35;

  // Scene data.
  engine::Button* adsButton = nullptr;
  engine::Button* buyButton = nullptr;
  engine::UiImage* boosterIcon = nullptr;
  engine::UiImage* targetIcon = nullptr;
  engine::UiImage* adsIcon = nullptr;
  engine::GameObject* boosterTreadmill = nullptr;
  engine::GameObject* boosterMultiplier = nullptr;
  engine::GameObject* boosterPower = nullptr;
  engine::GameObject* boosterSize = nullptr;
  engine::Text* boosterPrice = nullptr;
  // The level label, holding the level text.
  engine::Text* previosLevel = nullptr;
  engine::Text* textLevel = nullptr;
  engine::Text* textAds = nullptr;
  engine::Text* armPriceText = nullptr;
  engine::GameObject* textMax = nullptr;
  engine::GameObject* textX2 = nullptr;
  engine::GameObject* textSpeed = nullptr;
  engine::GameObject* textMoney = nullptr;
  SlideButton* slideButton = nullptr;
  BoosterPanelController* boosterPanelController = nullptr;

  // Run-time state.
  BoosterType type = BoosterType::None;
  int price = 0;

  // Prepares the offer of `type`; null (and the panel closed) while the camera is focused.
  BoosterPanel* Initialize(BoosterType type);
  void Open();
  // Slides out; at once when forced.
  void Close(bool forceClose);
  void Close() { Close(false); }
  // Closes after `time` seconds (restarting the timer).
  void ClosePanel(float time);
  // The take button: free on the first level, else a rewarded video.
  void AdsClaim();
  void AdsClaimType(BoosterType type);
  // The buy button (arm segment): for money.
  void Claim();
  // Starts the booster of the current kind.
  void TakeReward();
  void TakeReward(BoosterType type);
  // The rewarded-video position of the current kind.
  std::string GetRewardType() const;
  static std::string GetRewardType(BoosterType type);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Task<> CloseLater(float seconds);
  // The first level's free take of the kind, if still unused (clears it).
  static bool TakeFreeBooster(BoosterType type);
  // GET IT gives the booster without a video (its free take is still there).
  static bool IsFree(BoosterType type);
  engine::RoutineHandle disableRoutine_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
