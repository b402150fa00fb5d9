/*
 * Keeps a money label current by listening to ChangeDollar between OnEnable and OnDisable, with
 * both calls naming the same method and object so that the removal matches the registration.
 */
#include "screens/menu/money_btn.h"

#include "engine/ui/text.h"
#include "game/economy/wallet.h"
#include "game/events/event_dispatcher.h"
#include "sdk/services/utilities/extension.h"

namespace screens {

using game::EventCallback;
using game::EventDispatcher;
using game::EventID;

void MoneyBtn::OnEnable() {
  EventDispatcher::Instance()->RegisterListener(EventID::ChangeDollar, EventCallback::Of<&MoneyBtn::UpdateMoney>(this));
}

// Writes the first amount without waiting for an event, using an empty parameter.
void MoneyBtn::Start() { UpdateMoney({}); }

void MoneyBtn::OnDisable() {
  if (auto* bus = EventDispatcher::Existing())
    bus->RemoveListener(EventID::ChangeDollar, EventCallback::Of<&MoneyBtn::UpdateMoney>(this));
}

void MoneyBtn::UpdateMoney(const game::EventParam& param) {
  if (Money) Money->SetText(sdk::Extension::ToShortNumberString(game::Wallet::BalanceIn(param)));
}

}  // namespace screens
