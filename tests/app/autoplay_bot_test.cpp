#include "app/autoplay_bot.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/world.h"
#include "engine/platform/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/events/event_dispatcher.h"
#include "game/state/playerprefs_manager.h"
#include "level_scene_fixture.h"
#include "sdk/vendors/adsim/windowed_ad_overlay_presenter.h"

namespace {

using app::AutoplayBot;
using game::EventID;
using game::PlayerprefsManager;

// What the bot said, for failure messages.
std::string BotLines(const engine::LogCapture& log) {
  std::string lines;
  for (const auto& line : log.Lines())
    if (line.text.rfind("bot: ", 0) == 0 && line.text.rfind("bot: tree:", 0) != 0) lines += line.text + "\n";
  return lines;
}

class AutoplayBotTest : public app_testing::LevelSceneTest {
 protected:
  void CountEvent(EventID id, int* count) {
    game::EventDispatcher::Instance()->RegisterListener(
        id, game::EventCallback::Make(count, count, [count](const game::EventParam&) { ++*count; }));
  }
};

TEST_F(AutoplayBotTest, PlaysTheFirstLevelToItsEndThroughTheScreens) {
  AddLevel(app_testing::SolidPicture(8, 6));
  AddLevel(app_testing::SolidPicture(5, 5));
  AutoplayBot* bot = AutoplayBot::Create(-1);
  int wins = 0;
  CountEvent(EventID::WinLevel, &wins);
  engine::LogCapture log;
  game::GameController* controller = Load();
  ASSERT_TRUE(controller->IsPlaying());  // the very first start goes straight into play

  ASSERT_TRUE(StepUntil([&] { return bot->LevelsEnded() == 1; }, 200));
  EXPECT_EQ(wins, 1);
  EXPECT_TRUE(log.Contains("Start level 1"));
  EXPECT_TRUE(log.Contains("bot: touch the screen"));
  EXPECT_TRUE(log.Contains("bot: tap Gameplay/Hud/NextButton"));
  EXPECT_TRUE(log.Contains("bot: tap LevelCompleteCanvas/LevelComplete/"));
  EXPECT_EQ(PlayerprefsManager::Level(), 1);
  EXPECT_GT(PlayerprefsManager::Dollar(), 0.0f);

  // The next load waits for Play, which the bot taps.
  ASSERT_TRUE(StepUntil([&] { return log.Contains("Start level 2"); }, 30));
  EXPECT_TRUE(log.Contains("bot: press Play on level 2"));
  EXPECT_FALSE(bot->Stalled());
}

TEST_F(AutoplayBotTest, TapsTheArmLengthSlotWhenTheBricksLeftAreOutOfReach) {
  // A wall whose far corner lies beyond the arm's scene length.
  AddLevel(app_testing::SolidPicture(62, 2), 1);
  PlayerprefsManager::SetDollar(500);
  AutoplayBot* bot = AutoplayBot::Create(-1);
  int spent = 0;
  game::EventDispatcher::Instance()->RegisterListener(
      EventID::SpendMoney,
      game::EventCallback::Make(&spent, &spent, [&](const game::EventParam& p) { spent += std::any_cast<int>(p); }));
  engine::LogCapture log;
  Load();
  ASSERT_TRUE(StepUntil([&] { return PlayerprefsManager::ArmLevel() == 1; }, 300));
  // On the first level the tutorial's spotlight shows the slot as well.
  EXPECT_NE(BotLines(log).find("/Length\n"), std::string::npos) << BotLines(log);
  EXPECT_EQ(spent, 80);
  EXPECT_TRUE(StepUntil([&] { return bot->LevelsEnded() == 1; }, 300));
  EXPECT_FALSE(bot->Stalled());
}

TEST_F(AutoplayBotTest, StopsAfterTheAskedNumberOfLevelEnds) {
  AddLevel(app_testing::SolidPicture(4, 4));
  AutoplayBot* bot = AutoplayBot::Create(1);
  engine::LogCapture log;
  Load();
  ASSERT_TRUE(StepUntil([&] { return bot->LevelsEnded() == 1; }, 120));
  Step(120);
  EXPECT_TRUE(log.Contains("bot: played 1 levels in "));
  EXPECT_FALSE(log.Contains("bot: level 2:"));
  EXPECT_FALSE(bot->enabled());
  EXPECT_EQ(engine::MainLoop::Current()->ExitCode(), 0);
}

// A popup whose only answer sits under something that takes the pointer
// first: the bot says once what it waited for and what covers it, writes the
// screens' tree, and ends the run with the stall code.
TEST_F(AutoplayBotTest, ReportsAPopupItCannotAnswerOnceAndEndsTheRun) {
  AddLevel(app_testing::SolidPicture(8, 6));
  AutoplayBot* bot = AutoplayBot::Create(-1);
  bot->stallSeconds = 20;
  Load();
  engine::Canvas* canvas = engine::UiFactory::CreateCanvas("StuckCanvas", 5000);
  engine::UiFactory::CreateDim("Dim", &canvas->transform());
  engine::Button* button = engine::UiFactory::CreateButton("NoThanksButton", &canvas->transform(), "No", {1, 1, 1, 1});
  engine::UiImage* cover = engine::UiFactory::CreatePanel("Sticker", &canvas->transform(), {1, 0, 0, 1});
  cover->Rect()->SetSizeDelta({900, 900});
  ASSERT_NE(button, nullptr);
  engine::LogCapture log;

  ASSERT_TRUE(StepUntil([&] { return bot->Stalled(); }, 40));
  EXPECT_EQ(log.Count("bot: stalled"), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"StuckCanvas/Sticker\""));
  EXPECT_TRUE(log.Contains("waiting for StuckCanvas/NoThanksButton (\"NoThanksButton\" is covered by "
                           "\"StuckCanvas/Sticker\")"));
  EXPECT_TRUE(log.Contains("bot: tree:   StuckCanvas active"));
  EXPECT_TRUE(engine::MainLoop::Current()->QuitRequested());
  EXPECT_EQ(engine::MainLoop::Current()->ExitCode(), AutoplayBot::kStallExitCode);
  Step(600);
  EXPECT_EQ(log.Count("bot: stalled"), 1) << "the stall is reported once";
}

// A level the arm can never finish: bricks far out of reach and no arm
// segment to buy. The bot does not leave it by itself; it stalls and says
// how far the bricks left stand beyond the arm.
TEST_F(AutoplayBotTest, StallsOnALevelItCannotFinishAndSaysWhatIsLeft) {
  game::Picture picture(90, 2);
  for (int x = 60; x < 90; ++x) picture.SetPixel(x, 1, {10, 10, 200, 255});
  AddLevel(picture, 0);
  AutoplayBot* bot = AutoplayBot::Create(-1);
  bot->stallSeconds = 10;
  int losses = 0;
  CountEvent(EventID::LoseLevel, &losses);
  engine::LogCapture log;
  Load();
  ASSERT_TRUE(StepUntil([&] { return bot->Stalled(); }, 30));
  EXPECT_TRUE(log.Contains("waiting for a brick in reach (0 of 30 bricks broken, 30 standing; the nearest, brick (60, 1)"));
  EXPECT_EQ(losses, 0) << "the bot only taps; it never ends a level the player could not";
  EXPECT_EQ(PlayerprefsManager::Level(), 0);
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
