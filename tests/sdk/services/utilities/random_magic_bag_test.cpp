/*
 * These tests check weighted random choice in two ways: by fixed draw values passed to IndexOf,
 * which show the exact boundaries, and by many calls to Take under a fixed seed. The typed bag at
 * the end adds a function that reads each item's weight and returns the item instead of its index.
 */
#include "sdk/services/utilities/random_magic_bag.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/random.h"
#include "sdk/services/utilities/magic_bag.h"

using sdk::MagicBag;
using sdk::RandomMagicBag;

TEST(RandomMagicBag, PicksEachIndexByItsShareOfTheWeight) {
  engine::Random::SetFixedSeed(7);
  RandomMagicBag bag({1, 0, 3});
  int counts[3] = {0, 0, 0};
  const int draws = 20000;
  for (int i = 0; i < draws; ++i) {
    int index = bag.Take();
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 3);
    ++counts[index];
  }
  // The weights add up to 4, so the expected shares are 1/4 and 3/4. The tolerance leaves room for
  // the spread of a random sample.
  EXPECT_NEAR(counts[0] / double(draws), 0.25, 0.02);
  EXPECT_NEAR(counts[2] / double(draws), 0.75, 0.02);
  // A draw landing exactly on the boundary can still pick the zero weight, so a handful of hits is
  // allowed instead of none.
  EXPECT_LE(counts[1], 5);
}

TEST(RandomMagicBag, ZeroWeightIndexIsReachedOnlyByADrawOnItsBoundary) {
  RandomMagicBag bag({1, 0, 3});
  EXPECT_EQ(bag.IndexOf(0.0f), 0);
  EXPECT_EQ(bag.IndexOf(0.999f), 0);
  // The running sums are 1, 1 and 4. Anything below 1 belongs to index 0, exactly 1 to index 1,
  // and anything above it to index 2.
  EXPECT_EQ(bag.IndexOf(1.0f), 1);
  EXPECT_EQ(bag.IndexOf(1.001f), 2);
  EXPECT_EQ(bag.IndexOf(4.0f), 2);
}

TEST(RandomMagicBag, BoundariesOfAnEvenBag) {
  RandomMagicBag bag({1, 1, 1, 1, 1});
  struct Case {
    float r;
    int index;
  };
  // The last case draws the full total, which must give the last index and not one past the end.
  for (Case c : {Case{0.5f, 0}, Case{1.5f, 1}, Case{2.5f, 2}, Case{3.5f, 3}, Case{4.5f, 4}, Case{5.0f, 4}})
    EXPECT_EQ(bag.IndexOf(c.r), c.index) << c.r;
  EXPECT_FLOAT_EQ(bag.TotalWeight(), 5);
}

TEST(RandomMagicBag, EmptyBagGivesMinusOneAndASingleChoiceAlwaysWins) {
  EXPECT_EQ(RandomMagicBag({}).Take(), -1);
  RandomMagicBag one({2.5f});
  for (int i = 0; i < 20; ++i) EXPECT_EQ(one.Take(), 0);
}

TEST(RandomMagicBag, FixedRunSeedRepeatsThePicks) {
  auto run = [] {
    // The bags draw from the engine's shared generator, so seeding once here fixes all 30 picks
    // even though each round builds a new bag.
    engine::Random::SetFixedSeed(42);
    std::vector<int> picks;
    for (int bags = 0; bags < 3; ++bags) {
      RandomMagicBag bag({1, 2, 3, 4});
      for (int i = 0; i < 10; ++i) picks.push_back(bag.Take());
    }
    return picks;
  };
  EXPECT_EQ(run(), run());
}

TEST(MagicBag, ReturnsTheSourceOfTheWeightedPick) {
  struct Network {
    std::string name;
    float weight;
  };
  MagicBag<Network> bag({{"max", 0}, {"admob", 5}}, [](const Network& n) { return n.weight; });
  for (int i = 0; i < 20; ++i) {
    auto pick = bag.Take();
    ASSERT_TRUE(pick.has_value());
    EXPECT_EQ(pick->name, "admob");
  }
  MagicBag<int> empty({}, [](const int&) { return 1.0f; });
  // An empty typed bag answers with an empty optional, where the index bag answers -1.
  EXPECT_FALSE(empty.Take().has_value());
}
