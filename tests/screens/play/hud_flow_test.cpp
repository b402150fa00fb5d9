/*
 * Checks what the play screen shows and starts while a level runs: milestone stars, the progress
 * bar, the Next and Back buttons, and the reload behind the fade panel. Bricks are broken to a
 * chosen share, frames are stepped, and the outcome is read from the HUD, the log and the `events`
 * and `loads` records of the fixture. Next leads to the level-complete popup, at one level by way
 * of the rating prompt. Back and Restart both end in a scene reload, so a test must wait for the
 * new level before playing on.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "game/hud/star_script.h"
#include "screens/play/play_loop_fixture.h"
#include "screens/startup/fade_panel.h"

namespace playloop {
namespace {

using P = game::PlayerprefsManager;

class HudFlow : public PlayLoopTest {
 protected:
  game::GameplayCanvasController& Hud() { return *play.hud; }
  bool Lit(int star) { return Hud().starScripts[static_cast<size_t>(star)]->on->gameObject().ActiveSelf(); }
};

TEST_F(HudFlow, AJumpPastTwoMilestonesLightsBothStarsInTurnEachFollowedByItsPopup) {
  StartAds(0);
  LoadPlayLevel();
  FirstTouch();
  ASSERT_EQ(Hud().mileStone, (std::vector<float>{0.3f, 0.6f, 0.9f}));

  // A share of 29% stays just under the first milestone of 0.3, so no star may be claimed or lit.
  BreakTo(29);
  Step(5);
  EXPECT_EQ(Hud().mileStoneSucceed, 0);
  EXPECT_FALSE(Lit(0));

  JumpTo(61);
  // Both milestones, 0.3 and 0.6, are claimed at the moment of the jump, long before the first
  // star lights; 0.9 is still out of reach.
  EXPECT_EQ(Hud().mileStoneSucceed, 2);
  // Each star lights once its trail has flown from the brick (2 s), then its popup opens.
  std::vector<std::string> seen;
  for (int frame = 1; frame <= 60 * 6; ++frame) {
    size_t before = events.size();
    Step();
    if (events.size() == before) continue;
    // Whole-number division turns frames into full seconds, so frames 120 to 179 all read as 2 s.
    // The three digits are the stars lit at that moment, which proves star two was still dark at
    // the first popup.
    seen.push_back(events.back() + " after " + std::to_string(frame / 60) + " s, lit " + std::to_string(Lit(0)) +
                   std::to_string(Lit(1)) + std::to_string(Lit(2)));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"popup 1 after 2 s, lit 100", "popup 2 after 4 s, lit 110"}));

  // A later brick past the same milestones claims nothing again.
  JumpTo(62);
  Step(60 * 3);
  // Three seconds are longer than a trail's 2 s flight, so a repeated claim would have added a
  // third event by now.
  EXPECT_EQ(events.size(), 2u);
  EXPECT_FALSE(Lit(2));
  EXPECT_EQ(Hud().mileStoneSucceed, 2);
}

TEST_F(HudFlow, TheBarAndTheNextControlFollowTheBrokenShare) {
  StartAds(0);
  LoadPlayLevel();
  FirstTouch();
  EXPECT_FALSE(Shown("Hud/NextButton"));
  BreakTo(79);
  EXPECT_FLOAT_EQ(Hud().slider->Value(), 0.79f);
  EXPECT_FALSE(Shown("Hud/NextButton"));
  BreakTo(80);
  Step(2);
  EXPECT_TRUE(Tappable("Hud/NextButton"));
  EXPECT_EQ(TextOf("LevelPill/LevelText"), "1");
}

TEST_F(HudFlow, NextAtTheRatingLevelOpensTheRatingPromptBeforeTheLevelEnds) {
  struct Case {
    int level;
    bool ratingFirst;
  };
  for (Case c : {Case{4, true}, Case{3, false}}) {
    SCOPED_TRACE(c.level);
    // GoogleTest sets the fixture up once for the whole test, so each case rebuilds it by hand.
    // The object itself stays the same, which is why the recorded events are cleared too.
    TearDown();
    SetUp();
    events.clear();
    StartAds(1);
    engine::LogCapture log;
    recordRatePopup = true;
    P::SetLevel(c.level);
    P::SetFirstOpenGame(1);
    game::GameController* controller = LoadPlayLevel(false);
    controller->Play();
    Step();
    FirstTouch();
    BreakTo(90);
    Step(2);
    ASSERT_TRUE(Tap("Hud/NextButton"));
    EXPECT_TRUE(log.Contains("Show Inter at Next"));
    EXPECT_EQ(!events.empty() && events.front() == "rate", c.ratingFirst);
    // The two must not be open together: at level 4 the popup waits for the prompt to close, at
    // level 3 it opens straight away.
    EXPECT_EQ(play.complete->isShow, !c.ratingFirst);
    if (c.ratingFirst) {
      rateClose();
      EXPECT_TRUE(play.complete->isShow);
    }
    EXPECT_FALSE(Shown("Hud/NextButton"));
  }
}

TEST_F(HudFlow, TheMagnetFinishingTheWallUnderTheRatingPromptLeavesTheLevelEndToThePrompt) {
  StartAds(1);
  recordRatePopup = true;
  P::SetLevel(4);
  P::SetFirstOpenGame(1);
  game::GameController* controller = LoadPlayLevel(false);
  controller->Play();
  Step();
  FirstTouch();
  BreakTo(100);
  Step(2);
  ASSERT_TRUE(Tap("Hud/NextButton"));
  ASSERT_EQ(events.empty() ? "" : events.front(), "rate");
  // This arrives while the prompt is open. The level end already belongs to the prompt, and a
  // second route to it would open the popup too early.
  controller->CollectBrick(controller->totalBrick);
  Step(2);
  EXPECT_FALSE(play.complete->isShow) << "the level-complete popup opened beside the rating prompt";
  rateClose();
  EXPECT_TRUE(play.complete->isShow);
}

TEST_F(HudFlow, BackPostsALossReloadsTheLevelAndCountsAReplayEachTime) {
  StartAds(0);
  engine::LogCapture log;
  LoadPlayLevel();
  CountLoads();
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    FirstTouch();
    int losses = P::LoseCount();
    ASSERT_TRUE(Tap("Hud/BackButton"));
    EXPECT_TRUE(log.Contains("Show Inter at Back"));
    EXPECT_EQ(P::LoseCount(), losses + 1);
    EXPECT_EQ(P::CheckReplay(), attempt);
    // The load is counted before the panel has faded out, so both are awaited before the next
    // attempt.
    ASSERT_TRUE(StepUntil([&] { return loads == attempt && !Fading(); }, 3));
    // The reloaded level waits on the menu; play it again.
    Step(2);
    game::GameController::Instance()->Play();
    Step(2);
  }
}

TEST_F(HudFlow, ARestartReloadsBehindTheFadePanelAndCompletesOnceThePanelHasFadedOut) {
  StartAds(0);
  LoadPlayLevel();
  FirstTouch();
  CountLoads();
  double completedAt = -1;
  game::GameController::Instance()->Restart([&] { completedAt = engine::Time::RealtimeSinceStartup(); });
  Step(30);
  // The old level stays while the panel darkens over it.
  EXPECT_EQ(loads, 0);
  ASSERT_NE(screens::FadePanel::Instance(), nullptr);
  // Half a second into the darkening the panel must already cover the level visibly, although
  // nothing has loaded yet.
  EXPECT_GT(screens::FadePanel::Instance()->Alpha(), 0.3f);
  ASSERT_TRUE(StepUntil([&] { return loads == 1; }, 1));
  const double loadedAt = engine::Time::RealtimeSinceStartup();
  // Still negative means the callback has not run: loading the scene is not yet the end of a
  // restart.
  EXPECT_LT(completedAt, 0);
  EXPECT_FALSE(game::GameController::Instance()->IsPlaying());
  ASSERT_TRUE(StepUntil([&] { return completedAt >= 0; }, 2));
  // The callback belongs to the end of the fade-out, so it trails the load by one fade length,
  // give or take 0.1 s.
  EXPECT_NEAR(completedAt - loadedAt, screens::FadePanel::kFadeSeconds, 0.1);
  EXPECT_FLOAT_EQ(screens::FadePanel::Instance()->Alpha(), 0.0f);
  EXPECT_EQ(loads, 1);
}

TEST_F(HudFlow, TheFirstTouchOfTheFirstLevelReportsItsStartOncePerInstall) {
  StartAds(0);
  engine::LogCapture log;
  LoadPlayLevel();
  EXPECT_FALSE(Shown("Hud/BackButton"));
  FirstTouch();
  EXPECT_TRUE(log.Contains("Start level 1"));
  EXPECT_EQ(engine::Prefs::GetInt("tutLevelZero"), 1);
  EXPECT_TRUE(Tappable("Hud/BackButton"));
  EXPECT_TRUE(Shown("BoosterSlot/Length"));

  // Play reports later starts itself; the first touch adds nothing now.
  engine::LogCapture again;
  ASSERT_TRUE(ReloadLevel());
  game::GameController::Instance()->Play();
  Step(2);
  FirstTouch();
  int starts = 0;
  for (const auto& line : again.Lines()) starts += line.text == "Start level 1";
  // The single line comes from Play. Two would mean that the first touch had reported the level
  // again despite the stored mark.
  EXPECT_EQ(starts, 1);
}

}  // namespace
}  // namespace playloop
