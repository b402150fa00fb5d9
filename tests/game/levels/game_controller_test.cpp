/*
 * Plays whole levels against the real controller: how the wall is built from a picture, when Next
 * and the win appear, how a level ends, what is saved and reported, and how restarts and
 * countdowns run. Tests either break bricks through BreakBricks or set breakBrick directly when
 * only the count matters. Ends of levels are driven by WinLevel and LoseLevel events or by
 * CompleteLevel and CollectBrick. Results are read from the controller, the saved preferences, the
 * log and a recorder standing in for Firebase analytics.
 */
#include "game/levels/game_controller.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/core/text_format.h"
#include "engine/platform/main_thread_dispatcher.h"
#include "engine/render/mesh.h"
#include "game/bricks/brick_block.h"
#include "game/bricks/brick_field.h"
#include "game/bricks/brick_script.h"
#include "game/events/event_dispatcher.h"
#include "game/hud/screen_links.h"
#include "game/levels/level_complete_flow.h"
#include "game/state/playerprefs_manager.h"
#include "game/level_fixture.h"
#include "sdk/services/analytics/game_analytics.h"
#include "sdk/services/analytics/game_analytics_v2.h"
#include "support/services_fixture.h"
#include "support/wall_bricks.h"

namespace {

using game::BoosterType;
using game::BrickScript;
using game::GameController;
using game::PlayerprefsManager;

class GameControllerTest : public game_testing::LevelTest {
 protected:
  // Firebase is up and records what reaches it; the event list is the built-in one.
  void SetUp() override {
    LevelTest::SetUp();
    // The recorder and the fixture share one record, so the tests can read events without reaching
    // into the installed instance.
    sdk::vendors::FirebaseAnalytics::SetInstance(std::make_unique<testsupport::RecordingFirebaseAnalytics>(analytics_));
    sdk::GameAnalytics::SetIsFirebaseInitialized(true);
  }
  void TearDown() override {
    // The links are global and hold lambdas that refer to a test's locals, so they must not stay
    // installed for the next test.
    game::ScreenLinks::Uninstall();
    LevelTest::TearDown();
  }
  // The events of that name that reached Firebase so far.
  std::vector<testsupport::AnalyticsRecord::Entry> Reported(const std::string& name) {
    // Events come through the main thread's queue. Several rounds give work queued by an earlier
    // action its turn as well.
    for (int i = 0; i < 3; ++i) engine::MainThreadDispatcher::RunPending();
    return analytics_->Events(name);
  }

  // Breaks bricks the way the saw does: hit, count, apply the pass rule.
  std::shared_ptr<testsupport::AnalyticsRecord> analytics_ = std::make_shared<testsupport::AnalyticsRecord>();

