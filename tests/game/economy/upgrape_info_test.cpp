/*
 * Checks how UpgrapeInfo turns tuning tables and steps into the size, speed, power, multiplier and
 * hardness factors. Some getters take a level as an argument, while others read it from
 * PlayerprefsManager, so those tests store a level first. Most tests overwrite the tuning with
 * small numbers; two look at the shipped values, which the fixture's reset brings back.
 */
#include "game/economy/upgrape_info.h"

#include <gtest/gtest.h>

#include "economy_fixture.h"
#include "game/state/playerprefs_manager.h"

namespace game {
namespace {

using P = PlayerprefsManager;
using UpgrapeInfoTest = testing_support::EconomyTest;

// A size step counts as a hundredth and a speed step as a tenth: level 1 gives 1 + (5 + 10) / 100
// = 1.15 and 1 + (2 + 4) / 10 = 1.6. Level -1 sums nothing and yields 1, and a level past the
// table keeps the full sum.
TEST_F(UpgrapeInfoTest, SizeAndSpeedSumTheirStepsThroughTheLevel) {
  UpgrapeInfo& info = UpgrapeInfo::Instance();
  info.additionalSize = {5, 10, 20};
  info.additionalSpeed = {2, 4};
  struct Case {
    int level;
    float size;
    float speed;
  };
  for (Case c : {Case{-1, 1.0f, 1.0f}, Case{0, 1.05f, 1.2f}, Case{1, 1.15f, 1.6f}, Case{2, 1.35f, 1.6f},
                 Case{9, 1.35f, 1.6f}}) {
    EXPECT_FLOAT_EQ(info.GetCurrentSize(c.level), c.size) << c.level;
    EXPECT_FLOAT_EQ(info.GetCurrentSpeed(c.level), c.speed) << c.level;
  }
}

TEST_F(UpgrapeInfoTest, EveryPeriodthLevelAddsThePeriodStepCountingLevelsFromZero) {
  UpgrapeInfo& info = UpgrapeInfo::Instance();
  info.baseHardness = 1;
  info.hardnessStep = 0.1f;
  info.hardnessStepEachPeriod = 1;
  info.hardnessPeriod = 5;
  struct Case {
    int level;
    float hardness;
  };
  // b = (L + 1) / 5: 0 up to level 3, 1 from level 4, 2 from level 9.
  for (Case c : {Case{0, 1.0f}, Case{3, 1.3f}, Case{4, 2.3f}, Case{8, 2.7f}, Case{9, 3.7f}}) {
    P::SetLevel(c.level);
    EXPECT_FLOAT_EQ(info.GetHardnessParam(), c.hardness) << c.level;
  }
}

TEST_F(UpgrapeInfoTest, PowerAndMultiplierFollowTheStoredLevels) {
  UpgrapeInfo& info = UpgrapeInfo::Instance();
  info.basePower = 2;
  info.powerStep = 0.5f;
  info.baseMultiplier = 1;
  info.multiplierStep = 0.25f;
  P::SetPowerLevel(3);
  P::SetMultiplierLevel(4);
  EXPECT_FLOAT_EQ(info.GetPowerParam(), 3.5f);
  EXPECT_FLOAT_EQ(info.GetCurrentMultiplier(), 2.0f);
}

TEST_F(UpgrapeInfoTest, TheRollerBoosterDoublesAtLevelTwentyAndGivesTheTopSpeedAtTwentyFive) {
  UpgrapeInfo& info = UpgrapeInfo::Instance();
  info.additionalSpeed.assign(30, 1.0f);  // speed(l) = 1 + 0.1 (l + 1)
  EXPECT_FLOAT_EQ(info.GetBoosterSpeed(20), 2 * 3.1f);
  EXPECT_FLOAT_EQ(info.GetBoosterSpeed(25), 4.0f);
  // Level 21 already gets the top speed, 1 + 0.1 * 30 = 4, from the last of the 30 entries.
  EXPECT_FLOAT_EQ(info.GetBoosterSpeed(21), 4.0f);
}

TEST_F(UpgrapeInfoTest, ShippedTablesLetTheRollerBoosterDoubleUpToLevelTwentyOnly) {
  const UpgrapeInfo& info = UpgrapeInfo::Instance();
  ASSERT_GT(info.additionalSpeed.size(), 25u);
  ASSERT_GT(info.additionalSize.size(), 1u);
  float top = info.GetCurrentSpeed(static_cast<int>(info.additionalSpeed.size()) - 1);
  // Past level 20 the booster gives the top speed instead of doubling, so
  // the top must still be a boost there.
  for (int level = 21; level < static_cast<int>(info.additionalSpeed.size()) - 1; ++level) {
    EXPECT_GT(top, info.GetCurrentSpeed(level)) << level;
  }
  EXPECT_GT(info.GetCurrentSize(1), info.GetCurrentSize(0));
}

TEST_F(UpgrapeInfoTest, TheShippedFileHoldsTheBuiltInTuningAndRejectsAZeroPeriod) {
  UpgrapeInfo builtIn;
  EXPECT_EQ(UpgrapeInfo::Instance().ToJson(), builtIn.ToJson());
  UpgrapeInfo broken;
  // The period divides the level in the hardness formula, so zero has to be refused on loading.
  EXPECT_THROW(broken.FromJson({{"hardnessPeriod", 0}}), std::invalid_argument);
}

}  // namespace
}  // namespace game
