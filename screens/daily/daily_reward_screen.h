#pragma once
// Builds the daily-reward popup: seven day tiles (the last one wide), the
// claim and the doubled claim. Controls: "DailyReward/ClaimButton",
// "DailyReward/ClaimX2Button", "DailyReward/CloseButton"; tiles "DailyReward/Day1".."Day7".

namespace engine {
class Transform;
}

namespace screens {

class DailyRewardCanvasController;

class DailyRewardScreen {
 public:
  static DailyRewardCanvasController* Build(engine::Transform* canvas);
};

}  // namespace screens