  // The brick is counted before CheckGameState, so the rule already sees it as broken. When fewer
  // than `count` bricks stand, the loop just ends with the last one, so callers that need an exact
  // number assert totalBrick first.
  void BreakBricks(GameController* controller, int count) {
    for (BrickScript* brick : testsupport::StandingBricks(*controller)) {
      if (count == 0) break;
      brick->Hit();
      controller->breakBrick += 1;
      controller->CheckGameState(&brick->gameObject());
      --count;
    }
  }
};

TEST_F(GameControllerTest, BuildsOneBrickPerFullyOpaquePixelAtItsGridPosition) {
  game::Picture picture(3, 2);
  picture.SetPixel(0, 0, {255, 0, 0, 255});
  picture.SetPixel(2, 1, {0, 255, 0, 255});
  picture.SetPixel(1, 0, {0, 0, 255, 254});  // alpha 0.996: no brick
  picture.SetPixel(1, 1, {0, 0, 255, 128});
  UsePicture(picture);

  GameController* controller = LoadLevel();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->totalBrick, 2);
  EXPECT_EQ(controller->breakBrick, 0);
  // The field's own count and the two cells below must agree with totalBrick: the pixels with
  // alpha 254 and 128 left no cell.
  ASSERT_EQ(controller->brickField->StandingCount(), 2);
  ASSERT_TRUE(controller->brickField->IsStanding(0, 0));
  ASSERT_TRUE(controller->brickField->IsStanding(2, 1));
  BrickScript* a = controller->brickField->Brick(0, 0);
  BrickScript* b = controller->brickField->Brick(2, 1);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->position, glm::vec2(0, 0));
  EXPECT_EQ(b->position, glm::vec2(2, 1));
  // No jitter configured: each brick stands at startPoint + (column, row) * size.
  EXPECT_NEAR(glm::distance(a->transform().Position(), startPoint), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(b->transform().Position(), startPoint + glm::vec3(0.2f, 0.1f, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(a->transform().LossyScale().x, 0.1f, 1e-6f);
  EXPECT_EQ(a->gameObject().Tag(), "Brick");
  EXPECT_EQ(a->type, BoosterType::None);
  EXPECT_EQ(controller->brickField->StandingCount(), 2);
}

// Standing bricks are cells: only the ones along the wall's edge (which get
// colliders) are objects, so the objects grow with the edge, not the area.
TEST_F(GameControllerTest, ASolidDiscOfSixteenThousandBricksMakesObjectsOnlyAlongItsEdge) {
  // A disc of this radius covers about 3.1416 * 71 * 71, or 15,837 pixels, which is where the
  // lower bound of 15,800 below comes from.
  const int radius = 71;
  game::Picture picture(2 * radius + 1, 2 * radius + 1);
  for (int x = 0; x < picture.Width(); ++x)
    for (int y = 0; y < picture.Height(); ++y)
      if ((x - radius) * (x - radius) + (y - radius) * (y - radius) <= radius * radius)
        picture.SetPixel(x, y, {250, 200, 70, 255});
  // Positions outside the picture count as empty; the bounds are tested first, so IsOpaque is not
  // asked about them.
  auto brickAt = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < picture.Width() && y < picture.Height() && picture.IsOpaque(x, y);
  };
  int edge = 0;
  for (int x = 0; x < picture.Width(); ++x)
    for (int y = 0; y < picture.Height(); ++y) {
      bool open = false;
      // A brick is on the edge when one of its eight neighbours is missing, diagonals included.
      // The loop also visits the cell itself, which is harmless because empty cells are left out
      // of the sum below.
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) open = open || !brickAt(x + dx, y + dy);
      edge += brickAt(x, y) && open;
    }
  UsePicture(picture);
  GameController* controller = LoadLevel();
  ASSERT_NE(controller, nullptr);
  ASSERT_GT(controller->totalBrick, 15800);
  EXPECT_EQ(controller->brickField->StandingCount(), controller->totalBrick);
  EXPECT_EQ(controller->brickField->ObjectCount(), edge);
  EXPECT_EQ(controller->brickField->ColliderCount(), edge);
  // Idle pool objects are included in this search, hence the allowance of 16, the fixture's pool
  // size, in the second limit.
  const int objects = static_cast<int>(engine::World::FindObjectsOfType<BrickScript>(true).size());
  EXPECT_LT(objects, controller->totalBrick / 10);
  EXPECT_LE(objects, edge + 16) << "the edge, and the pool's idle ones";

  // A brick deep inside gets its object when the saw breaks it; its
  // neighbours become the edge of the hole.
  BrickScript* inner = controller->brickField->Brick(radius, radius);
  ASSERT_NE(inner, nullptr);
  inner->Hit();
  EXPECT_FALSE(controller->brickField->IsStanding(radius, radius));
  // Nine more objects: the brick that was hit, and its eight neighbours, which now border the
  // hole.
  EXPECT_EQ(controller->brickField->ObjectCount(), edge + 9);
}

