/*
 * Checks that taking the application focus freezes game time, sound and game input, and that
 * giving it back restores what was there before. Holders are told apart by address, and the freeze
 * lasts until none is left. Time, audio, input and focus are static state, so the fixture clears
 * them between tests, while its headless loop drives the frames.
 */
#include "engine/platform/app_focus.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/input/input.h"
#include "engine/core/main_loop.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {
namespace {

class AppFocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::DestroyAll();
    Routines::StopAll();
    Time::Reset();
    AudioDevice::Reset();
    Input::Install();
    Input::Reset();
  }
  void TearDown() override {
    Routines::StopAll();
    AppFocus::Reset();
    Time::Reset();
    AudioDevice::Reset();
    Input::Reset();
  }
  static VoiceId PlayLoop() {
    auto clip = AudioClip::Create("hum", std::vector<float>(44100, 0.1f), 1, 44100);
    VoiceParams params;
    params.loop = true;
    return AudioDevice::Play(clip, params);
  }
  // Turns seconds into whole frames at 60 a second; the added 0.5 rounds to the nearest, so 1.1
  // gives 66.5, cut to 66 steps.
  void StepSeconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) loop.Step();
  }
  MainLoop loop{std::make_unique<HeadlessPlatform>(false), LoopOptions{}};
  int holder = 0, other = 0;
};

TEST_F(AppFocusTest, TheGameStandsStillUnderAnotherScreenAndGoesOnWhereItWas) {
  Time::SetTimeScale(0.5f);
  VoiceId hum = PlayLoop();
  VoiceId pausedByGame = PlayLoop();
  AudioDevice::Pause(pausedByGame);
  bool waited = false;
  Routines::Start(&holder, [](bool* done) -> Task<> {
    co_await WaitForSeconds(1);
    *done = true;
  }(&waited));
  StepSeconds(1);  // half a second of game time at scale 0.5
  const double gameTime = Time::GameTime();
  const double realTime = Time::UnscaledTime();

  AppFocus::Take(&holder);
  Input::InjectKey("left", true);
  Input::InjectPointer(PointerAction::Down, {100, 100});
  StepSeconds(5);
  EXPECT_DOUBLE_EQ(Time::GameTime(), gameTime);
  EXPECT_NEAR(Time::UnscaledTime() - realTime, 5.0, 0.02);
  EXPECT_FALSE(waited);
  EXPECT_TRUE(AudioDevice::IsPaused(hum));
  // The game reads nothing pressed; the UI still gets its pointer events.
  EXPECT_EQ(Input::SteeringVector(), glm::vec2(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::TouchCount() + Input::GetKey("left"), 0);

  AppFocus::Release(&holder);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
  EXPECT_TRUE(AudioDevice::IsPlaying(hum));
  EXPECT_TRUE(AudioDevice::IsPaused(pausedByGame));  // the game's own pause stays
  // The left key went down while the focus was taken and was not let go, so it steers as soon as
  // the focus is back.
  EXPECT_EQ(Input::SteeringVector(), glm::vec2(-1, 0));
  // Half a game second of the wait is left, one real second at scale 0.5; the extra 0.1 gives six
  // frames of margin.
  StepSeconds(1.1);
  EXPECT_TRUE(waited);
}

TEST_F(AppFocusTest, TheFocusComesBackWhenItsLastHolderLetsGo) {
  AppFocus::Take(&holder);
  // A second take by the same holder does not stack: one release lets it go, and then only the
  // other holder keeps time stopped.
  AppFocus::Take(&holder);
  AppFocus::Take(&other);
  AppFocus::Release(&holder);
  EXPECT_TRUE(AppFocus::Taken());
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
  AppFocus::Release(&other);
  EXPECT_FALSE(AppFocus::Taken());
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
  AppFocus::Release(&other);  // nothing held: nothing changes
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace engine
