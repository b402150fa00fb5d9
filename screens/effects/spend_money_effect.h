#pragma once
// The minus-amount label that drops from a button when money is spent
// (SpendMoney). Labels come from the pool "SpendMoney"; several run at once.

#include "engine/core/component.h"
#include "game/events/event_callback.h"

namespace engine {
class Transform;
}

namespace screens {

class SpendMoneyEffect : public engine::Component {
 public:
  static constexpr const char* kPoolName = "SpendMoney";
  static constexpr float kDropUnits = 50;
  static constexpr float kSeconds = 1.0f;

  // Scene data: where the labels start.
  engine::Transform* buttonCoin = nullptr;
  // Run-time state: the last amount spent.
  int money = 0;

  // Handler of SpendMoney; the parameter is the amount as an int.
  void SpendMoney(const game::EventParam& param);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace screens
