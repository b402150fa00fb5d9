/*
 * Exercises the manager for music and sound effects and judges it by the voices the audio device
 * reports, the values in the settings store and the log. The manager is reached through
 * Instance(), while its volumes are read and set through static calls and kept in a cache that
 * outlives the object. The fixture therefore clears world, store, device and cache around a test.
 * Restart imitates a new run by clearing all of these but the store, so whatever survives it must
 * have been saved.
 */
#include "game/audio/audio_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/prefs.h"
#include "support/fresh_services.h"

namespace game {
namespace {

using engine::AudioDevice;
using engine::VoiceInfo;

class AudioManagerTest : public ::testing::Test {
 protected:
  // Clean runs before the services are created and, in TearDown, before they are released, so the
  // world's objects are destroyed while the services still exist.
  void SetUp() override {
    Clean();
    services_ = std::make_unique<testsupport::FreshServices>();
  }
  void TearDown() override {
    Clean();
    services_.reset();
  }
  static void Clean() {
    engine::World::DestroyAll();
    engine::Routines::StopAll();
    engine::Time::Reset();
    engine::SceneManager::Reset();
    engine::Prefs::OpenInMemory();
    AudioDevice::Reset();
    // The cached volumes are static, so destroying the world does not clear them and they would
    // leak into the next test.
    AudioManager::ResetCachedVolumes();
  }
  // Starts a new run: the store keeps its values, everything else starts over.
  void Restart() {
    // Clean is not used here because it reopens the store and would lose the saved values.
    // Dropping the cache forces the next volume query to go back to the store.
    engine::World::DestroyAll();
    services_->Restart();
    AudioDevice::Reset();
    AudioManager::ResetCachedVolumes();
  }
  std::unique_ptr<testsupport::FreshServices> services_;
  static std::vector<VoiceInfo> Voices() { return AudioDevice::Voices(); }
};

TEST_F(AudioManagerTest, AFreshInstallPlaysAtFullVolumeAndSoundOffCarriesIntoTheNextRun) {
  EXPECT_FLOAT_EQ(AudioManager::BgmVolume(), 1.0f);
  EXPECT_FLOAT_EQ(AudioManager::SfxVolume(), 1.0f);
  AudioManager* audio = AudioManager::Instance();
  audio->PlayBgm("Background Music", 1);
  audio->PlaySfx("sfx_win");
  ASSERT_EQ(Voices().size(), 2u);
  EXPECT_FLOAT_EQ(Voices()[0].volume, 1.0f);
  EXPECT_FLOAT_EQ(Voices()[1].volume, 1.0f);

  AudioManager::SetSfxVolume(0);
  AudioManager::SetBgmVolume(0);
  // The new volume reaches music that is already playing, not just the next track.
  EXPECT_FLOAT_EQ(Voices()[0].volume, 0.0f);
  // The default of -5 is no volume, so a missing key cannot pass for a stored 0.
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("SFX_VOLUME", -5), 0.0f);
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("BGM_VOLUME", -5), 0.0f);

  Restart();
  EXPECT_FLOAT_EQ(AudioManager::SfxVolume(), 0.0f);
  AudioManager::Instance()->PlayBgm("Background Music", 1);
  AudioManager::Instance()->PlaySfx("sfx_lose");
  // With sound off both voices still start and merely play at volume 0.
  ASSERT_EQ(Voices().size(), 2u);
  for (const VoiceInfo& v : Voices()) EXPECT_FLOAT_EQ(v.volume, 0.0f) << v.clip;
}

TEST_F(AudioManagerTest, VolumesAreReadFromTheStoreOnceAndABrokenStoredValueFallsBackToOne) {
  engine::Prefs::SetFloat("BGM_VOLUME", 0.4f);
  EXPECT_FLOAT_EQ(AudioManager::BgmVolume(), 0.4f);
  // The first query cached 0.4, so a later write straight to the store goes unnoticed.
  engine::Prefs::SetFloat("BGM_VOLUME", 0.9f);
  EXPECT_FLOAT_EQ(AudioManager::BgmVolume(), 0.4f);

  engine::Prefs::SetFloat("SFX_VOLUME", std::numeric_limits<float>::quiet_NaN());
  engine::LogCapture log;
  EXPECT_FLOAT_EQ(AudioManager::SfxVolume(), 1.0f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "audio: stored SFX_VOLUME is not a volume"));
  // The fallback applies to the running game only; the broken value stays in the store as it was.
  EXPECT_TRUE(std::isnan(engine::Prefs::GetFloat("SFX_VOLUME")));
}

TEST_F(AudioManagerTest, AOneShotSoundsAtTheSquareOfItsVolumeAndAGivenClipLeavesTheChannelVolume) {
  AudioManager::SetSfxVolume(0.5f);
  AudioManager* audio = AudioManager::Instance();
  // The user's volume counts twice, once as the channel's volume and once as the scale of the
  // one-shot: 0.5 × 0.5 = 0.25.
  audio->PlaySfx("Star-Add", 1);
  EXPECT_FLOAT_EQ(audio->SfxSource()->Volume(), 0.5f);
  ASSERT_EQ(Voices().size(), 1u);
  EXPECT_FLOAT_EQ(Voices()[0].volume, 0.25f);

  // Given a clip rather than a name, PlaySfx keeps the channel at 0.8. The voice gets channel ×
  // argument × user volume, 0.8 × 0.5 × 0.5 = 0.2.
  audio->SfxSource()->SetVolume(0.8f);
  audio->PlaySfx(engine::AudioClip::Load("sounds/sfx/sfx_coin"), 0.5f);
  EXPECT_FLOAT_EQ(audio->SfxSource()->Volume(), 0.8f);
  EXPECT_EQ(Voices().back().clip, "sfx_coin");
  EXPECT_FLOAT_EQ(Voices().back().volume, 0.8f * 0.5f * 0.5f);
}

