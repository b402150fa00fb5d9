#pragma once
// The player's money. Every change of the balance goes through here: it is
// stored at once in the progress key "dollar" (PlayerprefsManager::Dollar),
// and ChangeDollar is posted carrying a DollarChange, the new balance and the
// change, so listeners need not read the store back.
//
//   if (Wallet::Spend(price, DollarReason::Booster)) TakeReward();
//
// A change shown by a flight of coins is made at once with Notice::Later and
// announced by the caller when the coins land (Wallet::Announce): the stored
// balance is never behind, the labels follow the coins.

#include <optional>

#include "game/events/event_callback.h"

namespace game {

// Why the balance moved.
enum class DollarReason {
  Bricks,      // a broken brick reached the magnet
  LevelEnd,    // the stars' money of a level end
  StarBonus,   // the star popup's money bonus
  Reward,      // daily reward, reward box, rewarded videos
  Upgrape,     // one of the four panel upgrades
  Booster,     // a booster bought from the booster panel
  ArmLength,   // an arm segment
  Tools,       // the developer tools' money button
};

struct DollarChange {
  float balance = 0.0f;  // after the change
  float change = 0.0f;   // signed: negative for a spend
  DollarReason reason = DollarReason::Bricks;
};

class Wallet {
 public:
  // When ChangeDollar is posted for a change.
  enum class Notice { Now, Later };

  static float Balance();
  static bool CanAfford(float price);

  // Adds money the play made. A negative or non-finite amount is refused
  // with a log line and leaves the balance as it was.
  static DollarChange Earn(float amount, DollarReason reason, Notice notice = Notice::Now);
  // Adds money given as a reward or bonus; refuses bad amounts like Earn.
  static DollarChange Grant(float amount, DollarReason reason, Notice notice = Notice::Now);
  // Takes `price` when the balance covers it; nothing (no change, no post)
  // when it does not or the price is negative or non-finite.
  static std::optional<DollarChange> Spend(float price, DollarReason reason, Notice notice = Notice::Now);

  // Posts ChangeDollar for a change made with Notice::Later, with the
  // balance as it stands at the post.
  static void Announce(const DollarChange& change);

  // The change a ChangeDollar post carries; null for a bare post.
  static const DollarChange* ChangeOf(const EventParam& param);
  // The balance a ChangeDollar post carries, or the stored one for a bare post.
  static float BalanceIn(const EventParam& param);

 private:
  static DollarChange Add(float amount, DollarReason reason, Notice notice, const char* verb);
  // The one write of the balance.
  static DollarChange Store(const DollarChange& change, Notice notice);
};

}  // namespace game
