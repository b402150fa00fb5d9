#pragma once
// A money label that follows the stored money: it rewrites itself on every
// ChangeDollar while enabled, in the short number format ("12.5K").

#include "engine/core/component.h"
#include "game/events/event_callback.h"

namespace engine {
class Text;
}

namespace screens {

class MoneyBtn : public engine::Component {
 public:
  // Scene data.
  engine::Text* Money = nullptr;

  // Handler of ChangeDollar.
  void UpdateMoney(const game::EventParam& param);

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
};

}  // namespace screens
