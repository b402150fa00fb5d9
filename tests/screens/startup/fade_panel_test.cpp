/*
 * Follows a scene load through the fade panel: fade in, load behind the panel, fade out, then the
 * completion callback. A registered builder counts the loads, and realtime stamps show when the
 * load and the callback happened. The second test sends another request during the first and
 * checks that it is turned down without leaving its caller waiting.
 */
#include "screens/startup/fade_panel.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"
#include "support/frame_driver.h"

using screens::FadePanel;

namespace {

class FadePanelTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsoleEnabled(false);
    engine::TweenManager::Reset();
    engine::TweenManager::Install();
    engine::SceneManager::RegisterBuilder("MainGame", [this](engine::Scene&) {
      ++loads;
      engine::GameObject::Create("Level");
    });
    // This first load already counts, so one faded reload brings the counter to 2.
    engine::SceneManager::LoadSceneNow("MainGame");
  }
  void TearDown() override {
    engine::TweenManager::Reset();
    engine::Log::SetConsoleEnabled(true);
  }

  testsupport::FrameDriver driver;
  int loads = 0;
};

TEST_F(FadePanelTest, ReloadsBehindTheBlackPanelAndCallsBackOnceItHasFadedOut) {
  FadePanel* panel = FadePanel::Instance();
  int completed = 0;
  double loadedAt = -1, completedAt = -1;
  engine::SceneManager::AddSceneLoadedListener([&](engine::Scene&) { loadedAt = engine::Time::RealtimeSinceStartup(); });
  FadePanel::LoadScene("MainGame", [&] {
    ++completed;
    completedAt = engine::Time::RealtimeSinceStartup();
  });
  EXPECT_TRUE(panel->IsBusy());
  driver.StepSeconds(0.5);
  // The wide band shows that the fade is under way without fixing its curve.
  EXPECT_GT(panel->Alpha(), 0.2f);
  EXPECT_LT(panel->Alpha(), 0.8f);
  EXPECT_EQ(loads, 1);  // still the first scene while the panel fades in

  ASSERT_TRUE(driver.StepUntil([&] { return completed > 0; }, 4));
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(FadePanel::Instance(), panel);  // the panel survived the load
  EXPECT_FLOAT_EQ(panel->Alpha(), 0.0f);
  EXPECT_FALSE(panel->IsBusy());
  // The callback comes one fade-out after the load; the 0.1 s leaves room for whole frames.
  EXPECT_NEAR(completedAt - loadedAt, FadePanel::kFadeSeconds, 0.1);
  // An extra second would reveal a callback that ran twice.
  driver.StepSeconds(1);
  EXPECT_EQ(completed, 1);
}

TEST_F(FadePanelTest, ASecondRequestWhileLoadingIsRefusedAndItsTaskEndsWithTheFirst) {
  FadePanel* panel = FadePanel::Instance();
  bool secondCalled = false;
  bool waited = false;
  FadePanel::LoadScene("MainGame", {});
  engine::LogCapture log;
  // The coroutine reaches its captures through this closure, so the lambda is kept in a named
  // local that lives until the wait is over.
  auto waiter = [&]() -> engine::Task<> {
    co_await panel->LoadSceneFade("MainGame", [&] { secondCalled = true; });
    waited = true;
  };
  engine::Routines::Start(this, waiter());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "already loading a scene"));
  // The refused request's task still ends, together with the first load. Its own callback is
  // dropped, so code after co_await must not assume that its scene request was carried out.
  ASSERT_TRUE(driver.StepUntil([&] { return waited; }, 4));
  EXPECT_EQ(loads, 2);
  EXPECT_FALSE(secondCalled);
}

}  // namespace
