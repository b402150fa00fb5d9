// A data file whose counts are far beyond an int is refused by its reader
// (which the loader turns into built-in values), never converted blindly.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/skins/skin_data.h"
#include "screens/daily/daily_reward_data.h"
#include "screens/rewards/reward_box_data.h"
#include "screens/tryout/try_out_skin_data.h"

namespace {

TEST(DataAssetNumbers, CountsBeyondAnIntAreRefused) {
  struct Case {
    const char* name;
    const char* json;
    std::function<void(const nlohmann::json&)> read;
  };
  for (const Case& c : {
           Case{"reward box adverts", R"({"rewardBoxData":[{"numberAds":1e40,"lstRewardData":[]}]})",
                [](const nlohmann::json& j) { screens::RewardBoxData().FromJson(j); }},
           Case{"reward box money", R"({"rewardBoxData":[{"numberAds":2,"lstRewardData":[{"MoneyRewardBox":-1e40}]}]})",
                [](const nlohmann::json& j) { screens::RewardBoxData().FromJson(j); }},
           Case{"try-out skin", R"({"TrySkinBucket":[{"IdSkin":5e9}]})",
                [](const nlohmann::json& j) { screens::TryOutSkinData().FromJson(j); }},
       }) {
    EXPECT_THROW(c.read(nlohmann::json::parse(c.json)), nlohmann::json::out_of_range) << c.name;
  }
}

}  // namespace
