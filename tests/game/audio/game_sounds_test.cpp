// The committed sound files: every clip the game plays by name is there, in
// the format the audio manager expects, and the loops join without a click.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "game/audio/audio_manager.h"

namespace game {
namespace {

// The 16-bit samples of a mono WAV written by the synthesiser (canonical header).
std::vector<int> ReadSamples(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int> samples;
  for (size_t i = 44; i + 1 < bytes.size(); i += 2)
    samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8)));
  return samples;
}

// The step from the last sample to the first is no larger than the steps
// the clip takes inside itself (99.9th percentile).
void ExpectSeamless(const std::string& name, const std::vector<int>& x) {
  ASSERT_GT(x.size(), 1000u) << name;
  std::vector<int> steps;
  for (size_t i = 1; i < x.size(); ++i) steps.push_back(std::abs(x[i] - x[i - 1]));
  std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 999 / 1000), steps.end());
  int p999 = steps[steps.size() * 999 / 1000];
  EXPECT_LE(std::abs(x.front() - x.back()), p999) << name;
}

TEST(GameSounds, EveryEffectTheGamePlaysIsThereAndPeaksBelowFullScale) {
  AudioManager defaults;
  const std::vector<std::string> effects = {
      "sfx_win",     "sfx_lose",       "Star-Appear",  "Star-Add",          "Star-Rise-1", "Star-Rise-2",
      "Star-Rise-3", "sfx_button_tap", "sfx_saw_loop", "sfx_saw_cut",       "sfx_coin",    "sfx_upgrade",
      "sfx_booster", "sfx_brick_collect"};
  EXPECT_EQ(defaults.m_ButtonTapSfx, "sfx_button_tap");
  for (const std::string& name : effects) {
    auto clip = engine::AudioClip::Load(defaults.m_SfxPath + "/" + name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->Name(), name);
    EXPECT_EQ(clip->FrequencyHz(), 22050) << name;
    EXPECT_GT(clip->LengthSeconds(), 0.05) << name;
    EXPECT_LT(clip->LengthSeconds(), 3.0) << name;
    std::vector<int> x = ReadSamples(clip->File());
    int peak = 0;
    for (int v : x) peak = std::max(peak, std::abs(v));
    EXPECT_LT(peak, 32767 * 0.9) << name;
    EXPECT_GT(peak, 32767 * 0.3) << name;
  }
}

TEST(GameSounds, TheMusicAndTheSawLoopsJoinTheirOwnStart) {
  AudioManager defaults;
  auto music = engine::AudioClip::Load(defaults.m_BgmPath + "/Background Music");
  ASSERT_NE(music, nullptr);
  EXPECT_GE(music->LengthSeconds(), 30.0);
  EXPECT_LE(music->LengthSeconds(), 60.0);
  ExpectSeamless("Background Music", ReadSamples(music->File()));
  for (const char* name : {"sfx_saw_loop", "sfx_saw_cut"}) {
    auto clip = engine::AudioClip::Load(defaults.m_SfxPath + "/" + name);
    ASSERT_NE(clip, nullptr) << name;
    ExpectSeamless(name, ReadSamples(clip->File()));
  }
}

}  // namespace
}  // namespace game
