/*
 * Follows a booster from its source, a broken brick or an owned stock, to the temp event that
 * applies it. A brick's icon flies to a side slot and opens an offer, which is free once and then
 * costs a video; an owned power booster is spent by tapping its slot. The arm-length slot sells
 * for money instead. Tests count the posted events in `taken` and step the game by frames, sixty
 * to a second, so the waits must fit the icon flights and the boost times set in SetUp.
 */
#include <gtest/gtest.h>

#include "game/boosters/booster_info.h"
#include "game/boosters/booster_panel.h"
#include "game/boosters/booster_panel_controller.h"
#include "game/boosters/side_booster_info.h"
#include "game/bricks/brick_script.h"
#include "game/levels/game_data_manager.h"
#include "game/ui/slide_button.h"
#include "screens/play/play_loop_fixture.h"
#include "support/wall_bricks.h"

namespace playloop {
namespace {

using game::BoosterType;
using game::EventID;
using P = game::PlayerprefsManager;

class BoosterPanel : public PlayLoopTest {
 protected:
  void SetUp() override {
    PlayLoopTest::SetUp();
    game::BoosterInfo& info = game::BoosterInfo::Instance();
    // Short, known boost times keep the waits below meaningful: the size boost must outlast a 5 s
    // check, and the power boost must end within 3 s.
    info.tempSizeTime = 6;
    info.tempPowerTime = 1;
  }

  game::BoosterPanelController& Slots() { return *play.hud->boosterPanelController; }
  game::BoosterPanel& Offer() { return *Slots().boosterPanel; }
  bool OfferOpen() { return Offer().gameObject().ActiveInHierarchy() && Offer().slideButton->isShow; }

