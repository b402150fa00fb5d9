/*
 * Listens for the SpendMoney event and drops a pooled label showing the amount from the middle of
 * the button. The listener lives from Awake to OnDestroy. Each label travels on its own tween and
 * goes back to the pool on landing.
 */
#include "screens/effects/spend_money_effect.h"

#include <any>
#include <array>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/bricks/pool_manager.h"
#include "game/bricks/pool_object.h"
#include "game/events/event_dispatcher.h"

namespace screens {

using game::EventCallback;
using game::EventDispatcher;
using game::EventID;
using game::ObjectPoolPatternExample::PoolManager;
using game::ObjectPoolPatternExample::PoolObject;

void SpendMoneyEffect::Awake() {
  EventDispatcher::Instance()->RegisterListener(EventID::SpendMoney,
                                                EventCallback::Of<&SpendMoneyEffect::SpendMoney>(this));
}

void SpendMoneyEffect::OnDestroy() {
  // Existing can give null, in which case there is no dispatcher left to unregister from.
  if (auto* bus = EventDispatcher::Existing())
    bus->RemoveListener(EventID::SpendMoney, EventCallback::Of<&SpendMoneyEffect::SpendMoney>(this));
}

void SpendMoneyEffect::SpendMoney(const game::EventParam& param) {
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, so int is
  // tried, then float. A float loses its fraction: 12.9 becomes 12.
  if (const int* amount = std::any_cast<int>(&param)) money = *amount;
  else if (const float* value = std::any_cast<float>(&param)) money = int(*value);
  else {
    engine::Log::Warning("effects: SpendMoney without an amount");
    return;
  }
  PoolManager* pools = PoolManager::Instance();
  if (!pools || !buttonCoin) return;
  // From the middle of the button, whatever its pivot (the money pill's is its corner).
  glm::vec3 start = buttonCoin->Position();
  if (auto* rect = buttonCoin->gameObject().GetComponent<engine::RectTransform>()) {
    std::array<glm::vec3, 4> corners = rect->WorldCorners();
    // Averaging two opposite corners gives the centre: (0, 0) and (100, 40) make (50, 20).
    start = (corners[0] + corners[2]) * 0.5f;
  }
  PoolObject* label = pools->GetObjectFromPool(kPoolName, start, glm::quat(1, 0, 0, 0));
  if (!label) return;
  if (auto* text = label->gameObject().GetComponentInChildren<engine::Text>())
    text->SetText(engine::Format("-{0}", money));
  engine::GameObject* object = &label->gameObject();
  engine::Tweens::Move(object->transform(), start - glm::vec3(0, kDropUnits, 0), kSeconds)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([object] {
        // The pool is looked up again on landing rather than captured, as it may be gone a second
        // later.
        if (PoolManager* owner = PoolManager::Instance()) owner->ReturnObjectToPool(object);
      });
}

}  // namespace screens