TEST_F(GameControllerTest, GroupsBricksIntoBlocksOfTheCombineValue) {
  UsePicture(game_testing::SolidPicture(9, 1));
  // The grouping is done while the wall is built, so the value has to be set before the load.
  game::GameDataManager::Instance().blockCombineValue = 8;
  GameController* controller = LoadLevel();

  // The names count columns from zero: column 7 is the last of the first block (7 / 8 = 0) and
  // column 8 opens the second (8 / 8 = 1).
  BrickScript* seventh = controller->brickField->Brick(7, 0);
  BrickScript* eighth = controller->brickField->Brick(8, 0);
  EXPECT_EQ(seventh->blockPosition, glm::vec2(0, 0));
  EXPECT_EQ(eighth->blockPosition, glm::vec2(1, 0));
  // A brick object is named after its block, not after its own cell.
  EXPECT_EQ(seventh->gameObject().Name(), "0 0");
  EXPECT_EQ(eighth->gameObject().Name(), "1 0");
  ASSERT_EQ(controller->blockCombinedDic.size(), 2u);
  EXPECT_EQ(controller->blockCombinedDic.at({0, 0})->BrickCount(), 8);
  EXPECT_EQ(controller->blockCombinedDic.at({1, 0})->BrickCount(), 1);
  game::BrickBlock* block = controller->blockCombinedDic.at({1, 0});
  EXPECT_EQ(block->gameObject().Name(), "(1.0, 0.0)");
  EXPECT_EQ(block->transform().Parent(), controller->simpleMeshCombine);
  // Each block is drawn as one mesh holding its bricks, with the mask material.
  ASSERT_NE(block->CombinedObject(), nullptr);
  EXPECT_EQ(block->CombinedObject()->Name(), "_Combined Mesh [(1.0, 0.0)]");
  // The blocks hold eight bricks and one, so the ratio of exactly 8 shows that each brick adds the
  // same number of vertices, even between neighbours.
  EXPECT_EQ(controller->blockCombinedDic.at({0, 0})->CombinedMesh()->VertexCount(),
            8 * block->CombinedMesh()->VertexCount());
}

TEST_F(GameControllerTest, EveryFaceOfAWallBlockIsLitNearlyAsItsFront) {
  // Seams between standing bricks show their sides: lit as true sides they drew dark lines over the picture.
  UsePicture(game_testing::SolidPicture(3, 3));
  GameController* controller = LoadLevel();
  ASSERT_FALSE(controller->blockCombinedDic.empty());
  std::shared_ptr<engine::Mesh> mesh = controller->blockCombinedDic.begin()->second->CombinedMesh();
  ASSERT_NE(mesh, nullptr);
  float sideways = 0.0f;
  for (const glm::vec3& n : mesh->Normals()) {
    // The front looks towards negative z. For a normal of length one, this limit leaves at most
    // about 0.44 for x or y, and the check after the loop asks for more than 0.2 somewhere, so the
    // sides must lean a little.
    EXPECT_LT(n.z, -0.9f);
    sideways = std::max({sideways, std::abs(n.x), std::abs(n.y)});
  }
  EXPECT_GT(sideways, 0.2f) << "the sides still shade a little apart from the front";
}

TEST_F(GameControllerTest, MarksBoosterBricksAndSkipsPositionsWithoutABrick) {
  game::PictureInfo& info = UsePicture(game_testing::PictureOf({"##.", "###"}));
  info.boosterPosition[BoosterType::Size].lstPos = {{2, 1}};       // transparent: no brick
  // The lower row is y = 0, so this is its middle brick, and the only one of the three positions
  // that has a brick.
  info.boosterPosition[BoosterType::Treadmill].lstPos = {{1, 0}};
  info.boosterPosition[BoosterType::Multiplier].lstPos = {{7, 7}};  // outside the picture
  GameController* controller = LoadLevel();

  EXPECT_EQ(controller->totalBrick, 5);
  int boosters = 0;
  controller->brickField->ForEachStanding(
      [&](int, int, const game::BrickCell& brick) { boosters += brick.type != BoosterType::None; });
  // Counted over the whole wall, so a booster that slipped to a neighbouring cell would show up
  // too.
  EXPECT_EQ(boosters, 1);
  EXPECT_EQ(controller->brickField->Brick(1, 0)->type, BoosterType::Treadmill);
}

TEST_F(GameControllerTest, ShowsNextAtTheEightyFifthOfAHundredBricksWithThresholdEightyFive) {
  SetPassThreshold(85);
  UsePicture(game_testing::SolidPicture(10, 10));
  GameController* controller = LoadLevel();
  ASSERT_EQ(controller->totalBrick, 100);

  // 84 of 100 is one brick short of the threshold; the next call breaks the 85th.
  BreakBricks(controller, 84);
  EXPECT_FALSE(controller->NextShown());
  BreakBricks(controller, 1);
  EXPECT_TRUE(controller->NextShown());
  EXPECT_FALSE(controller->BackHidden());
  // 84 + 1 + 15 makes the whole wall: passing the threshold shows Next, but Back goes and the win
  // comes with the last brick.
  BreakBricks(controller, 15);
  EXPECT_TRUE(controller->BackHidden());
  EXPECT_TRUE(controller->isWin());
}

