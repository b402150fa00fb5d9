/*
 * Drives the autoplay bot through the real level scene and checks what it did by its log lines,
 * the game's events and the stored player values. Each test fills the catalogue first, then
 * creates the bot, and loads the scene last. StepUntil then advances frames until a condition
 * holds or its limit in seconds runs out.
 */
#include "app/autoplay_bot.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/prefs.h"
#include "game/bricks/brick_field.h"
#include "game/events/event_dispatcher.h"
#include "game/state/playerprefs_manager.h"
#include "level_scene_fixture.h"
#include "sdk/vendors/adsim/windowed_ad_overlay_presenter.h"

namespace {

using app::AutoplayBot;
using game::EventID;
using game::PlayerprefsManager;

class AutoplayBotTest : public app_testing::LevelSceneTest {
 protected:
  void CountEvent(EventID id, int* count) {
    game::EventDispatcher::Instance()->RegisterListener(
        id, game::EventCallback::Make(count, count, [count](const game::EventParam&) { ++*count; }));
  }
};

TEST_F(AutoplayBotTest, PlaysTheFirstLevelToItsEndAndTakesThePlainReward) {
  AddLevel(app_testing::SolidPicture(8, 6));
  AddLevel(app_testing::SolidPicture(5, 5));
  AutoplayBot* bot = AutoplayBot::Create(-1);
  int wins = 0;
  CountEvent(EventID::WinLevel, &wins);
  // Capturing starts before the load, so lines written while the scene starts are seen too.
  engine::LogCapture log;
  game::GameController* controller = Load();
  ASSERT_TRUE(controller->IsPlaying());  // the very first start goes straight into play

  ASSERT_TRUE(StepUntil([&] { return bot->LevelsEnded() == 1; }, 120));
  EXPECT_EQ(wins, 1);
  EXPECT_TRUE(log.Contains("Start level 1"));
  // The 8 x 6 picture is fully opaque, which makes 48 bricks.
  EXPECT_TRUE(log.Contains("bot: press Next at 48 of 48 bricks"));
  // The stored level counts from zero: 1 after the first win, while the log calls the next one
  // level 2.
  EXPECT_EQ(PlayerprefsManager::Level(), 1);
  EXPECT_GT(PlayerprefsManager::Dollar(), 0.0f);
  EXPECT_EQ(engine::Prefs::GetInt("tutLevelZero", 0), 1);

  // The next load waits for Play, which the bot presses.
  ASSERT_TRUE(StepUntil([&] { return log.Contains("Start level 2"); }, 5));
  EXPECT_TRUE(log.Contains("bot: press Play on level 2"));
}

TEST_F(AutoplayBotTest, BuysAnArmSegmentWhenTheBricksLeftAreOutOfReach) {
  // A wall whose far corner lies beyond the arm's scene length.
  AddLevel(app_testing::SolidPicture(62, 2), 1);
  PlayerprefsManager::SetDollar(500);
  AutoplayBot* bot = AutoplayBot::Create(-1);
  int spent = 0;
  // Adds up the amounts instead of counting events, so the check for 80 also shows that nothing
  // else was bought by then. The payload must be an int, or any_cast throws.
  game::EventDispatcher::Instance()->RegisterListener(
      EventID::SpendMoney,
      game::EventCallback::Make(&spent, &spent, [&](const game::EventParam& p) { spent += std::any_cast<int>(p); }));
  engine::LogCapture log;
  Load();
  ASSERT_TRUE(StepUntil([&] { return PlayerprefsManager::ArmLevel() == 1; }, 200));
  EXPECT_TRUE(log.Contains("bot: buy arm segment 1 for 80$"));
  EXPECT_EQ(spent, 80);
  EXPECT_TRUE(StepUntil([&] { return bot->LevelsEnded() == 1; }, 300));
  // 62 x 2 bricks make 124, so the far corner was reached after the purchase.
  EXPECT_TRUE(log.Contains("bot: press Next at 124 of 124 bricks"));
}

TEST_F(AutoplayBotTest, GivesUpALevelItCannotFinishAndLeavesItWithBack) {
  // Bricks far out of reach and no arm segment to buy.
  game::Picture picture(90, 2);
  // Only columns 60 to 89 of one row are set, giving 30 bricks and none near the arm.
  for (int x = 60; x < 90; ++x) picture.SetPixel(x, 1, {10, 10, 200, 255});
  AddLevel(picture, 0);
  AutoplayBot* bot = AutoplayBot::Create(-1);
  // Shortened so that giving up fits within the 10 seconds allowed below.
  bot->giveUpSeconds = 5;
  int losses = 0;
  CountEvent(EventID::LoseLevel, &losses);
  engine::LogCapture log;
  Load();
  ASSERT_TRUE(StepUntil([&] { return bot->LevelsEnded() == 1; }, 10));
  EXPECT_EQ(losses, 1);
  EXPECT_TRUE(log.Contains("bot: cannot finish level 1"));
  EXPECT_TRUE(log.Contains("bot: press Back"));
  // A loss leaves the stored level at 0, so the same level comes up again, and is counted once.
  EXPECT_EQ(PlayerprefsManager::Level(), 0);
  EXPECT_EQ(PlayerprefsManager::CheckReplay(), 1);
  EXPECT_EQ(PlayerprefsManager::LoseCount(), 1);
}

TEST_F(AutoplayBotTest, StopsAfterTheAskedNumberOfLevelEnds) {
  AddLevel(app_testing::SolidPicture(4, 4));
  // One level end is asked for here; the other tests pass -1 and are not stopped by a count.
  AutoplayBot* bot = AutoplayBot::Create(1);
  engine::LogCapture log;
  Load();
  ASSERT_TRUE(StepUntil([&] { return bot->LevelsEnded() == 1; }, 60));
  // Two more seconds at 60 Hz give a bot that failed to stop the time to show it in the checks
  // below.
  Step(120);
  EXPECT_TRUE(log.Contains("bot: played 1 levels; quitting"));
  EXPECT_FALSE(log.Contains("bot: level 2:"));
  EXPECT_FALSE(bot->enabled());
}

// The windowed "Test Ad" is closed as a player closes it: an app-open ad as
// soon as its close button shows, a rewarded one once it has paid.
TEST_F(AutoplayBotTest, ClosesTheWindowedTestAdOnceItsCloseButtonIsOffered) {
  AddLevel(app_testing::SolidPicture(8, 6));
  sdk::vendors::WindowedAdOverlayPresenter::Install();
  AutoplayBot::Create(-1);
  Load();
  struct Case {
    const char* format;
    bool paysBeforeClose;
  };
  // Both ads offer closing before their end, so only the format tells the bot whether to wait for
  // the payment.
  for (Case c : {Case{"app_open", false}, Case{"rewarded_video", true}}) {
    sdk::vendors::AdPresentation ad;
    ad.network = "AppLovin MAX";
    ad.format = c.format;
    ad.durationSeconds = 5;
    ad.closableBeforeEnd = true;
    // completedAtClose copies the flag at the moment of closing; completed alone could not show
    // which of the two callbacks came first.
    bool completed = false, closed = false, completedAtClose = false;
    sdk::vendors::AdOverlayPresenter::Current().Show(
        ad, {[&] { completed = true; }, [&] { closed = true, completedAtClose = completed; }});
    // Eight seconds leave room for the full 5-second ad and the bot's tap on the close button.
    ASSERT_TRUE(StepUntil([&] { return closed; }, 8)) << c.format;
    EXPECT_EQ(completedAtClose, c.paysBeforeClose) << c.format;
  }
  sdk::vendors::AdOverlayPresenter::Reset();
}

}  // namespace
