#pragma once
// Builds the two reward-box popups. The box-videos popup: "RewardVideo/WatchButton",
// "RewardVideo/CloseButton"; the box-opening popup: "RewardBoxOpen/ClaimButton".
// Reward tiles are "Rewards/Reward1".."Reward4" in each.

namespace engine {
class Transform;
}

namespace screens {

class RewardPopupCanvas;
class RewardVideoPopup;

class RewardBoxScreens {
 public:
  static constexpr int kTiles = 4;
  static constexpr int kIndicators = 10;

  static RewardVideoPopup* BuildVideoPopup(engine::Transform* canvas);
  static RewardPopupCanvas* BuildOpeningPopup(engine::Transform* canvas);
};

}  // namespace screens