  // A broken booster brick of `kind`, announced as the booster controller would.
  void BreakBoosterBrick(BoosterType kind) {
    game::BrickScript* brick = testsupport::FirstStandingBrick(*game::GameController::Instance());
    // The brick is given its type first, because the announcement takes the brick itself rather
    // than a separate booster type.
    brick->type = kind;
    Slots().AnnounceBooster(brick);
  }
  // Counts the posts of a temp event.
  void ListenFor(EventID id) {
    // Call this after the level has loaded and before the tap under test, since posts made earlier
    // are not counted.
    game::EventDispatcher::Instance()->RegisterListener(
        id, game::EventCallback::Make(this, &taken, [this, id](const game::EventParam&) {
          taken.push_back(static_cast<int>(id));
        }));
  }
  std::vector<int> taken;
};

TEST_F(BoosterPanel, OnTheFirstLevelTheFirstSizeBoosterIsFreeAndTheNextAsksForAVideo) {
  StartAds(1);
  engine::LogCapture log;
  LoadPlayLevel();
  FirstTouch();
  ListenFor(EventID::TempUpgrapeSawSize);

  BreakBoosterBrick(BoosterType::Size);
  // The icon pops up over the brick (2 s), flies into the slot (2 s), and the offer opens.
  Step(60 * 3);
  // Three seconds in, the icon is still on its second leg (2 + 2 = 4 s), so an offer open by now
  // would have skipped the flight.
  EXPECT_FALSE(OfferOpen());
  ASSERT_TRUE(StepUntil([&] { return OfferOpen(); }, 2));
  Step(40);
  EXPECT_TRUE(Shown("BoosterSlot/Size"));
  EXPECT_FALSE(Shown("BoosterOffer/TakeButton/AdsIcon"));
  ASSERT_TRUE(Tap("BoosterOffer/TakeButton"));
  // The event is posted straight from the tap and no video request is logged, which is what makes
  // this first booster free.
  EXPECT_EQ(taken.size(), 1u);
  EXPECT_FALSE(log.Contains("Show reward at GetBoosterSize"));
  game::SideBoosterInfo* slot = Slots().SlotOf(BoosterType::Size);
  ASSERT_TRUE(StepUntil([&] { return slot->IsTimeStart(); }, 2));

  // Another size brick while this one runs: the icon flies, no offer opens.
  BreakBoosterBrick(BoosterType::Size);
  // Five seconds cover the whole 4 s flight yet stay inside the 6 s boost, so the offer is held
  // back by the running boost and not by a late icon.
  Step(60 * 5);
  EXPECT_FALSE(OfferOpen());

  ASSERT_TRUE(StepUntil([&] { return !slot->IsTimeStart(); }, 8));
  BreakBoosterBrick(BoosterType::Size);
  ASSERT_TRUE(StepUntil([&] { return OfferOpen(); }, 6));
  Step(40);
  // This one costs a video, and GET IT says so.
  EXPECT_TRUE(Shown("BoosterOffer/TakeButton/AdsIcon"));
  ASSERT_TRUE(Tap("BoosterOffer/TakeButton"));
  EXPECT_TRUE(log.Contains("Show reward at GetBoosterSize"));
  // Here the event arrives only after the video, so it is waited for instead of being checked
  // right after the tap.
  ASSERT_TRUE(StepUntil([&] { return taken.size() == 2; }, 4));
  EXPECT_EQ(P::AmountRewardVideo(), 1);
}

TEST_F(BoosterPanel, TwoOwnedPowerBoostersAreSpentByTwoTaps) {
  StartAds(0);
  engine::LogCapture log;
  // The stock is stored before the level loads, so the slot already reads 2 when it is first
  // checked.
  P::SetAmountBoosterPower(2);
  P::SetLevel(1);
  game::GameController* controller = LoadPlayLevel(false);
  controller->Play();
  Step();
  FirstTouch();
  ListenFor(EventID::TempUpgrapeSawPower);
  game::SideBoosterInfo* slot = Slots().SlotOf(BoosterType::Power);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(TextOf("BoosterSlot/Power/Amount"), "2");

  for (int left : {1, 0}) {
    SCOPED_TRACE(left);
    ASSERT_TRUE(Tap("BoosterSlot/Power"));
    EXPECT_EQ(P::AmountBoosterPower(), left);
    ASSERT_TRUE(StepUntil([&] { return slot->IsTimeStart(); }, 2));
    // While a boost runs the slot takes no taps, so an owned booster cannot be wasted on top of
    // another.
    EXPECT_FALSE(Tappable("BoosterSlot/Power"));
    ASSERT_TRUE(StepUntil([&] { return !slot->IsTimeStart(); }, 3));
    Step(2);
    // The slot shows either the count or the video icon: after the first tap the count 1, after
    // the second the icon.
    EXPECT_EQ(Shown("BoosterSlot/Power/Amount"), left > 0);
    EXPECT_EQ(Shown("BoosterSlot/Power/AdsIcon"), left == 0);
    if (left > 0) EXPECT_EQ(TextOf("BoosterSlot/Power/Amount"), "1");
  }
  EXPECT_EQ(taken.size(), 2u);
  // With none left the slot offers one for a video.
  ASSERT_TRUE(Tap("BoosterSlot/Power"));
  EXPECT_TRUE(log.Contains("Show reward at GetBoosterPower"));
}

TEST_F(BoosterPanel, ARollerOfferAtRollerLevelThirtyFiveClosesOnTheNextFrame) {
  StartAds(0);
  P::SetSpeedRollerLevel(35);
  LoadPlayLevel();
  FirstTouch();
  // The offer is opened directly, without a brick. It does open at roller level 35, and the frames
  // that follow are what close it again.
  ASSERT_EQ(Offer().Initialize(BoosterType::Treadmill), &Offer());
  Offer().Open();
  EXPECT_TRUE(Offer().slideButton->isShow);
  Step(2);
  EXPECT_FALSE(Offer().slideButton->isShow);
}

TEST_F(BoosterPanel, TheArmLengthSlotSellsSegmentsAndGoesOnceTheArmIsLongEnough) {
  StartAds(0);
  P::SetDollar(1000);
  game::GameController* controller = LoadPlayLevel();
  // Two segments are the limit here, so the slot must survive the first purchase and go after the
  // second. The saw is replaced by a listener that raises the arm level; without it the price
  // would not move on.
  game::GameDataManager::Instance().lstPic[0].maxArmLength = 2;
  // What the saw does with a new segment.
  game::EventDispatcher::Instance()->RegisterListener(
      EventID::TempUpgrapeArmLength,
      game::EventCallback::Make(this, &taken, [](const game::EventParam&) { P::SetArmLevel(P::ArmLevel() + 1); }));
  std::vector<int> spent;
  game::EventDispatcher::Instance()->RegisterListener(
      EventID::SpendMoney,
      game::EventCallback::Make(this, &spent, [&spent](const game::EventParam& p) { spent.push_back(std::any_cast<int>(p)); }));
  FirstTouch();
  game::SideBoosterInfo* arm = Slots().lengthButton;
  const int first = game::SideBoosterInfo::ArmPrice(0);
  const int second = game::SideBoosterInfo::ArmPrice(1);
  EXPECT_EQ(TextOf("BoosterSlot/Length/PricePill/Price"), std::to_string(first));
  ASSERT_TRUE(Tap("BoosterSlot/Length"));
  EXPECT_EQ(P::ArmLevel(), 1);
  EXPECT_TRUE(P::tut0());
  EXPECT_EQ(TextOf("BoosterSlot/Length/PricePill/Price"), std::to_string(second));
  EXPECT_TRUE(arm->takeSlideButton->isShow);
  ASSERT_TRUE(Tap("BoosterSlot/Length"));
  EXPECT_EQ(P::ArmLevel(), 2);
  EXPECT_EQ(spent, std::vector<int>({first, second}));
  // Both prices leave the purse exactly once, and the SpendMoney events carry the same two amounts
  // in the order of purchase.
  EXPECT_FLOAT_EQ(P::Dollar(), static_cast<float>(1000 - first - second));
  EXPECT_FALSE(arm->takeSlideButton->isShow);
  (void)controller;
}

}  // namespace
}  // namespace playloop
