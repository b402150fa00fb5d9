/*
 * Checks the upgrade panel's four tracks in three situations: money equal to the price, too little
 * money, and a track at its cap. Stored money and levels are written before LoadPlayLevel, so the
 * buttons are built from them, and the tests then compare the labels with what PlayerprefsManager
 * holds after a tap. Purchases are also followed through the SpendMoney event, which the fixture
 * collects in a list.
 */
#include <gtest/gtest.h>

#include "engine/ui/ui_material.h"
#include "game/economy/upgrape_info.h"
#include "game/hud/upgrape_button.h"
#include "game/hud/upgrape_panel.h"
#include "screens/play/play_loop_fixture.h"

namespace playloop {
namespace {

using P = game::PlayerprefsManager;

class UpgradePanel : public PlayLoopTest {
 protected:
  // Records the amount of each SpendMoney event. std::any_cast throws when the payload is of
  // another type, so the event has to carry an int although the balance is compared as a float.
  void ListenForSpending() {
    game::EventDispatcher::Instance()->RegisterListener(
        game::EventID::SpendMoney, game::EventCallback::Make(this, &spent, [this](const game::EventParam& p) {
          spent.push_back(std::any_cast<int>(p));
        }));
  }
  std::vector<int> spent;
};

TEST_F(UpgradePanel, MoneyEqualToThePriceBuysTheLevelAndLeavesNothing) {
  struct Case {
    const char* button;
    // A getter per track lets one loop check that the tapped button raised its own level.
    int (*level)();
    const char* note;
  };
  const Case cases[] = {{"UpgradePanel/PowerButton", &P::PowerLevel, "+5%"},
                        {"UpgradePanel/SizeButton", &P::SawSizeLevel, "+5%"},
                        {"UpgradePanel/SpeedButton", &P::SpeedRollerLevel, "+5%"},
                        {"UpgradePanel/IncomeButton", &P::MultiplierLevel, "+10%"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    TearDown();
    SetUp();
    // TearDown and SetUp are called by hand on the same test object, so this member would
    // otherwise still hold the 520 of the previous button.
    spent.clear();
    StartAds(0);
    // Exactly the first price, the edge where a strict "more than" comparison would refuse the
    // sale.
    P::SetDollar(520);
    LoadPlayLevel(false);
    ListenForSpending();
    std::string path = c.button;
    EXPECT_EQ(TextOf(path + "/PriceBg/Price"), "520$");
    // The label is one ahead of the stored level: stored 0 reads "1", and after the purchase
    // stored 1 reads "2".
    EXPECT_EQ(TextOf(path + "/Level"), "1");
    EXPECT_FALSE(Shown(path + "/Free"));
    EXPECT_TRUE(play.upgrapePanel->IsReminderRunning());

    ASSERT_TRUE(Tap(path));
    EXPECT_FLOAT_EQ(P::Dollar(), 0.0f);
    EXPECT_EQ(c.level(), 1);
    EXPECT_EQ(spent, std::vector<int>({520}));
    EXPECT_TRUE(Shown(path + "/UpgradeNote"));
    EXPECT_EQ(TextOf(path + "/UpgradeNote"), c.note);
    // The next level is out of reach: the button offers it for a video.
    EXPECT_EQ(TextOf(path + "/Level"), "2");
    EXPECT_TRUE(Shown(path + "/Free"));
    EXPECT_FALSE(Shown(path + "/PriceBg/Price"));
    // With the balance at 0 the reminder that ran before the purchase has to stop.
    EXPECT_FALSE(play.upgrapePanel->IsReminderRunning());
    Step(70);
    EXPECT_FALSE(Shown(path + "/UpgradeNote"));
  }
}

TEST_F(UpgradePanel, ShortOfMoneyATapOffersTheLevelForARewardedVideo) {
  // Fill 1.0 gives a rewarded video, 0.0 gives none and leads to the notice instead.
  for (double fill : {1.0, 0.0}) {
    SCOPED_TRACE(fill);
    TearDown();
    SetUp();
    notices.clear();
    StartAds(fill);
    engine::LogCapture log;
    // Less than the 520 of the first level, so the button shows Free from the start.
    P::SetDollar(100);
    LoadPlayLevel(false);
    ASSERT_TRUE(Shown("UpgradePanel/SizeButton/Free"));
    ASSERT_TRUE(Tap("UpgradePanel/SizeButton"));
    EXPECT_TRUE(log.Contains("Show reward at UpgrapeSize"));
    Step(60 * 3);
    if (fill > 0) {
      EXPECT_EQ(P::SawSizeLevel(), 1);
      EXPECT_EQ(P::AmountRewardVideo(), 1);
      EXPECT_TRUE(notices.empty());
      EXPECT_EQ(TextOf("UpgradePanel/SizeButton/Level"), "2");
    } else {
      EXPECT_EQ(P::SawSizeLevel(), 0);
      EXPECT_EQ(P::AmountRewardVideo(), 0);
      EXPECT_EQ(notices, std::vector<std::string>({"Ads not available"}));
    }
    // Holds for both fills: a level won by video costs no money, and neither does a failed offer.
    EXPECT_FLOAT_EQ(P::Dollar(), 100.0f);
  }
}

TEST_F(UpgradePanel, TheSizeButtonAtItsCapShowsMaxGreyAndInert) {
  StartAds(0);
  // The list is indexed by level, so the highest level is its size less one; five entries would
  // give a cap of 4.
  const int cap = static_cast<int>(game::UpgrapeInfo::Instance().additionalSize.size()) - 1;
  P::SetSawSizeLevel(cap);
  // Ample money rules out the price as the reason for the refusal.
  P::SetDollar(1e6f);
  LoadPlayLevel(false);
  game::UpgrapeButton* size = play.upgrapePanel->size;
  EXPECT_EQ(TextOf("UpgradePanel/SizeButton/PriceBg/Price"), "MAX");
  EXPECT_EQ(TextOf("UpgradePanel/SizeButton/Level"), "MAX");
  EXPECT_EQ(size->upgrapeLevelText->Color(), size->maxColor);
  EXPECT_EQ(size->buttonImage->Material(), engine::UiMaterial::Grey());
  EXPECT_FALSE(size->IsBouncing());
  EXPECT_FALSE(Tap("UpgradePanel/SizeButton"));
  // Calls the purchase directly, past the inert button, to show that the panel holds the cap on
  // its own as well.
  play.upgrapePanel->UpgradeSawSize();
  EXPECT_EQ(P::SawSizeLevel(), cap);
  EXPECT_FLOAT_EQ(P::Dollar(), 1e6f);
  // The other tracks are still for sale.
  EXPECT_TRUE(Tappable("UpgradePanel/PowerButton"));
}

}  // namespace
}  // namespace playloop
