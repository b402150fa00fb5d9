/*
 * Raises one of the four upgrade tracks by a level, paid with money or granted for a video. Both
 * ways check the cap, count a step at the top of the shared price ladder in continuousUpgrape, and
 * end in RaiseLevel. That method announces the upgrade by event, makes sure the new level is
 * stored, and then saves the prices the ladder continues from. The order matters, since CashData
 * prices a level differently once a track has reached it.
 */
#include "game/economy/upgrape_purchase.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "game/economy/cash_data.h"
#include "game/economy/upgrape_info.h"
#include "game/economy/wallet.h"
#include "game/events/event_dispatcher.h"
#include "game/state/playerprefs_manager.h"

namespace game {
namespace {

using P = PlayerprefsManager;

void Post(EventID id, const EventParam& param = {}) { EventDispatcher::Instance()->PostEvent(id, param); }

}  // namespace

// Level, UpgradeEvent and StoreLevel throw for other booster types, so an unknown type should be
// tested here first.
bool UpgrapePurchase::IsTrack(BoosterType track) {
  return track == BoosterType::Power || track == BoosterType::Size || track == BoosterType::Treadmill ||
         track == BoosterType::Multiplier;
}

int UpgrapePurchase::Level(BoosterType track) {
  switch (track) {
    case BoosterType::Power: return P::PowerLevel();
    case BoosterType::Size: return P::SawSizeLevel();
    case BoosterType::Treadmill: return P::SpeedRollerLevel();
    case BoosterType::Multiplier: return P::MultiplierLevel();
    default: throw std::out_of_range("UpgrapePurchase: not an upgrade track");
  }
}

EventID UpgrapePurchase::UpgradeEvent(BoosterType track) {
  switch (track) {
    case BoosterType::Power: return EventID::UpgrapeSawPower;
    case BoosterType::Size: return EventID::UpgrapeSawSize;
    case BoosterType::Treadmill: return EventID::UpgrapeRollerSpeed;
    case BoosterType::Multiplier: return EventID::UpgrapeMultiplier;
    default: throw std::out_of_range("UpgrapePurchase: not an upgrade track");
  }
}

// Level 0 uses the first table entry, so the last level is size - 1: 39 for the 40 built-in steps.
// Power and Multiplier have no cap.
bool UpgrapePurchase::IsAtCap(BoosterType track) {
  const UpgrapeInfo& info = UpgrapeInfo::Instance();
  switch (track) {
    case BoosterType::Size: return Level(track) >= static_cast<int>(info.additionalSize.size()) - 1;
    case BoosterType::Treadmill: return Level(track) >= static_cast<int>(info.additionalSpeed.size()) - 1;
    default: return false;
  }
}

// May record the price as the ladder's next one, since GetUpgrapeCost stores what it computes.
int UpgrapePurchase::Price(BoosterType track) { return CashData::Instance().GetUpgrapeCost(Level(track) + 1); }

bool UpgrapePurchase::BuyWithMoney(BoosterType track) {
  if (IsAtCap(track)) return false;
  int level = Level(track);
  CashData& cash = CashData::Instance();
  // The wallet's notice is held back until SpendMoney has been posted below.
  auto spent = Wallet::Spend(static_cast<float>(cash.GetUpgrapeCost(level + 1)), DollarReason::Upgrape,
                             Wallet::Notice::Later);
  if (!spent) return false;
  // Only a purchase that pushes the top level up steepens the ladder. With the top at 5, a track
  // going from 3 to 4 pays the recorded price and leaves the count alone.
  if (level == P::GetMaxUpgrapeLevel()) cash.continuousUpgrape += 1;
  // Asked once more after the steepening: a new top level is recorded at
  // the steeper price, which is also what the spend effect shows.
  Post(EventID::SpendMoney, cash.GetUpgrapeCost(level + 1));
  Wallet::Announce(*spent);
  RaiseLevel(track, level);
  return true;
}

bool UpgrapePurchase::GrantForVideo(BoosterType track) {
  if (IsAtCap(track)) return false;
  int level = Level(track);
  // A free upgrade at the top makes the following ones dearer just as a paid one does.
  if (level == P::GetMaxUpgrapeLevel()) CashData::Instance().continuousUpgrape += 1;
  RaiseLevel(track, level);
  P::SetAmountRewardVideo(P::AmountRewardVideo() + 1);
  return true;
}

void UpgrapePurchase::StoreLevel(BoosterType track, int level) {
  switch (track) {
    case BoosterType::Power: P::SetPowerLevel(level); break;
    case BoosterType::Size: P::SetSawSizeLevel(level); break;
    case BoosterType::Treadmill: P::SetSpeedRollerLevel(level); break;
    case BoosterType::Multiplier: P::SetMultiplierLevel(level); break;
    default: throw std::out_of_range("UpgrapePurchase: not an upgrade track");
  }
}

// levelBefore is the level read before the event; comparing against it shows whether a handler did
// the raise. This relies on handlers having run by the time Post returns.
void UpgrapePurchase::RaiseLevel(BoosterType track, int levelBefore) {
  Post(UpgradeEvent(track), BoosterUpdateType::IncreaseLevel);
  // The scene's handler raises and stores the level. Without a live one the
  // purchase must not be lost: the level is stored here and applies when
  // the next level starts.
  int level = Level(track);
  if (level == levelBefore) {
    engine::Log::Warning(engine::Format("economy: nothing applied the {0} upgrade; storing level {1}",
                                        ToString(track), levelBefore + 1));
    StoreLevel(track, levelBefore + 1);
    level = levelBefore + 1;
  }
  // Needs the new level in place: the ladder then counts it as reached and returns its recorded
  // price instead of computing a fresh one.
  P::SetUpgrapeCost(level, static_cast<float>(CashData::Instance().GetUpgrapeCost(level)));
  SavePreBaseCostUpgrape();
  // Posted last, so listeners that ask for prices see the new level and the saved costs.
  Post(EventID::UpdatePrice);
}

// The saved base feeds the price floor in CalculateUpgrapeCost at a later level start. Until some
// track reaches level 2 the stored value is left untouched.
void UpgrapePurchase::SavePreBaseCostUpgrape() {
  if (P::GetMaxUpgrapeLevel() >= 2) P::SetPreBaseUpgrapeCost(CashData::Instance().upgrapeCost);
}

}  // namespace game
