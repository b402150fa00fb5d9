/*
 * Checks the main menu as a player meets it: the money label, the play button, the relax switch
 * and the reward box widget. Stored values are set first, LoadScreens then builds the menu from
 * them, and taps or events drive it from there. Results are read from the panels' active state,
 * the label texts and the stored flags. What must be known at load time has to be stored before
 * LoadScreens.
 */
#include <gtest/gtest.h>

#include "engine/platform/prefs.h"
#include "engine/ui/text.h"
#include "game/events/event_dispatcher.h"
#include "game/state/playerprefs_manager.h"
#include "screens/menu/main_canvas_controller.h"
#include "screens/rewards/reward_box_data.h"
#include "screens_fixture.h"

namespace {

using game::PlayerprefsManager;
using screens_testing::ScreensTest;
namespace names = screens::names;

class MainMenuTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // Marks the game as opened before, so loading stops at the menu. The test of the very first
    // start sets it back to 0 before it loads.
    PlayerprefsManager::SetFirstOpenGame(1);
  }
};

TEST_F(MainMenuTest, ShowsTheStoredMoneyAndFollowsChangeDollar) {
  PlayerprefsManager::SetDollar(250000);
  LoadScreens();
  // The label is abbreviated for large sums, 250000 becoming 250K, while 3 is shown in full. It is
  // refreshed by the ChangeDollar event itself, without a step in between.
  auto* money = Find(std::string(names::kMoneyButton) + "/Money")->GetComponent<engine::Text>();
  EXPECT_EQ(money->GetText(), "250K");
  PlayerprefsManager::SetDollar(3);
  game::EventDispatcher::Instance()->PostEvent(game::EventID::ChangeDollar);
  EXPECT_EQ(money->GetText(), "3");
}

TEST_F(MainMenuTest, PlayStartsTheLevelAndSwapsTheMenuForTheGameplayScreens) {
  game::GameController* controller = LoadScreens();
  ASSERT_FALSE(controller->IsPlaying());
  EXPECT_FALSE(Registry().joystickPanel->ActiveSelf());
  Tap(names::kPlayButton);
  EXPECT_TRUE(controller->IsPlaying());
  EXPECT_FALSE(Registry().lowerMainPanel->ActiveSelf());
  EXPECT_TRUE(Registry().joystickPanel->ActiveSelf());
  EXPECT_TRUE(Registry().gameplayCanvas->ActiveSelf());
  EXPECT_TRUE(Registry().tutGO->ActiveSelf());
}

// Needs both the cleared first-open flag and stored level 0. No button is tapped, so the swap of
// panels has to come from loading alone.
TEST_F(MainMenuTest, TheVeryFirstStartGoesStraightToTheGameplayScreens) {
  PlayerprefsManager::SetFirstOpenGame(0);
  PlayerprefsManager::SetLevel(0);
  LoadScreens();
  Step();
  EXPECT_FALSE(Registry().lowerMainPanel->ActiveSelf());
  EXPECT_TRUE(Registry().tutGO->ActiveSelf());
}

TEST_F(MainMenuTest, TheRelaxSwitchAsksOnceThenFlipsTheStoredFlag) {
  LoadScreens();
  auto* menu = Registry().mainCanvasController;
  EXPECT_FALSE(menu->panelRelax->ActiveSelf());

  Tap(names::kRelaxButton);
  ASSERT_TRUE(menu->panelRelaxShowFirst->ActiveSelf());
  // The first tap only opens the question. The stored flag must not change until the player
  // answers, and the indicator panel follows the flag.
  EXPECT_FALSE(PlayerprefsManager::RelaxMode());
  Tap(names::kRelaxTurnOnButton);
  EXPECT_FALSE(menu->panelRelaxShowFirst->ActiveSelf());
  EXPECT_TRUE(PlayerprefsManager::RelaxMode());
  EXPECT_TRUE(menu->panelRelax->ActiveSelf());

  // From now on the switch flips without asking.
  Tap(names::kRelaxButton);
  EXPECT_FALSE(menu->panelRelaxShowFirst->ActiveSelf());
  EXPECT_FALSE(PlayerprefsManager::RelaxMode());
  EXPECT_FALSE(menu->panelRelax->ActiveSelf());
}

// Saying later also counts as an answer. The prompt is used up, so the next tap flips the flag
// from off to on directly.
TEST_F(MainMenuTest, DecliningTheRelaxPromptStoresRelaxOffAndNeverAsksAgain) {
  LoadScreens();
  auto* menu = Registry().mainCanvasController;
  Tap(names::kRelaxButton);
  Tap(names::kRelaxLaterButton);
  EXPECT_FALSE(menu->panelRelaxShowFirst->ActiveSelf());
  EXPECT_FALSE(PlayerprefsManager::RelaxMode());
  Tap(names::kRelaxButton);
  EXPECT_FALSE(menu->panelRelaxShowFirst->ActiveSelf());
  EXPECT_TRUE(PlayerprefsManager::RelaxMode());
}

TEST_F(MainMenuTest, TheRelaxIndicatorFollowsTheStoredFlagAcrossLoads) {
  PlayerprefsManager::SetRelaxMode(true);
  LoadScreens();
  EXPECT_TRUE(Registry().mainCanvasController->panelRelax->ActiveSelf());
}

TEST_F(MainMenuTest, APlayerWhoClaimedEveryBoxSeesNoBoxWidget) {
  // The checkpoint is the index of the current box, so a value equal to the count lies past the
  // last one. The widget must then stay hidden, register no listener for the video count and offer
  // no box, however many videos were watched.
  PlayerprefsManager::SetCheckPointRewardBox(screens::RewardBoxData::Instance().Count());
  PlayerprefsManager::SetAmountRewardVideo(50);
  LoadScreens();
  auto* menu = Registry().mainCanvasController;
  EXPECT_FALSE(menu->RewardBox->ActiveSelf());
  EXPECT_FALSE(menu->checkRewardBoxShow());
  EXPECT_EQ(game::EventDispatcher::Instance()->ListenerCount(game::EventID::ChangeAmountVideo), 0u);
}

TEST_F(MainMenuTest, TheBoxWidgetCountsTheVideosOfTheCurrentBox) {
  PlayerprefsManager::SetCheckPointRewardBox(1);
  PlayerprefsManager::SetAmountRewardVideo(1);
  LoadScreens();
  // Checkpoint 1 selects entry 1 of the box table. The shown count stops at the number needed, so
  // three videos too many still read as a full box, and the write to the stored count is enough to
  // refresh the text.
  int needed = screens::RewardBoxData::Instance().rewardBoxData[1].numberAds;
  auto* amount = Find(std::string(names::kRewardBoxButton) + "/PanelRectangle/Amount")->GetComponent<engine::Text>();
  EXPECT_EQ(amount->GetText(), "1/" + std::to_string(needed));
  PlayerprefsManager::SetAmountRewardVideo(needed + 3);
  EXPECT_EQ(amount->GetText(), std::to_string(needed) + "/" + std::to_string(needed));
}

TEST_F(MainMenuTest, AFullBoxDoesNotOpenWhileALevelIsPlayed) {
  game::GameController* controller = LoadScreens();
  auto* menu = Registry().mainCanvasController;
  // Stops one video short in the menu and adds the last one after play has begun. The count is
  // then full, so only the running level can hold the box back.
  PlayerprefsManager::SetAmountRewardVideo(menu->rewardData.numberAds - 1);
  controller->Play();
  PlayerprefsManager::SetAmountRewardVideo(menu->rewardData.numberAds);
  EXPECT_FALSE(menu->checkRewardBoxShow());
}

}  // namespace
