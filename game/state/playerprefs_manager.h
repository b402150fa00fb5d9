#pragma once
// The game's progress between runs: every property is one key of the
// settings store, read at the moment of use and written at once, so a value
// written anywhere is seen by every reader in the same frame. Flags and
// arrays share the SDK's encodings (booleans 1/0, arrays "a|b|").

#include <string>
#include <vector>

namespace game {

class PlayerprefsManager {
 public:
  // These two are compile-time numbers, not keys: changing one takes a rebuild and leaves values
  // already in the store as they are.
  static constexpr float baseUpgrapePrice = 520.0f;
  static constexpr float baseArmPrice = 80.0f;

  static constexpr const char* PREF_LEVEL = "level";
  static constexpr const char* PREF_ARM_LEVEL = "arm_level";
  static constexpr const char* PREF_SAW_SIZE_LEVEL = "saw_size_level";
  static constexpr const char* PREF_POWER_LEVEL = "power_level";
  static constexpr const char* PREF_SPEED_ROLLER_LEVEL = "speed_roller_level";
  static constexpr const char* PREF_MULTIPLIER_LEVEL = "multiplier_level";
  static constexpr const char* PREF_DOLLAR = "dollar";
  static constexpr const char* PREF_PROGRESS = "current_progress";
  // The stars' money of a level end not yet claimed (0: none): a kill or a
  // reload while the level-complete popup waits pays it at the next level start.
  static constexpr const char* PREF_UNPAID_LEVEL_END = "level_end_unpaid_dollar";
  static constexpr const char* PREF_PRE_ARM_BASE_COST = "pre_arm_base_cost";
  static constexpr const char* PREF_PRE_UPGRAPE_COST = "pre_upgrape_cost";
  static constexpr const char* PREF_PRE_BASE_UPGRAPE_COST = "pre_base_upgrape_cost";
  // The one string here that ends in an underscore. Its accessors take a level, so it stands for a
  // price per level and not for a single price.
  static constexpr const char* PREF_UPGRAPE_COST = "upgrape_cost_";
  static constexpr const char* PREF_LOSE_COUNT = "lose_count";
  static constexpr const char* PREF_AMOUNT_BOOSTER_SIZE = "booster_size_count";
  static constexpr const char* PREF_AMOUNT_BOOSTER_POWER = "booster_power_count";
  static constexpr const char* PREF_AMOUNT_BOOSTER_SPEED = "booster_speed_count";
  static constexpr const char* PREF_AMOUNT_BOOSTER_MONEY = "booster_money_count";
  static constexpr const char* PREF_AMOUNT_REWARD_VIDEO = "amount_reward_video";
  static constexpr const char* PREF_CHECK_POINT_REWARD_BOX = "check_point_reward_box";
  static constexpr const char* PREF_CHECK_REPLAY = "check_replay";
  static constexpr const char* PREF_TUT_0 = "tut_0";
  static constexpr const char* PREF_SKIN_BUCKET = "skin_bucket";
  static constexpr const char* PREF_SKIN_CRUSHER = "skin_crusher";
  static constexpr const char* PREF_CHECK_SKIN_BUCKET_USING = "check_skin_bucket_using";
  static constexpr const char* PREF_CHECK_SKIN_CRUSHER_USING = "check_skin_crusher_using";
  // The spelling inside the string is part of the saved data; correcting it would lose the values
  // stored so far.
  static constexpr const char* PREF_FIRST_WEEK_GETED_REWARD = "fisrt_week_get_reward";
  static constexpr const char* PREF_WEEK_GETED_REWARD = "week_get_reward";
  static constexpr const char* PREF_CHECK_FIRST_WEEK_CLAIMED = "check_first_week_claimed";
  static constexpr const char* PREF_CURRENT_DAY = "user_current_day";
  static constexpr const char* PREF_AMOUNT_DAY_CLAIM = "amount_day_claimed_reward";
  // Here and in the next two lines the string is worded differently from the constant, so search
  // the stored settings for the string.
  static constexpr const char* PREF_SET_DAILY_REWARD = "first_day_reward";
  static constexpr const char* PREF_SET_DATA = "first_set_data";
  static constexpr const char* PREF_SET_FIRST_TRY_DATA = "first_data_try_out";
  static constexpr const char* PREF_TURNS_TRY_SKIN_BUCKET = "turns_try_skin_bucket";
  static constexpr const char* PREF_TURNS_TRY_SKIN_CRUSHER = "turns_try_skin_crusher";
  static constexpr const char* PREF_CHECK_SKIN_TRY = "check_skin_try";
  static constexpr const char* PREF_SKIN_TYPE_TRY = "skin_type_try";
  static constexpr const char* PREF_FIRST_OPEN_GAME = "first_open_game";
  static constexpr const char* PREF_RELAX_MODE = "relax_mode";

