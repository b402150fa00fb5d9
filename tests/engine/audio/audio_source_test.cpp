/*
 * Tests AudioSource through the voices it creates on the null audio device. Time moves only when a
 * test calls AudioDevice::Advance, and the results are read from the source or from the device's
 * voice list. A source has one main clip plus any number of one-shots: IsPlaying and Time speak
 * for the clip, OneShotsPlaying for the rest, while volume, mute, pause and stop act on both.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

std::shared_ptr<AudioClip> Silence(const std::string& name, double seconds) {
  return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 8000), 0.0f), 1, 8000);
}

// Returns -1 for a voice that is gone, so a check for volume 0 cannot pass merely because the
// voice has ended.
float VolumeOf(VoiceId id) {
  for (const VoiceInfo& v : AudioDevice::Voices())
    if (v.id == id) return v.volume;
  return -1;
}

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::DestroyAll();
    AudioDevice::Reset();
    // The pointer does not own the source; it is valid until World::DestroyAll removes the object
    // in TearDown.
    source_ = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  }
  void TearDown() override {
    World::DestroyAll();
    AudioDevice::Reset();
  }
  AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceTest, PlaysItsClipUntilTheEndAndRestartsOnPlay) {
  source_->SetClip(Silence("jingle", 1.0));
  source_->Play();
  EXPECT_TRUE(source_->IsPlaying());
  AudioDevice::Advance(0.6);
  EXPECT_NEAR(source_->Time(), 0.6f, 1e-5);
  // Playing again while the clip is at 0.6 starts it over from 0.
  source_->Play();
  EXPECT_NEAR(source_->Time(), 0.0f, 1e-5);
  AudioDevice::Advance(1.01);
  EXPECT_FALSE(source_->IsPlaying());
  EXPECT_EQ(AudioDevice::Voices().size(), 0u);
}

TEST_F(AudioSourceTest, OneShotsSoundAtTheSourceVolumeTimesTheirScaleAndFollowItsChanges) {
  source_->SetVolume(0.5f);
  source_->PlayOneShot(Silence("coin", 1.0), 0.5f);
  source_->PlayOneShot(Silence("coin", 1.0), 1.0f);
  auto voices = AudioDevice::Voices();
  ASSERT_EQ(voices.size(), 2u);
  // The source volume of 0.5 times the shot's scale of 0.5 gives 0.25; the second shot has scale 1
  // and sounds at 0.5.
  EXPECT_FLOAT_EQ(voices[0].volume, 0.25f);
  EXPECT_FLOAT_EQ(voices[1].volume, 0.5f);
  EXPECT_FALSE(source_->IsPlaying());
  EXPECT_EQ(source_->OneShotsPlaying(), 2);

  source_->SetVolume(1.0f);
  EXPECT_FLOAT_EQ(VolumeOf(voices[0].id), 0.5f);
  source_->SetMute(true);
  // Muting brings the voices to 0 without ending them, so unmuting below restores their volume.
  EXPECT_FLOAT_EQ(VolumeOf(voices[0].id), 0.0f);
  EXPECT_FLOAT_EQ(VolumeOf(voices[1].id), 0.0f);
  source_->SetMute(false);
  EXPECT_FLOAT_EQ(VolumeOf(voices[1].id), 1.0f);
}

TEST_F(AudioSourceTest, PauseHoldsClipAndOneShotsAndStopEndsThemAll) {
  source_->SetClip(Silence("saw", 1.0));
  source_->SetLoop(true);
  source_->Play();
  source_->PlayOneShot(Silence("cut", 1.0));
  AudioDevice::Advance(0.3);
  source_->Pause();
  AudioDevice::Advance(3);
  EXPECT_FALSE(source_->IsPlaying());
  // A paused one-shot still counts as playing, whereas IsPlaying is false for a paused clip.
  EXPECT_EQ(source_->OneShotsPlaying(), 1);
  source_->UnPause();
  // The loop goes on from 0.3 to 1.8 and wraps to 0.8; the one-shot passes its one-second end.
  AudioDevice::Advance(1.5);
  EXPECT_TRUE(source_->IsPlaying());
  EXPECT_NEAR(source_->Time(), 0.8f, 1e-5);
  EXPECT_EQ(source_->OneShotsPlaying(), 0);
  source_->PlayOneShot(Silence("cut", 1.0));
  source_->Stop();
  EXPECT_FALSE(source_->IsPlaying());
  EXPECT_EQ(AudioDevice::Voices().size(), 0u);
}

TEST_F(AudioSourceTest, ChangingTheClipOrDisablingTheSourceSilencesIt) {
  source_->SetClip(Silence("a", 5.0));
  source_->Play();
  // Setting another clip stops the current one and does not start the new one by itself.
  source_->SetClip(Silence("b", 5.0));
  EXPECT_FALSE(source_->IsPlaying());
  source_->Play();
  source_->PlayOneShot(Silence("c", 5.0));
  source_->gameObject().SetActive(false);
  EXPECT_EQ(AudioDevice::Voices().size(), 0u);

  // Capturing starts only now, so the warning must come from the Play call on the inactive object.
  LogCapture log;
  source_->Play();
  EXPECT_FALSE(source_->IsPlaying());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot play a disabled audio source"));
}

TEST_F(AudioSourceTest, AMusicSourcePlaysOnTheMusicStreamAndAPlayOnAwakeSourceStartsWhenEnabled) {
  source_->SetClip(Silence("theme", 30.0));
  source_->SetMusic(true);
  source_->SetLoop(true);
  source_->Play();
  EXPECT_NE(AudioDevice::MusicVoice(), 0u);

  GameObject* object = GameObject::Create("Ambience");
  // Switched off before the source is added, so that play-on-awake waits until the clip is set and
  // the object is enabled.
  object->SetActive(false);
  auto* ambience = object->AddComponent<AudioSource>();
  ambience->SetClip(Silence("wind", 2.0));
  ambience->SetPlayOnAwake(true);
  EXPECT_FALSE(ambience->IsPlaying());
  object->SetActive(true);
  EXPECT_TRUE(ambience->IsPlaying());
}

}  // namespace
}  // namespace engine
