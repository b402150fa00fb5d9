/*
 * Checks which network shows or hides each banner and MREC slot when the game changes screen. A
 * remote assignment gives every slot of a screen a network number, ShowAdScreen applies it, and
 * the tests read the resulting calls from one fake per network. The template ad temporarily
 * replaces the current screen and restores it afterwards. An older way of placing banners by mode
 * is used when the screen config is off, and unreadable assignments fall back to the shipped one.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "sdk/ads/ads_policy_fixture.h"

namespace adpolicy {
namespace {

using sdk::AdsController;
using sdk::AdScreenType;
using sdk::MediationType;
using F = sdk::AdType;

// Slots go by index. Banners run Top, Bot, TopLeft, TopRight, BotLeft, BotRight, and index 1 of
// the MRECs is Bot. The value names the network, with 0 for none, 1 for MAX and 3 for AdMob, so
// {0, 1, 0, 0, 0, 0} is a MAX banner at the bottom.
std::string Screen(const char* name, const std::vector<int>& banners, const std::vector<int>& mrecs) {
  auto list = [](const std::vector<int>& v) {
    std::string text = "[";
    for (size_t i = 0; i < v.size(); ++i) text += (i ? "," : "") + std::to_string(v[i]);
    return text + "]";
  };
  return "\"" + std::string(name) + "\":{\"screenInfos\":{\"0\":{\"banners\":" + list(banners) +
         ",\"mrecs\":" + list(mrecs) + "}}}";
}

std::string Screens(const std::vector<std::string>& screens) {
  std::string text = "{\"data\":{";
  for (size_t i = 0; i < screens.size(); ++i) text += (i ? "," : "") + screens[i];
  return text + "}}";
}

const std::vector<int> kNoMrec = {0, 0, 0};

class ScreenPlacement : public AdsPolicyTest {
 protected:
  // MAX serves banners and MRECs; IronSource and AdMob serve neither.
  AdsController& StartNetworks(const std::string& screens) {
    remote["ad_screen_config_v134"] = screens;
    remote["quorbel_template_time"] = "2";
    AdsController& ads = Start({{MediationType::MaxApplovin, {F::interstitial, F::banner, F::mrec}},
                                {MediationType::IronSource, {F::interstitial}},
                                {MediationType::Admob, {F::interstitial, F::app_open}}});
    // Drops the calls made during start-up, so a test can compare a complete list against what its
    // own actions caused.
    for (auto& [type, fake] : fakes) fake->calls.clear();
    return ads;
  }
  // The space in the prefix matters: it picks the slot calls such as "Banner Bot show" and skips
  // the mode-based "BannerBot show" as well as MREC calls.
  std::vector<std::string> BannerCalls(MediationType type) {
    std::vector<std::string> out;
    for (const auto& c : Fake(type).calls)
      if (c.rfind("Banner ", 0) == 0) out.push_back(c);
    return out;
  }
};

TEST_F(ScreenPlacement, ASlotNamingANetworkWithoutBannersIsHiddenEverywhere) {
  // Network 2 serves no banners, so the bottom slot ends up hidden like the empty ones instead of
  // falling to MAX.
  AdsController& ads = StartNetworks(Screens({Screen("Main", {0, 2, 0, 0, 0, 0}, kNoMrec)}));
  ads.ShowAdScreen(AdScreenType::Main);
  EXPECT_EQ(BannerCalls(MediationType::MaxApplovin),
            std::vector<std::string>({"Banner Top hide", "Banner Bot hide", "Banner TopLeft hide",
                                      "Banner TopRight hide", "Banner BotLeft hide", "Banner BotRight hide"}));
  EXPECT_TRUE(BannerCalls(MediationType::IronSource).empty());
  EXPECT_EQ(analytics, std::vector<std::string>({"ads_screen Main"}));
  EXPECT_EQ(ads.currentAdScreenType, AdScreenType::Main);
}

TEST_F(ScreenPlacement, TheAssignedNetworkShowsItsSlotAndHidesTheOthers) {
  AdsController& ads = StartNetworks(Screens({Screen("Shop", {0, 1, 0, 0, 0, 0}, kNoMrec)}));
  ads.ShowAdScreen(AdScreenType::Shop);
  EXPECT_EQ(BannerCalls(MediationType::MaxApplovin),
            std::vector<std::string>({"Banner Top hide", "Banner Bot show", "Banner TopLeft hide",
                                      "Banner TopRight hide", "Banner BotLeft hide", "Banner BotRight hide"}));
  // After a banner reload the same placement is applied again.
  Max().calls.clear();
  ads.ReShowBannerCurrent();
  // One call per slot, so hidden slots are hidden again too and not just the visible one shown.
  EXPECT_EQ(BannerCalls(MediationType::MaxApplovin).size(), 6u);
  EXPECT_EQ(BannerCalls(MediationType::MaxApplovin)[1], "Banner Bot show");
}

TEST_F(ScreenPlacement, AnMrecSlotChangesOwnerToTheNetworkItNames) {
  AdsController& ads = StartNetworks(Screens({Screen("Popup", {0, 0, 0, 0, 0, 0}, {0, 3, 0})}));
  ads.ShowAdScreen(AdScreenType::Popup);
  EXPECT_EQ(ads.currentMrecs[sdk::QuorbelMRECPosition::Bot], MediationType::Admob);
  EXPECT_EQ(Fake(MediationType::Admob).Count("Mrec Bot show"), 1);
  EXPECT_EQ(Max().Count("Mrec Top hide"), 1);
  EXPECT_EQ(Max().Count("Mrec Center hide"), 1);
  // MAX must not show the slot it has lost, or two networks would draw an MREC in the same place.
  // It still hides the two slots that stay with it.
  EXPECT_EQ(Max().Count("Mrec Bot show"), 0);
}

TEST_F(ScreenPlacement, ATemplateAdShowsTheExtraMrecsUnderTheCoverThenRestoresTheScreen) {
  sdk::QuorbelAdCover* cover = AddCover();
  // Default is needed as well as Main, because the template ad switches to Default, whose empty
  // slots take the banner away while the ad is up.
  AdsController& ads = StartNetworks(
      Screens({Screen("Default", {0, 0, 0, 0, 0, 0}, kNoMrec), Screen("Main", {0, 1, 0, 0, 0, 0}, {0, 1, 0})}));
  ads.ShowAdScreen(AdScreenType::Main);
  EXPECT_EQ(Max().Count("Banner Bot show"), 1);
  EXPECT_EQ(Max().Count("Mrec Bot show"), 1);

  ads.ShowAdsTemplate(true);
  EXPECT_TRUE(ads.isMrecExtraShowing);
  EXPECT_TRUE(AdsController::Instance().isShowing);
  EXPECT_EQ(Max().Count("Banner Bot hide"), 1);
  EXPECT_GE(Max().Count("MainMrec hide"), 1);
  EXPECT_EQ(Max().Count("ExtraMrec show"), 1);
  EXPECT_TRUE(cover->adCover->ActiveSelf());
  EXPECT_EQ(ads.currentAdScreenType, AdScreenType::Default);

  // The checks at 1.9 s and 2.1 s enclose the template time of 2.
  Seconds(1.9);
  EXPECT_EQ(Max().Count("ExtraMrec hide"), 0);
  Seconds(0.2);
  EXPECT_EQ(Max().Count("ExtraMrec hide"), 1);
  EXPECT_FALSE(ads.isMrecExtraShowing);
  EXPECT_FALSE(AdsController::Instance().isShowing);
  EXPECT_EQ(ads.currentAdScreenType, AdScreenType::Main);
  // The first show came from ShowAdScreen and the second from restoring Main after the ad.
  EXPECT_EQ(Max().Count("Banner Bot show"), 2);
  EXPECT_EQ(Max().Count("Mrec Bot show"), 2);
  // The cover counts the template time down (2, 1, 0) and goes off by itself.
  Seconds(1.1);
  EXPECT_FALSE(cover->adCover->ActiveSelf());
}

TEST_F(ScreenPlacement, TheModeBasedBannersGoToTheFirstStartedNetwork) {
  AdsController& ads = StartNetworks(Screens({}));
  ads.ShowBanner(true, sdk::BannerShowMode::BOT_ONLY);
  // Showing one side also hides the other, so switching modes leaves no banner behind.
  EXPECT_EQ(Max().calls, std::vector<std::string>({"BannerBot show", "BannerTop hide"}));
  EXPECT_EQ(ads.bannerCurrentMode, sdk::BannerShowMode::BOT_ONLY);
  ads.ShowBanner(false, sdk::BannerShowMode::DUAL);
  // Hiding stores NONE whatever mode is passed, so a later reload does not bring the banners back.
  EXPECT_EQ(ads.bannerCurrentMode, sdk::BannerShowMode::NONE);
  // A value outside the enumeration must throw, not pick some placement.
  EXPECT_THROW(ads.ShowBanner(true, static_cast<sdk::BannerShowMode>(7)), std::out_of_range);

  // With the screen config off, a reload goes by the stored mode. The mode is set directly here so
  // that no earlier show call is involved.
  ads.adScreenConfig = false;
  ads.bannerCurrentMode = sdk::BannerShowMode::TOP_ONLY;
  Max().calls.clear();
  ads.ReShowBannerCurrent();
  EXPECT_EQ(Max().calls, std::vector<std::string>({"BannerBot hide", "BannerTop show"}));
}

TEST_F(ScreenPlacement, AScreenMissingFromTheAssignmentEmptiesEverySlotFromThenOn) {
  engine::LogCapture log;
  AdsController& ads = StartNetworks(Screens({Screen("Main", {0, 1, 0, 0, 0, 0}, kNoMrec)}));
  ads.ShowAdScreen(AdScreenType::Gameplay);
  EXPECT_EQ(ads.currentBannerSingle, std::vector<int>(6, 0));
  Max().calls.clear();
  ads.ShowAdScreen(AdScreenType::Main);
  EXPECT_EQ(Max().Count("Banner Bot show"), 0);
  // Main does have a bottom banner in the assignment, but after the unknown screen its slots stay
  // empty too. Code that visits a screen without an entry therefore loses its banners on later
  // screens.
  EXPECT_EQ(ads.currentBannerSingle, std::vector<int>(6, 0));
}

TEST_F(ScreenPlacement, AnUnreadableRemoteAssignmentFallsBackToTheShippedOne) {
  // The texts are a field of the wrong type, a cut-off object, an unknown screen name and an empty
  // value. Each must discard the remote assignment as a whole.
  for (const char* text : {"{\"data\":{\"Main\":{\"screenInfos\":{\"0\":{\"banners\":\"x\"}}}}}",
                           "{\"data\":", "{\"data\":{\"Nowhere\":{}}}", ""}) {
    SCOPED_TRACE(text);
    Restart();
    AdsController& ads = StartNetworks(text);
    ads.ShowAdScreen(AdScreenType::Main);
    // The shipped assignment shows a MAX banner at the bottom of the main menu.
    EXPECT_EQ(ads.currentBannerSingle, std::vector<int>({0, 1, 0, 0, 0, 0}));
  }
}

}  // namespace
}  // namespace adpolicy