TEST_F(GameControllerTest, AThresholdBeyondAnyFloatKeepsNextHiddenAndTheWallStillWins) {
  // Far above the largest float, about 3.4e38, so a narrowing conversion cannot hold it. The win
  // must come from the brick count and not from this number.
  SetPassThreshold(1e300);
  UsePicture(game_testing::SolidPicture(10, 10));
  GameController* controller = LoadLevel();
  BreakBricks(controller, 100);
  EXPECT_FALSE(controller->NextShown());
  EXPECT_TRUE(controller->BackHidden());
  EXPECT_TRUE(controller->isWin());
}

TEST_F(GameControllerTest, WithoutRemoteValuesTheWholeWallMustBreakBeforeNextShows) {
  UsePicture(game_testing::SolidPicture(10, 10));
  GameController* controller = LoadLevel();
  // No threshold is set here, so 99 of 100 is still not enough.
  BreakBricks(controller, 99);
  EXPECT_FALSE(controller->NextShown());
  BreakBricks(controller, 1);
  EXPECT_TRUE(controller->NextShown());
}

TEST_F(GameControllerTest, AnEmptyWallNeverShowsNext) {
  UsePicture(game::Picture(4, 4));
  GameController* controller = LoadLevel();
  EXPECT_EQ(controller->totalBrick, 0);
  // With no bricks, 0 broken of 0 must not pass as a finished wall, and the progress must be a
  // plain 0 rather than the result of 0 / 0. The null brick is accepted here.
  controller->CheckGameState(nullptr);
  EXPECT_FALSE(controller->NextShown());
  EXPECT_EQ(controller->GetProgress(), 0.0f);
}

TEST_F(GameControllerTest, ProgressIsTheBrokenShareRoundedUpToAWholePercent) {
  UsePicture(game_testing::SolidPicture(8, 5));
  GameController* controller = LoadLevel();
  ASSERT_EQ(controller->totalBrick, 40);
  // 13 / 40 is 32.5 %, which goes up to 33. Below, 20 / 40 is an exact 50 and stays, and 1 / 40 is
  // 2.5 %, which goes up to 3.
  controller->breakBrick = 13;
  EXPECT_FLOAT_EQ(controller->GetProgress(), 0.33f);
  controller->breakBrick = 20;
  EXPECT_FLOAT_EQ(controller->GetProgress(), 0.5f);
  controller->breakBrick = 1;
  EXPECT_FLOAT_EQ(controller->GetProgress(), 0.03f);
}

TEST_F(GameControllerTest, TheLevelIsCompleteOnceTheWholeWallIsBrokenAndMoreThanNinetyFivePercentCollected) {
  struct Case {
    int broken;
    int collected;
    bool completes;
  };
  // A wall of 40: 38 collected is exactly 95 %, not more.
  const Case cases[] = {{40, 39, true}, {40, 40, true}, {40, 38, false}, {39, 39, false}, {0, 0, false}};
  UsePicture(game_testing::SolidPicture(8, 5));
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::Format("{0} broken, {1} collected", c.broken, c.collected));
    std::vector<std::pair<int, float>> opened;
    // Stands in for the screen that opens on completion and notes its arguments; each case gets
    // its own empty list.
    game::LevelCompleteFlow::Install([&](int stars, float share) { opened.push_back({stars, share}); });
    GameController* controller = LoadLevel();
    ASSERT_EQ(controller->totalBrick, 40);
    controller->breakBrick = c.broken;
    controller->CollectBrick(c.collected);
    EXPECT_EQ(controller->IsEnded(), c.completes);
    // Asserted, not expected, since opened[0] is read next.
    ASSERT_EQ(opened.size(), c.completes ? 1u : 0u);
    if (c.completes) {
      EXPECT_EQ(opened[0].first, 3);
      EXPECT_FLOAT_EQ(opened[0].second, 1.0f);
    }
    // The installed lambda refers to this pass's `opened`, so it has to go before the list does.
    game::LevelCompleteFlow::Uninstall();
  }
}

