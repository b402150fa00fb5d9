/*
 * Maps typed progress values onto the settings store, holding no copy of them here. Numbers and
 * text go straight to the engine's Prefs, while arrays and some flags pass through SDKPlayerPrefs,
 * which encodes them. Scalar reads name their own fallback, so a fresh store needs no seeding for
 * them. A few methods do more than pass a value along: the level is wrapped when read, storing an
 * upgrade price can update a second price, storing the video count notifies listeners, and a
 * negative reward box index is replaced on reading. Because the price rule reads the upgrade
 * levels, the order in which a caller writes levels and prices matters.
 */
#include "game/state/playerprefs_manager.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "engine/platform/prefs.h"
#include "game/events/event_dispatcher.h"
#include "game/levels/game_data_manager.h"
#include "sdk/services/stored_state/sdk_player_prefs.h"

namespace game {
namespace {

using engine::Prefs;
using sdk::SDKPlayerPrefs;

}  // namespace

// Wraps on reading only; the store keeps the running number, so it can grow past the catalogue's
// size.
int PlayerprefsManager::Level() {
  int stored = Prefs::GetInt(PREF_LEVEL, 0);
  int total = GameDataManager::Instance().TotalLevel();
  // With an empty catalogue the remainder below would divide by zero, so the stored number is
  // returned unwrapped.
  if (total <= 0) return stored;
  // With 10 levels, a stored 9 gives 9, 10 gives 0 and 23 gives 3.
  return stored % total;
}
// Stores the number as given, without wrapping. Passing Level() + 1 here drops the completed
// rounds: with 10 levels and 23 stored, it would write 4 rather than 24.
void PlayerprefsManager::SetLevel(int value) { Prefs::SetInt(PREF_LEVEL, value); }

// The arm has its own level and takes no part in GetMaxUpgrapeLevel(), so raising it never affects
// the price rule in SetUpgrapeCost().
int PlayerprefsManager::ArmLevel() { return Prefs::GetInt(PREF_ARM_LEVEL, 0); }
void PlayerprefsManager::SetArmLevel(int value) { Prefs::SetInt(PREF_ARM_LEVEL, value); }
int PlayerprefsManager::SawSizeLevel() { return Prefs::GetInt(PREF_SAW_SIZE_LEVEL, 0); }
void PlayerprefsManager::SetSawSizeLevel(int value) { Prefs::SetInt(PREF_SAW_SIZE_LEVEL, value); }
int PlayerprefsManager::PowerLevel() { return Prefs::GetInt(PREF_POWER_LEVEL, 0); }
void PlayerprefsManager::SetPowerLevel(int value) { Prefs::SetInt(PREF_POWER_LEVEL, value); }
int PlayerprefsManager::SpeedRollerLevel() { return Prefs::GetInt(PREF_SPEED_ROLLER_LEVEL, 0); }
void PlayerprefsManager::SetSpeedRollerLevel(int value) { Prefs::SetInt(PREF_SPEED_ROLLER_LEVEL, value); }
int PlayerprefsManager::MultiplierLevel() { return Prefs::GetInt(PREF_MULTIPLIER_LEVEL, 0); }
void PlayerprefsManager::SetMultiplierLevel(int value) { Prefs::SetInt(PREF_MULTIPLIER_LEVEL, value); }
float PlayerprefsManager::Dollar() { return Prefs::GetFloat(PREF_DOLLAR, 0.0f); }
void PlayerprefsManager::SetDollar(float value) { Prefs::SetFloat(PREF_DOLLAR, value); }
int PlayerprefsManager::UnpaidLevelEndDollar() { return Prefs::GetInt(PREF_UNPAID_LEVEL_END, 0); }
void PlayerprefsManager::SetUnpaidLevelEndDollar(int value) { Prefs::SetInt(PREF_UNPAID_LEVEL_END, value); }
int PlayerprefsManager::Progress() { return Prefs::GetInt(PREF_PROGRESS, 0); }
void PlayerprefsManager::SetProgress(int value) { Prefs::SetInt(PREF_PROGRESS, value); }

// Reads as 80 until a price has been stored.
float PlayerprefsManager::PreArmBaseCost() { return Prefs::GetFloat(PREF_PRE_ARM_BASE_COST, baseArmPrice); }
void PlayerprefsManager::SetPreArmBaseCost(float value) { Prefs::SetFloat(PREF_PRE_ARM_BASE_COST, value); }
float PlayerprefsManager::PreUpgrapeCost() { return Prefs::GetFloat(PREF_PRE_UPGRAPE_COST, baseUpgrapePrice); }
void PlayerprefsManager::SetPreUpgrapeCost(float value) { Prefs::SetFloat(PREF_PRE_UPGRAPE_COST, value); }
// Shares the 520 fallback with PreUpgrapeCost() but has a key of its own; SetUpgrapeCost() leaves
// this one untouched.
float PlayerprefsManager::PreBaseUpgrapeCost() {
  return Prefs::GetFloat(PREF_PRE_BASE_UPGRAPE_COST, baseUpgrapePrice);
}
void PlayerprefsManager::SetPreBaseUpgrapeCost(float value) { Prefs::SetFloat(PREF_PRE_BASE_UPGRAPE_COST, value); }

// Each level has a separate key made from the prefix and the number, so level 3 is read from
// "upgrape_cost_3". A level whose price was never stored costs 520; nothing is computed from the
// levels below it.
float PlayerprefsManager::GetUpgrapeCost(int level) {
  return Prefs::GetFloat(PREF_UPGRAPE_COST + std::to_string(level), baseUpgrapePrice);
}

void PlayerprefsManager::SetUpgrapeCost(int level, float cost) {
  Prefs::SetFloat(PREF_UPGRAPE_COST + std::to_string(level), cost);
  // Runs against the upgrade levels stored at this moment. With levels 2, 0, 1 and 0 the highest
  // is 2, so a price for level 2 is copied to PreUpgrapeCost while one for level 3 only gets its
  // own key. A caller that wants the copy must store the raised level before the price.
  if (GetMaxUpgrapeLevel() >= level) SetPreUpgrapeCost(cost);
}

// Reads the four levels afresh on each call; on a new store they are all 0, and so is the result.
int PlayerprefsManager::GetMaxUpgrapeLevel() {
  return std::max({PowerLevel(), SawSizeLevel(), SpeedRollerLevel(), MultiplierLevel()});
}

int PlayerprefsManager::LoseCount() { return Prefs::GetInt(PREF_LOSE_COUNT, 0); }
void PlayerprefsManager::SetLoseCount(int value) { Prefs::SetInt(PREF_LOSE_COUNT, value); }
// The booster setters take the new total, not a change: spending one means reading the amount and
// storing it less one. No range is enforced here.
int PlayerprefsManager::AmountBoosterSize() { return Prefs::GetInt(PREF_AMOUNT_BOOSTER_SIZE, 0); }
void PlayerprefsManager::SetAmountBoosterSize(int value) { Prefs::SetInt(PREF_AMOUNT_BOOSTER_SIZE, value); }
int PlayerprefsManager::AmountBoosterPower() { return Prefs::GetInt(PREF_AMOUNT_BOOSTER_POWER, 0); }
void PlayerprefsManager::SetAmountBoosterPower(int value) { Prefs::SetInt(PREF_AMOUNT_BOOSTER_POWER, value); }
int PlayerprefsManager::AmountBoosterSpeed() { return Prefs::GetInt(PREF_AMOUNT_BOOSTER_SPEED, 0); }
void PlayerprefsManager::SetAmountBoosterSpeed(int value) { Prefs::SetInt(PREF_AMOUNT_BOOSTER_SPEED, value); }
int PlayerprefsManager::AmountBoosterMoney() { return Prefs::GetInt(PREF_AMOUNT_BOOSTER_MONEY, 0); }
void PlayerprefsManager::SetAmountBoosterMoney(int value) { Prefs::SetInt(PREF_AMOUNT_BOOSTER_MONEY, value); }

int PlayerprefsManager::AmountRewardVideo() { return Prefs::GetInt(PREF_AMOUNT_REWARD_VIDEO, 0); }
void PlayerprefsManager::SetAmountRewardVideo(int value) {
  Prefs::SetInt(PREF_AMOUNT_REWARD_VIDEO, value);
  // Posted after the write, so a listener that calls AmountRewardVideo() in response reads the new
  // count.
  EventDispatcher::Instance()->PostEvent(EventID::ChangeAmountVideo);
}

// Guards the lower end only; an index past the last box is returned as stored, so the reader must
// handle that end.
int PlayerprefsManager::CheckPointRewardBox() {
  int checkPoint = Prefs::GetInt(PREF_CHECK_POINT_REWARD_BOX, 0);
  // The boxes are read by this index; only a damaged or edited store holds one below the first.
  if (checkPoint >= 0) return checkPoint;
  // Lasts for the whole run, so a getter that is called repeatedly does not flood the log.
  static bool reported = false;
  // exchange returns the old flag while setting it: the first call sees false and logs, later ones
  // see true and skip.
  if (!std::exchange(reported, true))
    engine::Log::Warning(engine::Format("prefs: {0} holds {1}; read as 0, the first box", PREF_CHECK_POINT_REWARD_BOX,
                                        checkPoint));
  // The stored value is left as it is, so the replacement happens on each read until
  // SetCheckPointRewardBox() writes a new index.
  return 0;
}
void PlayerprefsManager::SetCheckPointRewardBox(int value) { Prefs::SetInt(PREF_CHECK_POINT_REWARD_BOX, value); }
int PlayerprefsManager::CheckReplay() { return Prefs::GetInt(PREF_CHECK_REPLAY, 0); }
void PlayerprefsManager::SetCheckReplay(int value) { Prefs::SetInt(PREF_CHECK_REPLAY, value); }
// Only a stored 1 counts as done; any other number reads as false.
bool PlayerprefsManager::tut0() { return Prefs::GetInt(PREF_TUT_0, 0) == 1; }
void PlayerprefsManager::Settut0(bool value) { Prefs::SetInt(PREF_TUT_0, value ? 1 : 0); }
// Uses the wrapped level, so it is true again each time the stored number reaches a multiple of
// the catalogue's size, not just for a new player.
bool PlayerprefsManager::isFirstLevel() { return Level() == 0; }

// The array comes back by value, so editing it changes nothing in the store. To change one entry,
// read the array, edit it and pass the whole of it to the setter; the other array properties work
// the same way.
std::vector<int> PlayerprefsManager::SkinBucket() { return SDKPlayerPrefs::GetIntArray(PREF_SKIN_BUCKET); }
void PlayerprefsManager::SetSkinBucket(const std::vector<int>& value) {
  SDKPlayerPrefs::SetIntArray(PREF_SKIN_BUCKET, value);
}
std::vector<int> PlayerprefsManager::SkinCrusher() { return SDKPlayerPrefs::GetIntArray(PREF_SKIN_CRUSHER); }
void PlayerprefsManager::SetSkinCrusher(const std::vector<int>& value) {
  SDKPlayerPrefs::SetIntArray(PREF_SKIN_CRUSHER, value);
}
int PlayerprefsManager::CheckSkinBucketUsing() { return Prefs::GetInt(PREF_CHECK_SKIN_BUCKET_USING, 0); }
void PlayerprefsManager::SetCheckSkinBucketUsing(int value) { Prefs::SetInt(PREF_CHECK_SKIN_BUCKET_USING, value); }
int PlayerprefsManager::CheckSkinCrusherUsing() { return Prefs::GetInt(PREF_CHECK_SKIN_CRUSHER_USING, 0); }
void PlayerprefsManager::SetCheckSkinCrusherUsing(int value) {
  Prefs::SetInt(PREF_CHECK_SKIN_CRUSHER_USING, value);
}

std::vector<bool> PlayerprefsManager::FirstWeekGetedReward() {
  return SDKPlayerPrefs::GetBoolArray(PREF_FIRST_WEEK_GETED_REWARD);
}
void PlayerprefsManager::SetFirstWeekGetedReward(const std::vector<bool>& value) {
  SDKPlayerPrefs::SetBoolArray(PREF_FIRST_WEEK_GETED_REWARD, value);
}
std::vector<bool> PlayerprefsManager::WeekGetedReward() { return SDKPlayerPrefs::GetBoolArray(PREF_WEEK_GETED_REWARD); }
void PlayerprefsManager::SetWeekGetedReward(const std::vector<bool>& value) {
  SDKPlayerPrefs::SetBoolArray(PREF_WEEK_GETED_REWARD, value);
}
bool PlayerprefsManager::CheckFirstWeekClaimed() {
  return SDKPlayerPrefs::GetBoolean(PREF_CHECK_FIRST_WEEK_CLAIMED, false);
}
void PlayerprefsManager::SetCheckFirstWeekClaimed(bool value) {
  SDKPlayerPrefs::SetBoolean(PREF_CHECK_FIRST_WEEK_CLAIMED, value);
}

std::string PlayerprefsManager::CurrentDay() { return Prefs::GetString(PREF_CURRENT_DAY, ""); }
void PlayerprefsManager::SetCurrentDay(const std::string& value) { Prefs::SetString(PREF_CURRENT_DAY, value); }
int PlayerprefsManager::AmountDayClaim() { return Prefs::GetInt(PREF_AMOUNT_DAY_CLAIM, 0); }
void PlayerprefsManager::SetAmountDayClaim(int value) { Prefs::SetInt(PREF_AMOUNT_DAY_CLAIM, value); }
// A getter despite its name: the property itself is called SetDailyReward, and SetSetDailyReward()
// writes it. SetData() and SetFirstTryData() follow the same pattern, so calling them stores
// nothing.
int PlayerprefsManager::SetDailyReward() { return Prefs::GetInt(PREF_SET_DAILY_REWARD, 0); }
void PlayerprefsManager::SetSetDailyReward(int value) { Prefs::SetInt(PREF_SET_DAILY_REWARD, value); }
int PlayerprefsManager::SetData() { return Prefs::GetInt(PREF_SET_DATA, 0); }
void PlayerprefsManager::SetSetData(int value) { Prefs::SetInt(PREF_SET_DATA, value); }
int PlayerprefsManager::SetFirstTryData() { return Prefs::GetInt(PREF_SET_FIRST_TRY_DATA, 0); }
void PlayerprefsManager::SetSetFirstTryData(int value) { Prefs::SetInt(PREF_SET_FIRST_TRY_DATA, value); }

std::vector<int> PlayerprefsManager::TurnsTrySkinBucket() {
  return SDKPlayerPrefs::GetIntArray(PREF_TURNS_TRY_SKIN_BUCKET);
}
void PlayerprefsManager::SetTurnsTrySkinBucket(const std::vector<int>& value) {
  SDKPlayerPrefs::SetIntArray(PREF_TURNS_TRY_SKIN_BUCKET, value);
}
std::vector<int> PlayerprefsManager::TurnsTrySkinCrusher() {
  return SDKPlayerPrefs::GetIntArray(PREF_TURNS_TRY_SKIN_CRUSHER);
}
void PlayerprefsManager::SetTurnsTrySkinCrusher(const std::vector<int>& value) {
  SDKPlayerPrefs::SetIntArray(PREF_TURNS_TRY_SKIN_CRUSHER, value);
}

int PlayerprefsManager::CheckSkinTry() { return Prefs::GetInt(PREF_CHECK_SKIN_TRY, 0); }
void PlayerprefsManager::SetCheckSkinTry(int value) { Prefs::SetInt(PREF_CHECK_SKIN_TRY, value); }
// Falls back to 1, unlike the other integers here, which fall back to 0. In SkinType, 1 is Bucket
// and 0 is Crusher, so changing the fallback changes the type an unset store reads as.
int PlayerprefsManager::SkinTypeTry() { return Prefs::GetInt(PREF_SKIN_TYPE_TRY, 1); }
void PlayerprefsManager::SetSkinTypeTry(int value) { Prefs::SetInt(PREF_SKIN_TYPE_TRY, value); }
int PlayerprefsManager::FirstOpenGame() { return Prefs::GetInt(PREF_FIRST_OPEN_GAME, 0); }
void PlayerprefsManager::SetFirstOpenGame(int value) { Prefs::SetInt(PREF_FIRST_OPEN_GAME, value); }
bool PlayerprefsManager::RelaxMode() { return SDKPlayerPrefs::GetBoolean(PREF_RELAX_MODE, false); }
void PlayerprefsManager::SetRelaxMode(bool value) { SDKPlayerPrefs::SetBoolean(PREF_RELAX_MODE, value); }

}  // namespace game
