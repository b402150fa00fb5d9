/*
 * Checks the player's stored progress both through its static accessors and through the raw
 * preference keys behind them, so the stored format is held fixed along with the values. Tests
 * write with a setter and read back with the getter or with Prefs; one plants a raw value to see
 * how the getter decodes it. Key names are compared as spelled in the store, odd spellings
 * included.
 */
#include "game/state/playerprefs_manager.h"

#include <gtest/gtest.h>

#include "engine/platform/prefs.h"
#include "game/events/event_dispatcher.h"
#include "game/levels/game_data_manager.h"
#include "support/services_world_fixture.h"

namespace game {
namespace {

using engine::Prefs;
using P = PlayerprefsManager;

class PlayerprefsManagerTest : public testing_support::ServicesWorldTest {};

TEST_F(PlayerprefsManagerTest, AFreshInstallReadsTheTableDefaults) {
  EXPECT_EQ(P::Level(), 0);
  EXPECT_EQ(P::Dollar(), 0.0f);
  EXPECT_EQ(P::SawSizeLevel() + P::PowerLevel() + P::SpeedRollerLevel() + P::MultiplierLevel() + P::ArmLevel(), 0);
  EXPECT_EQ(P::SkinTypeTry(), 1);
  EXPECT_EQ(P::PreArmBaseCost(), 80.0f);
  EXPECT_EQ(P::PreUpgrapeCost(), 520.0f);
  EXPECT_EQ(P::PreBaseUpgrapeCost(), 520.0f);
  for (int level : {0, 1, 7, 123}) EXPECT_EQ(P::GetUpgrapeCost(level), 520.0f) << level;
  EXPECT_FALSE(P::tut0());
  EXPECT_FALSE(P::RelaxMode());
  EXPECT_TRUE(P::SkinBucket().empty());
  EXPECT_TRUE(P::FirstWeekGetedReward().empty());
  EXPECT_EQ(P::CurrentDay(), "");
}

TEST_F(PlayerprefsManagerTest, LevelWrapsAroundTheCatalogueButIsStoredUnchanged) {
  int total = GameDataManager::Instance().TotalLevel();
  // With a single level, total + 1 would wrap to 0 and not to 1, so the checks below need at least
  // two.
  ASSERT_GT(total, 1);
  P::SetLevel(total);
  EXPECT_EQ(P::Level(), 0);
  EXPECT_EQ(Prefs::GetInt("level"), total);
  P::SetLevel(total + 1);
  EXPECT_EQ(P::Level(), 1);
  P::SetLevel(total);
  EXPECT_TRUE(P::isFirstLevel());
}

TEST_F(PlayerprefsManagerTest, LevelIsReturnedUnchangedWithAnEmptyCatalogue) {
  // With no pictures there is no count to wrap by, so 57 has to come back as it was stored.
  GameDataManager::Instance().lstPic.clear();
  P::SetLevel(57);
  EXPECT_EQ(P::Level(), 57);
}

TEST_F(PlayerprefsManagerTest, UpgradeCostKeysAreNamedByLevelInDecimal) {
  P::SetUpgrapeCost(7, 999.5f);
  EXPECT_EQ(Prefs::GetFloat("upgrape_cost_7"), 999.5f);
  EXPECT_EQ(P::GetUpgrapeCost(7), 999.5f);
}

TEST_F(PlayerprefsManagerTest, SetUpgrapeCostMovesPreUpgrapeCostOnlyOnceAnUpgradeReachedTheLevel) {
  P::SetPowerLevel(4);
  P::SetArmLevel(9);  // the arm does not count
  EXPECT_EQ(P::GetMaxUpgrapeLevel(), 4);
  // The best counted upgrade is 4, below level 5, so this write leaves the previous cost at 520;
  // once the multiplier reaches 5, writing level 5 again moves it to 1100.
  P::SetUpgrapeCost(5, 1000.0f);
  EXPECT_EQ(P::PreUpgrapeCost(), 520.0f);
  P::SetMultiplierLevel(5);
  P::SetUpgrapeCost(5, 1100.0f);
  EXPECT_EQ(P::PreUpgrapeCost(), 1100.0f);
}

TEST_F(PlayerprefsManagerTest, WritingTheRewardVideoCountPostsEvenWhenUnchanged) {
  int posts = 0;
  EventDispatcher::Instance()->RegisterListener(
      EventID::ChangeAmountVideo, EventCallback::Make(this, nullptr, [&](const EventParam&) { ++posts; }));
  // The count is already 0, so neither write changes it, yet the listener hears of both.
  P::SetAmountRewardVideo(0);
  P::SetAmountRewardVideo(0);
  EXPECT_EQ(posts, 2);
  EXPECT_EQ(P::AmountRewardVideo(), 0);
}

TEST_F(PlayerprefsManagerTest, FlagsAndArraysUseTheSharedEncodings) {
  P::Settut0(true);
  EXPECT_EQ(Prefs::GetInt("tut_0"), 1);
  // A stored 2 reads as false: the flag is not simply any non-zero number.
  Prefs::SetInt("tut_0", 2);
  EXPECT_FALSE(P::tut0());
  P::SetRelaxMode(true);
  EXPECT_EQ(Prefs::GetInt("relax_mode"), 1);
  P::SetSkinBucket({3, 0, 12});
  EXPECT_EQ(Prefs::GetString("skin_bucket"), "3|0|12|");
  P::SetFirstWeekGetedReward({true, false});
  EXPECT_EQ(Prefs::GetString("fisrt_week_get_reward"), "True|False|");
  EXPECT_EQ(P::FirstWeekGetedReward(), (std::vector<bool>{true, false}));
  // An absent boolean is written with its default on first read.
  EXPECT_FALSE(P::CheckFirstWeekClaimed());
  EXPECT_TRUE(Prefs::HasKey("check_first_week_claimed"));
}

}  // namespace
}  // namespace game
