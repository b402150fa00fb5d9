/*
 * Turns requests for money into one stored balance and one event. Earn and Grant meet in Add,
 * while Spend makes its own check against the balance; accepted amounts from both go on to Store,
 * which writes first and then announces, unless the caller asked to do that later.
 */
#include "game/economy/wallet.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "game/events/event_dispatcher.h"
#include "game/events/event_id.h"
#include "game/state/playerprefs_manager.h"

namespace game {
namespace {

// Zero is allowed. NaN has to be caught here because balance < price is false for it, which would
// let the spend through.
bool Usable(float amount) { return std::isfinite(amount) && amount >= 0.0f; }

void Refuse(const char* verb, float amount) {
  engine::Log::Warning(engine::Format("wallet: refusing to {0} {1}", verb, amount));
}

}  // namespace

float Wallet::Balance() { return PlayerprefsManager::Dollar(); }

bool Wallet::CanAfford(float price) { return Balance() >= price; }

DollarChange Wallet::Earn(float amount, DollarReason reason, Notice notice) {
  return Add(amount, reason, notice, "earn");
}

DollarChange Wallet::Grant(float amount, DollarReason reason, Notice notice) {
  return Add(amount, reason, notice, "grant");
}

DollarChange Wallet::Add(float amount, DollarReason reason, Notice notice, const char* verb) {
  DollarChange change{Balance(), 0.0f, reason};
  if (!Usable(amount)) {
    Refuse(verb, amount);
    return change;
  }
  change.balance += amount;
  change.change = amount;
  return Store(change, notice);
}

std::optional<DollarChange> Wallet::Spend(float price, DollarReason reason, Notice notice) {
  if (!Usable(price)) {
    Refuse("spend", price);
    return std::nullopt;
  }
  const float balance = Balance();
  if (balance < price) return std::nullopt;
  return Store({balance - price, -price, reason}, notice);
}

DollarChange Wallet::Store(const DollarChange& change, Notice notice) {
  PlayerprefsManager::SetDollar(change.balance);
  if (notice == Notice::Now) Announce(change);
  return change;
}

void Wallet::Announce(const DollarChange& change) {
  DollarChange now = change;
  // The balance may have moved since a delayed change: with 100 + 50 stored and 30 spent since,
  // the post carries 120 with a change of 50.
  now.balance = Balance();
  EventDispatcher::Instance()->PostEvent(EventID::ChangeDollar, now);
}

// The pointer form of any_cast gives null for another type instead of throwing. The result points
// into param and lasts no longer than it does.
const DollarChange* Wallet::ChangeOf(const EventParam& param) { return std::any_cast<DollarChange>(&param); }

float Wallet::BalanceIn(const EventParam& param) {
  const DollarChange* change = ChangeOf(param);
  return change ? change->balance : Balance();
}

}  // namespace game
