#pragma once
// The money bursts: coins fly from a popup to a money label, the label
// rolls to the stored money when the first coin lands, and the caller's
// action runs when the 25th of the 30 coins arrives (callers post
// ChangeDollar and refresh their labels there). Four channels: the level
// complete (coin), the star popup (money), the reward box and daily rewards.
// The money is always booked before the burst starts. While coins fly, the
// counter they fly to is lifted over the popups' dimming (drawn at
// `liftOrder`, letting pointers through), so they land on a lit counter.

#include <array>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace screens {

class CollectingEffect;

class CollectingEffectManager : public engine::Component {
 public:
  static constexpr int kCoins = 30;
  static constexpr int kActionCoin = 25;

  // The live manager, set at its first update.
  static CollectingEffectManager* Ins() { return ins_; }

  // Scene data, one block per channel.
  CollectingEffect* coinEffect = nullptr;
  engine::Transform* coinTarget = nullptr;
  std::string collectCoinSfx = "sfx_coin", startCoinSfx;
  engine::Text* targetText = nullptr;
  engine::Transform* coinContainer = nullptr;

  CollectingEffect* moneyEffect = nullptr;
  engine::Transform* moneyTarget = nullptr;
  std::string collectMoneySfx = "sfx_coin", startMoneySfx;
  engine::Text* targetTextMoney = nullptr;
  engine::Transform* moneyContainer = nullptr;

  CollectingEffect* moneyRewardEffect = nullptr;
  engine::Transform* moneyRewardTarget = nullptr;
  std::string collectMoneyRewardSfx = "sfx_coin", startMoneyRewardSfx = "Star-Appear";
  engine::Text* targetTextMoneyReward = nullptr;
  engine::Transform* moneyRewardContainer = nullptr;

  CollectingEffect* moneyDailyEffect = nullptr;
  engine::Transform* moneyDailyTarget = nullptr;
  std::string collectMoneyDailySfx = "sfx_coin";
  engine::Text* targetTextMoneyDaily = nullptr;
  engine::Transform* moneyDailyContainer = nullptr;

  // Canvas order the target counter is drawn at during a burst.
  int liftOrder = 34;
  static constexpr float kLiftSeconds = 2.5f;

  void EmitCoin(std::function<void()> onStartTouchTarget);
  void EmitMoney(std::function<void()> onStartTouchTarget);
  void EmitMoneyReward(std::function<void()> onStartTouchTarget);
  void EmitMoneyDaily(std::function<void()> onStartTouchTarget);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  struct Channel {
    CollectingEffect* effect;
    engine::Transform* target;
    const std::string* collectSfx;
    engine::Text* label;
    float labelSeconds;
  };
  void Emit(const Channel& channel, std::function<void()> onStartTouchTarget);
  void OnArrival(const Channel& channel, int arrived, const std::function<void()>& onStartTouchTarget);
  // Draws the counter holding `target` over the popups for kLiftSeconds.
  void Lift(engine::Transform* target);
  engine::Task<> LowerLater(engine::GameObject* counter, int generation);
  static void Lower(engine::GameObject* counter);
  int liftGeneration_ = 0;
  engine::GameObject* lifted_ = nullptr;

  static inline CollectingEffectManager* ins_ = nullptr;
};

}  // namespace screens
