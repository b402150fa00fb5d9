/*
 * Checks the limit that ends a run after a number of counted frames or seconds. It is tried as a
 * bare counter, then installed in the main loop during startup, and last in the real executable.
 * The caller of Count says whether a frame counts; the installed limit decides that for itself and
 * asks the main loop to quit. Loading must not use up the limit, while the level and the privacy
 * notice do.
 */
#include "app/run_limit.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "app/scenes/startup_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/main_loop.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/platform/prefs.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_system.h"
#include "support/services_fixture.h"
#include "support/temp_dir.h"

namespace {

TEST(RunLimit, CountsOnlyTheFramesThatCountAgainstFramesAndSeconds) {
  struct Case {
    long frames;
    double seconds;
    int countedFramesToStop;
  };
  // A limit of -1 is switched off. At 1/60 s a frame, 0.05 s is used up on the third counted
  // frame, so {5, 0.05} stops at 3 by time and {2, 10} stops at 2 by frames.
  for (Case c : {Case{3, -1, 3}, Case{-1, 0.05, 3}, Case{5, 0.05, 3}, Case{2, 10, 2}}) {
    app::RunLimit limit(c.frames, c.seconds);
    int counted = 0;
    // Frames that do not count never stop the run, however many pass.
    for (int i = 0; i < 100; ++i) ASSERT_FALSE(limit.Count(false, 1.0 / 60.0));
    bool stopped = false;
    // The cap of 100 keeps a limit that never stops from hanging the test.
    while (!stopped && counted < 100) {
      stopped = limit.Count(true, 1.0 / 60.0);
      ++counted;
    }
    EXPECT_EQ(counted, c.countedFramesToStop) << c.frames << " frames, " << c.seconds << " s";
  }
  EXPECT_FALSE(app::RunLimit(-1, -1).Count(true, 100));
}

class RunLimitStartup : public testsupport::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // The UI state is static, so it is cleared before installing and again in TearDown.
    engine::UiSystem::Reset();
    engine::UiSystem::Install();
    engine::TweenManager::Install();
    engine::SceneManager::RegisterBuilder(app::kStartupSceneName, app::BuildStartupScene);
    // The level is a single object, so reaching it needs only the scene change.
    engine::SceneManager::RegisterBuilder("MainGame", [](engine::Scene&) { engine::GameObject::Create("Level"); });
    sdk::vendors::VendorSettings settings;
    settings.offline = true;
    UseSettings(settings);
  }
  void TearDown() override {
    engine::UiSystem::Reset();
    ServicesTest::TearDown();
  }
  static bool Quitting() { return engine::MainLoop::Current()->QuitRequested(); }
};

TEST_F(RunLimitStartup, TheLoadingDoesNotCountButTheLevelSceneDoes) {
  // With this key stored, startup goes on to the level; the next test leaves it out and stays on
  // the notice.
  engine::Prefs::SetInt("check_first_privacy", 1);
  app::RunLimit limit(30, -1);
  limit.Install();
  engine::SceneManager::LoadSceneNow(app::kStartupSceneName);
  ASSERT_TRUE(driver().StepUntil([] { return engine::World::ActiveScene().Name() == "MainGame" || Quitting(); }, 15));
  EXPECT_FALSE(Quitting());
  // With 0 or 1 frame counted here, 28 more make 28 or 29, still under 30. The last 2 bring the
  // count to at least 30.
  EXPECT_LE(limit.CountedFrames(), 1);
  driver().Step(28);
  EXPECT_FALSE(Quitting());
  driver().Step(2);
  EXPECT_TRUE(Quitting());
  limit.Uninstall();
}

TEST_F(RunLimitStartup, FramesOnThePrivacyNoticeCountSoAnUnattendedFirstStartEnds) {
  app::RunLimit limit(-1, 2.0);
  limit.Install();
  engine::SceneManager::LoadSceneNow(app::kStartupSceneName);
  ASSERT_TRUE(driver().StepUntil(Quitting, 10));
  EXPECT_EQ(engine::World::ActiveScene().Name(), app::kStartupSceneName);
  EXPECT_NE(engine::GameObject::Find(app::kPrivacyNoticeName), nullptr);
  // The tolerance is a little over one frame of 1/60 s, since the limit can only stop on a whole
  // frame.
  EXPECT_NEAR(limit.CountedSeconds(), 2.0, 0.02);
  limit.Uninstall();
}

// Runs the built executable through the shell and returns its normal and error output as one text.
// If the pipe cannot be opened, code keeps the caller's value, which is why the caller starts it
// at -1. An end that is not a normal exit also gives -1.
std::string RunGame(const std::string& arguments, int& code) {
  std::string command = BRICKMILL_BINARY;
  command.append(" --headless --seed 1 ").append(arguments).append(" 2>&1");
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "";
  std::string output;
  std::array<char, 4096> buffer;
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
  int status = pclose(pipe);
  code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}

TEST(RunLimitInTheGame, FramesCountFromTheLevelScene) {
  testsupport::TempDir dir;
  int code = -1;
  std::string log = RunGame("--frames 1 --pref check_first_privacy=int:1 --data-dir " + dir.path().string(), code);
  EXPECT_EQ(code, 0);
  // The one frame came after the whole loading: the level scene was built.
  EXPECT_NE(log.find("Creating Pool: Brick"), std::string::npos) << log.substr(0, 4000);
}

}  // namespace