  // Index of the level being played, wrapped around the catalogue.
  static int Level();
  static void SetLevel(int value);
  static int ArmLevel();
  static void SetArmLevel(int value);
  static int SawSizeLevel();
  static void SetSawSizeLevel(int value);
  static int PowerLevel();
  static void SetPowerLevel(int value);
  static int SpeedRollerLevel();
  static void SetSpeedRollerLevel(int value);
  static int MultiplierLevel();
  static void SetMultiplierLevel(int value);
  static float Dollar();
  static void SetDollar(float value);
  static int Progress();
  static int UnpaidLevelEndDollar();
  static void SetUnpaidLevelEndDollar(int value);
  static void SetProgress(int value);
  static float PreArmBaseCost();
  static void SetPreArmBaseCost(float value);
  static float PreUpgrapeCost();
  static void SetPreUpgrapeCost(float value);
  static float PreBaseUpgrapeCost();
  static void SetPreBaseUpgrapeCost(float value);
  // Price of upgrade level `level`, shared by the four panel upgrades.
  static float GetUpgrapeCost(int level);
  // Stores the price; also becomes PreUpgrapeCost once an upgrade reached `level`.
  static void SetUpgrapeCost(int level, float cost);
  // The highest of the four panel upgrade levels (the arm does not count).
  static int GetMaxUpgrapeLevel();
  static int LoseCount();
  static void SetLoseCount(int value);
  static int AmountBoosterSize();
  static void SetAmountBoosterSize(int value);
  static int AmountBoosterPower();
  static void SetAmountBoosterPower(int value);
  static int AmountBoosterSpeed();
  static void SetAmountBoosterSpeed(int value);
  static int AmountBoosterMoney();
  static void SetAmountBoosterMoney(int value);
  static int AmountRewardVideo();
  // Stores the count and posts ChangeAmountVideo, even when it did not change.
  static void SetAmountRewardVideo(int value);
  static int CheckPointRewardBox();
  static void SetCheckPointRewardBox(int value);
  static int CheckReplay();
  static void SetCheckReplay(int value);
  static bool tut0();
  static void Settut0(bool value);
  static bool isFirstLevel();
  static std::vector<int> SkinBucket();
  static void SetSkinBucket(const std::vector<int>& value);
  static std::vector<int> SkinCrusher();
  static void SetSkinCrusher(const std::vector<int>& value);
  static int CheckSkinBucketUsing();
  static void SetCheckSkinBucketUsing(int value);
  static int CheckSkinCrusherUsing();
  static void SetCheckSkinCrusherUsing(int value);
  static std::vector<bool> FirstWeekGetedReward();
  static void SetFirstWeekGetedReward(const std::vector<bool>& value);
  static std::vector<bool> WeekGetedReward();
  static void SetWeekGetedReward(const std::vector<bool>& value);
  static bool CheckFirstWeekClaimed();
  static void SetCheckFirstWeekClaimed(bool value);
  static std::string CurrentDay();
  static void SetCurrentDay(const std::string& value);
  static int AmountDayClaim();
  static void SetAmountDayClaim(int value);
  static int SetDailyReward();
  static void SetSetDailyReward(int value);
  static int SetData();
  static void SetSetData(int value);
  static int SetFirstTryData();
  static void SetSetFirstTryData(int value);
  static std::vector<int> TurnsTrySkinBucket();
  static void SetTurnsTrySkinBucket(const std::vector<int>& value);
  static std::vector<int> TurnsTrySkinCrusher();
  static void SetTurnsTrySkinCrusher(const std::vector<int>& value);
  static int CheckSkinTry();
  static void SetCheckSkinTry(int value);
  static int SkinTypeTry();
  static void SetSkinTypeTry(int value);
  static int FirstOpenGame();
  static void SetFirstOpenGame(int value);
  static bool RelaxMode();
  static void SetRelaxMode(bool value);
};

}  // namespace game
