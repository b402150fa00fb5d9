#pragma once
// Buying a level of one of the four permanent upgrades (saw power, saw size,
// roller speed, income multiplier — named by their booster kinds Power,
// Size, Treadmill, Multiplier). This is the bookkeeping behind the upgrade
// panel's buttons: the price from the shared ladder, the money, the ladder's
// steepening for purchases at the top, the upgrade event that makes the
// scene raise and apply the level, and the stored price of the new level.
// The panel adds its effects (shine, notes, video offers) around it.

#include "game/boosters/booster_type.h"
#include "game/events/event_id.h"

namespace game {

class UpgrapePurchase {
 public:
  // The four tracks; true for Power, Size, Treadmill and Multiplier.
  static bool IsTrack(BoosterType track);
  // The track's stored level.
  static int Level(BoosterType track);
  // The upgrade event the track's scene components handle.
  static EventID UpgradeEvent(BoosterType track);
  // Saw size and roller speed end at their table's last entry; power and
  // the multiplier never do.
  static bool IsAtCap(BoosterType track);
  // Price of the track's next level.
  static int Price(BoosterType track);
  // Buys the next level with money when the stored money covers the price:
  // the money goes down by the price, the upgrade event is posted with
  // IncreaseLevel and the new level's price is stored. False (and nothing
  // changed) at the cap or without enough money.
  static bool BuyWithMoney(BoosterType track);
  // Grants the next level for a watched video: the same without the money,
  // and one more video toward the reward box. False (and nothing changed)
  // at the cap.
  static bool GrantForVideo(BoosterType track);
  // Once the ladder is past its second level, the next level's base price
  // carries over to the next level's computation.
  static void SavePreBaseCostUpgrape();

 private:
  static void StoreLevel(BoosterType track, int level);
  static void RaiseLevel(BoosterType track, int levelBefore);
};

}  // namespace game
