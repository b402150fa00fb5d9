/*
 * Checks the rules for voices: when they end, wrap, pause, get dropped or replace one another.
 * Most tests run on the null device, where Advance moves the positions by an exact number of
 * seconds, so results can be worked out by hand. One test lets the main loop do the advancing, and
 * the last repeats the calls on a real mixer. The device is static state, so the fixture resets it
 * before and after each test.
 */
#include "engine/audio/audio_device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <unistd.h>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/wav_file.h"
#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Sizes the buffer as frames times channels at 8000 Hz, so 1.0 second in mono is 8000 samples.
std::shared_ptr<AudioClip> Silence(const std::string& name, double seconds, int channels = 1) {
  int frames = static_cast<int>(seconds * 8000);
  return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(frames * channels), 0.0f), channels, 8000);
}

class AudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { AudioDevice::Reset(); }
  void TearDown() override { AudioDevice::Reset(); }
};

TEST_F(AudioDeviceTest, ANullDeviceVoiceEndsAfterItsClipAndALoopWrapsAround) {
  EXPECT_TRUE(AudioDevice::IsNull());
  VoiceId once = AudioDevice::Play(Silence("once", 1.0), {});
  // The options are given in the order volume, pitch, loop, music; those left out keep their
  // defaults.
  VoiceId loop = AudioDevice::Play(Silence("loop", 1.0), {1, 1, true});
  AudioDevice::Advance(0.75);
  EXPECT_TRUE(AudioDevice::IsPlaying(once));
  EXPECT_NEAR(AudioDevice::TimeSeconds(once), 0.75, 1e-9);
  // Both voices are now 1.25 seconds in: the single one has passed its 1.0 second end and is gone,
  // and the loop has wrapped to 0.25.
  AudioDevice::Advance(0.5);
  EXPECT_FALSE(AudioDevice::Exists(once));
  EXPECT_TRUE(AudioDevice::IsPlaying(loop));
  EXPECT_NEAR(AudioDevice::TimeSeconds(loop), 0.25, 1e-9);
}

TEST_F(AudioDeviceTest, APausedVoiceHoldsItsPlaceAndPitchChangesHowFastItRuns) {
  VoiceId paused = AudioDevice::Play(Silence("a", 1.0), {});
  VoiceId fast = AudioDevice::Play(Silence("b", 1.0), {1, 2, false});
  AudioDevice::Advance(0.25);
  AudioDevice::Pause(paused);
  // The paused voice stays at 0.25 through these 5 seconds, while the one at pitch 2 runs out.
  AudioDevice::Advance(5);
  EXPECT_TRUE(AudioDevice::IsPaused(paused));
  EXPECT_FALSE(AudioDevice::IsPlaying(paused));
  EXPECT_NEAR(AudioDevice::TimeSeconds(paused), 0.25, 1e-9);
  EXPECT_FALSE(AudioDevice::Exists(fast));
  AudioDevice::Resume(paused);
  AudioDevice::Advance(0.5);
  EXPECT_NEAR(AudioDevice::TimeSeconds(paused), 0.75, 1e-9);
}

TEST_F(AudioDeviceTest, ManyOneShotsDropTheOldestOneShotAndKeepTheLoops) {
  VoiceId loop = AudioDevice::Play(Silence("saw", 1.0), {1, 1, true});
  VoiceId music = AudioDevice::Play(Silence("music", 30.0), {1, 1, true, true});
  VoiceId first = AudioDevice::Play(Silence("coin", 1.0), {});
  VoiceId second = AudioDevice::Play(Silence("coin", 1.0), {});
  // With the loop and the two coins before it, this brings the voices other than music to exactly
  // MaxVoices(), so nothing has been dropped yet.
  for (int i = 0; i < AudioDevice::MaxVoices() - 3; ++i) AudioDevice::Play(Silence("coin", 1.0), {});
  EXPECT_TRUE(AudioDevice::Exists(first));
  // One voice too many: the oldest one-shot gives way, and the older loop is passed over.
  VoiceId extra = AudioDevice::Play(Silence("coin", 1.0), {});
  EXPECT_NE(extra, 0u);
  EXPECT_FALSE(AudioDevice::Exists(first));
  EXPECT_TRUE(AudioDevice::Exists(second));
  EXPECT_TRUE(AudioDevice::Exists(loop));
  EXPECT_TRUE(AudioDevice::Exists(music));
  // The extra one is the music voice, which does not count towards the limit.
  EXPECT_EQ(static_cast<int>(AudioDevice::Voices().size()), AudioDevice::MaxVoices() + 1);
}

