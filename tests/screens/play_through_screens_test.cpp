/*
 * Plays the way from the main menu into a level and back out twice, with the menu screens and the
 * play loop's HUD built into one scene. Each round taps Play, touches the screen so the back
 * button slides in, taps it, and waits until the reloaded scene shows the menu again. The loss
 * event and the replay counter must both rise by one per round.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "game/events/event_dispatcher.h"
#include "game/hud/gameplay_canvas_builder.h"
#include "game/bricks/pool_manager.h"
#include "screens/play/play_loop_screens.h"
#include "screens/startup/fade_panel.h"
#include "screens_fixture.h"

namespace {

using game::PlayerprefsManager;
using screens_testing::ScreensTest;
namespace names = screens::names;

// The whole level scene's screens, the HUD of the play loop included.
class PlayThroughScreens : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    PlayerprefsManager::SetFirstOpenGame(1);
    PlayerprefsManager::SetLevel(2);
  }
  // BuildPlayLoopScreens supplies the HUD, so the connection to the brick pool comes last.
  game::GameController* LoadAllScreens() {
    return LoadLevel([](engine::Scene& scene, game::GameController&) {
      screens::BuildScreens(scene);
      screens::PlayLoopScreens play = screens::BuildPlayLoopScreens();
      game::ConnectHudToPlayLoop(*play.hud, game::ObjectPoolPatternExample::PoolManager::Instance(), nullptr, nullptr);
    });
  }
  // Down and up are a frame apart, so the game sees a held touch before the release. On the 1080
  // wide screen x = 540 is the middle.
  void TouchTheScreen() {
    engine::UiSystem::InjectPointer(engine::PointerAction::Down, 540, 300);
    Step();
    engine::UiSystem::InjectPointer(engine::PointerAction::Up, 540, 300);
    // The back button slides in.
    StepSeconds(0.7);
  }
};

TEST_F(PlayThroughScreens, BackPostsALossCountsAReplayAndComesBackToTheMenu) {
  int losses = 0;
  LoadAllScreens();
  // The bus outlives the scene loads.
  game::EventDispatcher::Instance()->RegisterListener(
      game::EventID::LoseLevel, game::EventCallback::Make(this, nullptr, [&](const game::EventParam&) { ++losses; }));
  // The second round catches what one can't: a back tap that posted its loss twice after the
  // reload would give 3 here instead of 2.
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    Tap(names::kPlayButton);
    TouchTheScreen();
    Tap("Gameplay/Hud/BackButton");
    EXPECT_EQ(losses, attempt);
    EXPECT_EQ(PlayerprefsManager::CheckReplay(), attempt);
    // The level scene loads again behind the fade, with the main menu in front once it clears.
    ASSERT_TRUE(StepUntil([this] {
      // Looked up anew on every frame, because the reload replaces the scene's registry and there
      // may be none for a while.
      auto* registry = screens::StaticCanvasController::Instance();
      bool fading = screens::FadePanel::Exists() && screens::FadePanel::Instance()->IsBusy();
      return registry && registry->lowerMainPanel && registry->lowerMainPanel->ActiveInHierarchy() &&
             !game::GameController::Instance()->IsPlaying() && !fading;
    }, 5));
    Step(3);
  }
}

}  // namespace