TEST_F(GameControllerTest, ALevelEndsOnceWhicheverCompletionComesFirst) {
  // Next (its rating prompt still up) and the magnet finishing the wall, in either order; or a loss first.
  struct Case {
    const char* name;
    bool nextFirst;
    bool lostFirst;
    int stars;
  };
  UsePicture(game_testing::SolidPicture(4, 5));
  for (const Case& c : {Case{"Next, then the magnet", true, false, 2}, Case{"the magnet, then Next", false, false, 3},
                        Case{"Back, then the magnet", false, true, 0}}) {
    SCOPED_TRACE(c.name);
    std::vector<int> opened;
    // Posting WinLevel from here makes each opened flow end the level in earnest, so a second
    // completion would show up both in `opened` and in the stage_end count.
    game::LevelCompleteFlow::Install([&](int stars, float) {
      opened.push_back(stars);
      game::EventDispatcher::Instance()->PostEvent(game::EventID::WinLevel);
    });
    GameController* controller = LoadLevel();
    // The wall counts as broken from the start, so CollectBrick alone is enough to complete the
    // level whichever order the case picks.
    controller->breakBrick = controller->totalBrick;
    if (c.lostFirst) game::EventDispatcher::Instance()->PostEvent(game::EventID::LoseLevel);
    if (c.nextFirst) controller->CompleteLevel(2, 1.0f);
    controller->CollectBrick(controller->totalBrick);
    if (!c.nextFirst) controller->CompleteLevel(2, 1.0f);
    // The star count tells which completion won: 2 comes from the CompleteLevel calls here, 3 from
    // the collected wall. After a loss neither may open the flow.
    EXPECT_EQ(opened, c.stars ? std::vector<int>{c.stars} : std::vector<int>{});
    // One report in each case; in the third it is the loss that was reported.
    EXPECT_EQ(Reported("stage_end").size(), 1u);
    game::LevelCompleteFlow::Uninstall();
    // The record lives as long as the fixture, so it is emptied for the next case's count.
    analytics_->entries.clear();
  }
}

TEST_F(GameControllerTest, TheVeryFirstStartGoesStraightIntoPlayAndLaterLoadsWaitForPlay) {
  UsePicture(game_testing::SolidPicture(3, 3));
  engine::LogCapture firstLog;
  GameController* first = LoadLevel();
  EXPECT_TRUE(first->IsPlaying());
  EXPECT_TRUE(first->gamePlayShow);
  EXPECT_EQ(PlayerprefsManager::FirstOpenGame(), 1);
  // The first level's start is reported by the HUD at the first touch, not here.
  EXPECT_TRUE(firstLog.Contains("Show AdScreen Main"));
  EXPECT_FALSE(firstLog.Contains("Show Inter at"));
  EXPECT_FALSE(firstLog.Contains("Start level"));
  EXPECT_TRUE(Reported("stage_start").empty());

  engine::LogCapture log;
  // The first load has set FirstOpenGame to 1, so this one must wait for Play.
  GameController* second = LoadLevel();
  // A second of frames shows that play does not begin by itself a little later.
  StepSeconds(1);
  EXPECT_FALSE(second->IsPlaying());
  EXPECT_FALSE(second->gamePlayShow);
  EXPECT_FALSE(log.Contains("Show Inter at"));
  EXPECT_TRUE(Reported("stage_start").empty());

  second->Play();
  EXPECT_TRUE(second->IsPlaying());
  EXPECT_TRUE(log.Contains("Show Inter at Play"));
  EXPECT_TRUE(log.Contains("Show AdScreen Gameplay"));
  EXPECT_TRUE(log.Contains("Start level 1"));
  auto starts = Reported("stage_start");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(testsupport::Param(starts[0], "stage"), "1");
  // Two levels were loaded but only the one started through Play is counted.
  EXPECT_EQ(sdk::GameAnalyticsV2::GetPlayCount(1, "normal"), 1);
}

