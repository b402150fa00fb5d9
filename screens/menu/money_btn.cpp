/*
 * Keeps one text in step with the stored dollars, listening for ChangeDollar only while the
 * component is enabled.
 */
#include "screens/menu/money_btn.h"

#include "engine/ui/text.h"
#include "game/events/event_dispatcher.h"
#include "game/state/playerprefs_manager.h"
#include "sdk/services/utilities/extension.h"

namespace screens {

using game::EventCallback;
using game::EventDispatcher;
using game::EventID;

void MoneyBtn::OnEnable() {
  EventDispatcher::Instance()->RegisterListener(EventID::ChangeDollar, EventCallback::Of<&MoneyBtn::UpdateMoney>(this));
}

// ChangeDollar reports later changes, so the first value is written here; the handler ignores its
// parameter, and an empty one will do.
void MoneyBtn::Start() { UpdateMoney({}); }

void MoneyBtn::OnDisable() {
  if (auto* bus = EventDispatcher::Existing())
    bus->RemoveListener(EventID::ChangeDollar, EventCallback::Of<&MoneyBtn::UpdateMoney>(this));
}

void MoneyBtn::UpdateMoney(const game::EventParam&) {
  if (Money) Money->SetText(sdk::Extension::ToShortNumberString(game::PlayerprefsManager::Dollar()));
}

}  // namespace screens
