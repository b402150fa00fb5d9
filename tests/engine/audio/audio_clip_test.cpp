/*
 * Writes small WAV files below a temporary asset root and loads them through AudioClip, checking
 * name lookup, length, sharing between callers and the log lines for files that cannot be used.
 * The last test builds clips straight from samples and needs no files.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/audio/wav_file.h"

namespace engine {
namespace {

class AudioClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The asset root is shared by the whole process, so it is saved here and put back in TearDown.
    saved_ = Resources::AssetRoot();
    // The process id keeps test processes running at the same time out of each other's folders.
    root_ = std::filesystem::temp_directory_path() / ("brickmill-clips-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    Resources::SetAssetRoot(root_);
  }
  void TearDown() override {
    Resources::SetAssetRoot(saved_);
    std::filesystem::remove_all(root_);
  }
  std::filesystem::path saved_;
  std::filesystem::path root_;
};

TEST_F(AudioClipTest, LoadsAWavByNameWithoutExtensionOrMatchingCase) {
  // 11025 mono frames at 22050 Hz last 0.5 seconds. The folders are lower case on disk, while the
  // load below asks for "Sounds/Sfx".
  testing_wav::WriteWav(root_ / "sounds" / "sfx" / "sfx_win.wav", 11025, 1, 22050);
  auto clip = AudioClip::Load("Sounds/Sfx/sfx_win");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Name(), "sfx_win");
  EXPECT_EQ(clip->Channels(), 1);
  EXPECT_EQ(clip->FrequencyHz(), 22050);
  EXPECT_DOUBLE_EQ(clip->LengthSeconds(), 0.5);
}

TEST_F(AudioClipTest, ALiveClipIsSharedAndAReleasedOneIsReadAgain) {
  testing_wav::WriteWav(root_ / "sounds" / "tap.wav", 100, 2, 44100);
  // The counter may already include loads by earlier tests, so only the difference counts.
  int before = AudioClip::DiskLoads();
  auto first = AudioClip::Load("sounds/tap");
  auto second = AudioClip::Load("sounds/tap.wav");
  EXPECT_EQ(first, second);
  EXPECT_EQ(AudioClip::DiskLoads(), before + 1);
  // Both references must go: the clip is read from disk again only once nobody holds it.
  first.reset();
  second.reset();
  ASSERT_NE(AudioClip::Load("sounds/tap"), nullptr);
  EXPECT_EQ(AudioClip::DiskLoads(), before + 2);
}

TEST_F(AudioClipTest, AMissingOrBrokenFileGivesNoClipAndAnErrorLine) {
  std::filesystem::create_directories(root_ / "sounds");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // load.
  std::ofstream(root_ / "sounds" / "broken.wav") << "not a wave file";
  LogCapture log;
  EXPECT_EQ(AudioClip::Load("sounds/missing"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "audio: no sound file for"));
  EXPECT_EQ(AudioClip::Load("sounds/broken"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a readable WAV file"));
}

TEST(AudioClip, ACreatedClipKnowsItsLengthFromItsSamples) {
  // 8820 interleaved samples in two channels make 4410 frames, which last 0.1 seconds at 44100 Hz.
  auto clip = AudioClip::Create("beep", std::vector<float>(2 * 4410, 0.0f), 2, 44100);
  EXPECT_EQ(clip->Frames(), 4410);
  EXPECT_DOUBLE_EQ(clip->LengthSeconds(), 0.1);
  EXPECT_NE(clip->Id(), AudioClip::Create("other", {}, 1, 8000)->Id());
}

}  // namespace
}  // namespace engine