TEST_F(GameControllerTest, AWinAdvancesTheLevelAndReportsTheAdvancedStage) {
  for (int i = 0; i < 6; ++i) UsePicture(game_testing::SolidPicture(2, 2));
  auto& catalogue = game::GameDataManager::Instance();
  // Six copies of the picture make levels 0 to 5 exist, so there is a level 5 to advance to from
  // 4.
  catalogue.lstPic.resize(6, catalogue.lstPic.front());
  PlayerprefsManager::SetLevel(4);
  // The two counters start above zero so that their reset by the win can be seen.
  PlayerprefsManager::SetLoseCount(3);
  PlayerprefsManager::SetProgress(2);
  GameController* controller = LoadLevel();
  ASSERT_EQ(controller->level, 4);

  PlayerprefsManager::SetDollar(12.5f);
  controller->breakBrick = 4;
  engine::LogCapture log;
  game::EventDispatcher::Instance()->PostEvent(game::EventID::WinLevel);
  EXPECT_EQ(PlayerprefsManager::Level(), 5);
  EXPECT_EQ(PlayerprefsManager::LoseCount(), 0);
  EXPECT_EQ(PlayerprefsManager::Progress(), 0);
  // The level is advanced before the report is made, so the stage is 5 although level 4 was
  // played; a loss reports 4.
  EXPECT_TRUE(log.Contains("level: stage end 5 normal win"));
  auto ends = Reported("stage_end");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(testsupport::Param(ends[0], "stage"), "5");
  EXPECT_EQ(testsupport::Param(ends[0], "result"), "win");
  // This parameter carries the money held at the end, here the 12.5 set above.
  EXPECT_EQ(testsupport::Param(ends[0], "how_to_end"), "12.5");
  EXPECT_EQ(testsupport::Param(ends[0], "percent_stage_complete"), "100%");
}

TEST_F(GameControllerTest, ALossKeepsTheLevelAndCountsTheFailedAttempt) {
  UsePicture(game_testing::SolidPicture(2, 2));
  auto& catalogue = game::GameDataManager::Instance();
  catalogue.lstPic.resize(6, catalogue.lstPic.front());
  PlayerprefsManager::SetLevel(4);
  GameController* controller = LoadLevel();
  // One brick of the four, reported as 25% below.
  controller->breakBrick = 1;

  engine::LogCapture log;
  game::EventDispatcher::Instance()->PostEvent(game::EventID::LoseLevel);
  EXPECT_EQ(PlayerprefsManager::Level(), 4);
  // The level stays and only the count of lost attempts moves, from 0 to 1.
  EXPECT_EQ(PlayerprefsManager::LoseCount(), 1);
  EXPECT_TRUE(log.Contains("level: stage end 4 normal lose"));
  auto ends = Reported("stage_end");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(testsupport::Param(ends[0], "stage"), "4");
  EXPECT_EQ(testsupport::Param(ends[0], "result"), "lose");
  EXPECT_EQ(testsupport::Param(ends[0], "how_to_end"), "0");
  EXPECT_EQ(testsupport::Param(ends[0], "percent_stage_complete"), "25%");
}

TEST_F(GameControllerTest, OnlyAWinOnTheFirstLevelStartsTheReviewPrompt) {
  UsePicture(game_testing::SolidPicture(2, 2));
  // Three levels, so that the win on level 0 has a next level to load and the win there has one as
  // well.
  auto& catalogue = game::GameDataManager::Instance();
  catalogue.lstPic.resize(3, catalogue.lstPic.front());
  int prompts = 0;
  game::ScreenLinks::Links links;
  links.showReview = [&] { ++prompts; };
  game::ScreenLinks::Install(links);
  PlayerprefsManager::SetFirstOpenGame(1);

  LoadLevel();
  // The loss comes first on the same level: it must not bring up the prompt, nor use up the chance
  // for the win after it.
  game::EventDispatcher::Instance()->PostEvent(game::EventID::LoseLevel);
  EXPECT_EQ(prompts, 0);
  game::EventDispatcher::Instance()->PostEvent(game::EventID::WinLevel);
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(PlayerprefsManager::Level(), 1);
  // The saved level is now 1, so this win must leave the count of prompts where it was.
  LoadLevel();
  game::EventDispatcher::Instance()->PostEvent(game::EventID::WinLevel);
  EXPECT_EQ(prompts, 1);
}