TEST_F(AudioManagerTest, PlayingTheSameEffectTwiceLoadsItOnce) {
  AudioManager* audio = AudioManager::Instance();
  // The load count is compared with its value before the first play, so earlier loads do not
  // matter.
  int before = engine::AudioClip::DiskLoads();
  audio->PlaySfx("sfx_win");
  AudioDevice::Advance(10);
  audio->PlaySfx("sfx_win");
  EXPECT_EQ(engine::AudioClip::DiskLoads(), before + 1);
  EXPECT_EQ(audio->AudioDict().size(), 1u);
  // The clip is shared, but each of the two calls starts a voice of its own.
  EXPECT_EQ(AudioDevice::VoicesStarted(), 2);
}

TEST_F(AudioManagerTest, PlayBgmKeepsTheTrackGoingAndSwitchesToAnother) {
  AudioManager* audio = AudioManager::Instance();
  audio->PlayBgm("Background Music", 1);
  engine::VoiceId first = AudioDevice::MusicVoice();
  ASSERT_NE(first, 0u);
  AudioDevice::Advance(2);
  // Asking for the current track again keeps its voice and its position at 2 s; just the volume
  // changes.
  audio->PlayBgm("Background Music", 0.5f);
  EXPECT_EQ(AudioDevice::MusicVoice(), first);
  EXPECT_NEAR(AudioDevice::TimeSeconds(first), 2.0, 1e-9);
  EXPECT_FLOAT_EQ(Voices()[0].volume, 0.5f);
  EXPECT_TRUE(Voices()[0].loop);

  // Any clip of the music folder is a track; a sound of the effects folder stands in for a second one.
  audio->m_BgmPath = "Sounds/Sfx";
  audio->PlayBgm("sfx_win", 1);
  EXPECT_FALSE(AudioDevice::Exists(first));
  ASSERT_NE(AudioDevice::MusicVoice(), 0u);
  EXPECT_EQ(Voices()[0].clip, "sfx_win");

  engine::LogCapture log;
  // A track that cannot be found still ends the old one and leaves the channel without a clip.
  audio->PlayBgm("No Such Track", 1);
  EXPECT_EQ(AudioDevice::MusicVoice(), 0u);
  EXPECT_EQ(audio->BgmSource()->Clip(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "audio: no sound file for"));
}

TEST_F(AudioManagerTest, StopBgmKeepsOrReleasesTheClip) {
  AudioManager* audio = AudioManager::Instance();
  audio->PlayBgm("Background Music", 1);
  AudioDevice::Advance(3);
  audio->StopBgm(false);
  EXPECT_EQ(AudioDevice::MusicVoice(), 0u);
  ASSERT_NE(audio->BgmSource()->Clip(), nullptr);
  // The clip was kept, but playing it again starts from 0, not from the 3 s reached before the
  // stop.
  audio->PlayBgm("Background Music", 1);
  EXPECT_NEAR(AudioDevice::TimeSeconds(AudioDevice::MusicVoice()), 0.0, 1e-9);
  audio->StopBgm(true);
  EXPECT_EQ(audio->BgmSource()->Clip(), nullptr);
}

TEST_F(AudioManagerTest, ALoopingEffectBecomesTheChannelClipAndAListPlaysOneOfItsSounds) {
  AudioManager* audio = AudioManager::Instance();
  // The last argument asks for looping. The sound then becomes the channel's own clip, so it can
  // be checked on the source after 3.5 s.
  audio->PlaySfx("sfx_saw_loop", 1, false, true);
  AudioDevice::Advance(3.5);
  EXPECT_TRUE(audio->SfxSource()->IsPlaying());
  EXPECT_EQ(audio->SfxSource()->Clip()->Name(), "sfx_saw_loop");

  engine::Random::Reseed(7);
  audio->PlaySfx(std::vector<std::string>{"Star-Rise-1", "Star-Rise-2", "Star-Rise-3"});
  std::string picked = Voices().back().clip;
  // The seed makes the pick repeatable, and checking just the shared prefix keeps the test
  // independent of which of the three it is.
  EXPECT_EQ(picked.rfind("Star-Rise-", 0), 0u) << picked;
  audio->PlayButtonTapSfx();
  EXPECT_EQ(Voices().back().clip, "sfx_button_tap");

  engine::LogCapture log;
  audio->PlaySfx(std::vector<std::string>{});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "audio: PlaySfx was given no sounds"));
}

TEST_F(AudioManagerTest, ASecondManagerDestroysItselfAndTheFirstSurvivesASceneLoad) {
  AudioManager* first = AudioManager::Instance();
  engine::GameObject* extra = engine::GameObject::Create("Another Audio");
  extra->AddComponent<AudioManager>();
  // Destruction is deferred to the flush, so the lookup has to come after it. The whole extra
  // object goes, not just its component.
  engine::World::FlushDestroyed();
  EXPECT_EQ(engine::GameObject::Find("Another Audio"), nullptr);

  // The scene's builder creates nothing, so a manager found after the load, at the same address,
  // must have been carried over.
  engine::SceneManager::RegisterBuilder("Level", [](engine::Scene&) {});
  engine::SceneManager::LoadSceneNow("Level");
  EXPECT_EQ(AudioManager::Instance(), first);
  EXPECT_NE(first->SfxSource(), nullptr);
}

}  // namespace
}  // namespace game