TEST_F(AudioDeviceTest, OnlyOneMusicVoicePlaysAtATime) {
  VoiceId first = AudioDevice::Play(Silence("menu", 10.0), {1, 1, true, true});
  VoiceId second = AudioDevice::Play(Silence("level", 10.0), {0.5f, 1, true, true});
  EXPECT_FALSE(AudioDevice::Exists(first));
  EXPECT_EQ(AudioDevice::MusicVoice(), second);
  AudioDevice::SetVolume(second, 2.0f);
  // A volume of 2 is clamped to 1. Index 0 is the second voice, because starting it removed the
  // first.
  EXPECT_FLOAT_EQ(AudioDevice::Voices().at(0).volume, 1.0f);
}

TEST_F(AudioDeviceTest, TheMainLoopMovesVoicesOnInRealTimeEvenWhenTheGameIsPaused) {
  World::DestroyAll();
  Time::Reset();
  // Scaled game time stands still from here, so only real time can move the voice.
  Time::SetTimeScale(0);
  VoiceId voice = AudioDevice::Play(Silence("tap", 0.5), {});
  {
    MainLoop loop(std::make_unique<HeadlessPlatform>(false), LoopOptions{});
    for (int i = 0; i < 20; ++i) loop.Step();
    // Each step is 1/60 second, so 20 steps reach 0.333; another 20 come to 0.667, past the 0.5
    // second clip.
    EXPECT_NEAR(AudioDevice::TimeSeconds(voice), 20.0 / 60.0, 1e-6);
    for (int i = 0; i < 20; ++i) loop.Step();
    EXPECT_FALSE(AudioDevice::Exists(voice));
  }
  Time::Reset();
}

// The mixer on SDL's silent "dummy" output: the same calls as a windowed run,
// including the converted, pitched and streamed paths, without a sound card.
TEST_F(AudioDeviceTest, TheMixerPlaysPitchesStreamsAndClosesOnASilentOutput) {
  // Has to be set before OpenMixer, because SDL reads it when it chooses an audio driver.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  LogCapture log;
  if (!AudioDevice::OpenMixer()) GTEST_SKIP() << "no SDL audio output here";
  EXPECT_FALSE(AudioDevice::IsNull());
  std::vector<float> tone(8000);
  // A square wave with a period of 40 samples, which is 200 Hz at 8000 samples a second.
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = (i % 40 < 20) ? 0.2f : -0.2f;
  auto clip = AudioClip::Create("tone", tone, 1, 8000);
  auto saved = Resources::AssetRoot();
  auto root = std::filesystem::temp_directory_path() / ("brickmill-mixer-" + std::to_string(::getpid()));
  // 22050 stereo frames at 22050 Hz give one second of music to load from a file.
  testing_wav::WriteWav(root / "music.wav", 22050, 2, 22050);
  Resources::SetAssetRoot(root);
  auto file = AudioClip::Load("music");
  ASSERT_NE(file, nullptr);

  VoiceId plain = AudioDevice::Play(clip, {});
  VoiceId pitched = AudioDevice::Play(clip, {0.5f, 1.5f, true});
  VoiceId streamed = AudioDevice::Play(file, {0.5f, 1, true, true});
  AudioDevice::Play(file, {0.3f});
  // Starts many more one-shots to push the mixer through its voice limit; the looping and music
  // voices must still exist afterwards.
  for (int i = 0; i < 40; ++i) AudioDevice::Play(clip, {0.1f});
  AudioDevice::Pause(pitched);
  AudioDevice::Resume(pitched);
  AudioDevice::SetVolume(streamed, 0.2f);
  AudioDevice::Advance(1.5);
  EXPECT_TRUE(AudioDevice::Exists(pitched));
  EXPECT_TRUE(AudioDevice::Exists(streamed));
  EXPECT_FALSE(AudioDevice::Exists(plain));
  // Music played from memory replaces the music loaded from a file, so the one-music rule holds
  // across both kinds of clip.
  VoiceId inMemoryMusic = AudioDevice::Play(clip, {0.5f, 1, true, true});
  EXPECT_FALSE(AudioDevice::Exists(streamed));
  EXPECT_EQ(AudioDevice::MusicVoice(), inMemoryMusic);
  // Drops the test's own references while voices may still be using the clips, so closing must
  // cope without them.
  clip.reset();
  file.reset();
  AudioDevice::Close();
  Resources::SetAssetRoot(saved);
  std::filesystem::remove_all(root);
  EXPECT_TRUE(AudioDevice::IsNull());
  EXPECT_TRUE(log.Contains("audio: mixer open at"));
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "audio:"));
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace engine