TEST_F(GameControllerTest, RestartReloadsTheSceneAndRunsTheCompletionOnceItIsUp) {
  UsePicture(game_testing::SolidPicture(2, 2));
  GameController* controller = LoadLevel();
  // An unusual value, to show that Restart saves the bucket's skin before the controller that
  // holds it is gone.
  controller->idskinBucket = 3;
  controller->breakBrick = 2;
  int completions = 0;
  engine::LogCapture log;
  controller->Restart([&] { ++completions; });
  // The fixture's scene has no fade panel, so the load is not delayed by a fade and two frames are
  // enough below.
  EXPECT_TRUE(log.Contains("level: no fade panel; loading MainGame at once"));
  EXPECT_EQ(PlayerprefsManager::CheckSkinBucketUsing(), 3);
  Step(2);
  EXPECT_EQ(completions, 1);
  // The reload replaced the controller, so it is fetched again and the old pointer is not used any
  // more.
  GameController* reloaded = GameController::Instance();
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(reloaded->breakBrick, 0);
  // More frames, to show that the completion is not run again once it has been used.
  Step(2);
  EXPECT_EQ(completions, 1);
}

TEST_F(GameControllerTest, TheKeepItCountDownPostsEverySecondFromFiveToZero) {
  UsePicture(game_testing::SolidPicture(2, 2));
  GameController* controller = LoadLevel();
  std::vector<float> posted;
  int target = 0;
  // The address of `target` is only an identity, so that RemoveListener can find this callback at
  // the end.
  auto callback = game::EventCallback::Make(&target, &target, [&](const game::EventParam&) {
    posted.push_back(controller->timeKeepIt);
  });
  game::EventDispatcher::Instance()->RegisterListener(game::EventID::UpdateTimeKeepIt, callback);
  auto routine = controller->StartCoroutine(controller->CountDownTimeKeepIt());
  // The extra half second keeps the check clear of a tick: those at 1, 2, 3 and 4 seconds have
  // passed, the one at 5 has not.
  StepSeconds(4.5);
  EXPECT_EQ(posted, (std::vector<float>{4, 3, 2, 1}));
  StepSeconds(1.0);
  EXPECT_EQ(posted, (std::vector<float>{4, 3, 2, 1, 0}));
  EXPECT_FALSE(routine.IsRunning());
  // A second run in the same scene starts from where the first stopped.
  controller->StartCoroutine(controller->CountDownTimeKeepIt());
  StepSeconds(2);
  // The time is still 0, so the second run has nothing to count and posts nothing.
  EXPECT_EQ(posted.size(), 5u);
  // The callback refers to locals of this test and must be gone before they are.
  game::EventDispatcher::Instance()->RemoveListener(game::EventID::UpdateTimeKeepIt, callback);
}

TEST_F(GameControllerTest, TheXFifteenCountDownClaimsAtZeroAndNotWhenStoppedEarly) {
  UsePicture(game_testing::SolidPicture(2, 2));
  GameController* controller = LoadLevel();
  std::vector<int> claims;
  game::ScreenLinks::Links links;
  links.claimMoney = [&](int multiplier) { claims.push_back(multiplier); };
  game::ScreenLinks::Install(links);

  auto routine = controller->StartCoroutine(controller->CountDownTimeX15Money());
  // Half a second before the last tick, so no claim may have been made yet.
  StepSeconds(4.5);
  EXPECT_TRUE(claims.empty());
  StepSeconds(1.0);
  // The claim carries the multiplier 15 and is made exactly once.
  EXPECT_EQ(claims, std::vector<int>{15});
  EXPECT_FALSE(routine.IsRunning());

  // A value knocked below zero (the offer was taken early) claims nothing.
  controller->timeX15Money = 0.5f;
  // From 0.5 a step of one second passes zero without landing on it, so the list must still hold
  // just the first claim.
  controller->StartCoroutine(controller->CountDownTimeX15Money());
  StepSeconds(2);
  EXPECT_EQ(claims, std::vector<int>{15});
}

TEST_F(GameControllerTest, TestDayMovesTheStoredDayOneDayBack) {
  UsePicture(game_testing::SolidPicture(1, 1));
  GameController* controller = LoadLevel();
  // Month first. 2024 is a leap year, so the day before 1 March is 29 February, which checks real
  // calendar steps across the end of a month.
  PlayerprefsManager::SetCurrentDay("03/01/2024");
  controller->TestDay();
  EXPECT_EQ(PlayerprefsManager::CurrentDay(), "02/29/2024");
}

}  // namespace
