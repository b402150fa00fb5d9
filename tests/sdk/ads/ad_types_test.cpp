/*
 * Checks how the ad enumerations turn into names and back, since those names are what travels as
 * text. A table drives one member after another through parsing and printing, and the later tests
 * cover what falls outside: unknown names and undefined numbers. The strict parser gives no value
 * for a name it does not know, while the position lookups log a warning and give None.
 */
#include "sdk/ads/ad_types.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace sdk {
namespace {

TEST(AdTypes, MembersTravelAsTheirNamesAndComeBackWithTheirValues) {
  struct Case {
    std::string name;
    int value;
    std::function<std::optional<int>(std::string_view)> parse;
    std::function<std::string(int)> print;
  };
  // The argument only carries its type; its value is ignored. Wrapping both conversions as
  // functions over int lets different enumerations share one table, as in "Go_Shop" to 5 and 5
  // back to "Go_Shop".
  auto of = [](auto tag) {
    using E = decltype(tag);
    return std::pair{std::function<std::optional<int>(std::string_view)>([](std::string_view n) {
                       auto v = ParseEnum<E>(n);
                       // A failed parse stays empty, so the comparison in the loop reports the
                       // name instead of reading a missing value.
                       return v ? std::optional<int>(static_cast<int>(*v)) : std::nullopt;
                     }),
                     std::function<std::string(int)>([](int v) { return ToString(static_cast<E>(v)); })};
  };
  std::vector<Case> cases;
  auto add = [&](auto tag, std::string name, int value) {
    auto [parse, print] = of(tag);
    cases.push_back({std::move(name), value, parse, print});
  };
  add(InterstitialPositionType{}, "Go_Shop", 5);
  add(InterstitialPositionType{}, "StarPopup", 11);
  add(RewardedPositionType{}, "UpgrapeSize", 7);
  add(RewardedPositionType{}, "X2StarPopup", 18);
  add(AdScreenType{}, "DailyReward", 4);
  add(BannerPositionType{}, "Menu", 101);
  add(BannerPositionType{}, "Gameplay", 102);
  add(AdType{}, "rewarded_video", 0);
  add(AdType{}, "mrec", 5);
  add(MediationType{}, "Admob", 2);
  add(BannerShowMode{}, "TOP_ONLY", 2);
  add(GettingConfigMethod{}, "REMOTE_CONFIG", 1);
  add(AdsNetworkIndexType{}, "RANDOM", 1);
  add(FirstDelayType{}, "Sec", 2);
  add(QuorbelBannerPosition{}, "BotRight", 5);
  add(QuorbelMRECPosition{}, "Center", 2);
  for (const auto& c : cases) {
    EXPECT_EQ(c.parse(c.name), c.value) << c.name;
    EXPECT_EQ(c.print(c.value), c.name) << c.name;
  }
}

TEST(AdTypes, AnUnknownPositionNameIsReportedAndReadsAsNone) {
  engine::LogCapture log;
  EXPECT_EQ(InterstitialPositionFromName("Next"), InterstitialPositionType::Next);
  // Matching is exact, including case and spelling: "next" is not Next, and "UpgradeSize" is not
  // the member UpgrapeSize.
  EXPECT_EQ(InterstitialPositionFromName("next"), InterstitialPositionType::None);
  EXPECT_EQ(RewardedPositionFromName("UpgradeSize"), RewardedPositionType::None);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"next\""));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"UpgradeSize\""));
  EXPECT_FALSE(ParseEnum<AdType>("Interstitial").has_value());
}

TEST(AdTypes, AValueOutsideItsEnumerationPrintsAsItsNumber) {
  EXPECT_EQ(ToString(static_cast<AdScreenType>(9)), "9");
  EXPECT_EQ(ToString(static_cast<RewardedPositionType>(-1)), "-1");
  // Being defined means being a member, not lying in a range: 100 is refused although 101 and 102
  // exist.
  EXPECT_FALSE(IsDefined(static_cast<BannerPositionType>(100)));
  EXPECT_TRUE(IsDefined(BannerPositionType::Menu));
}

}  // namespace
}  // namespace sdk
