/*
 * Writes small JSON files to the temp directory, loads them with AdSimSettings::LoadFile and
 * checks the process-wide settings that Current() then returns. One load sets values for networks,
 * bidder, consent and device, and what it leaves out stays at its default. A file with broken JSON
 * or a value of the wrong kind or range is refused as a whole, while an unknown member only causes
 * a warning. LogCapture objects must exist before the load whose messages they check.
 */
#include "sdk/vendors/adsim/ad_sim_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/log.h"

namespace sdk::vendors {
namespace {

// The settings outlive a single test, so they are reset on both sides of it: before, against what
// ran earlier, and after, for what runs next.
class AdSimSettingsFile : public ::testing::Test {
 protected:
  void SetUp() override { AdSimSettings::Reset(); }
  void TearDown() override {
    AdSimSettings::Reset();
    std::filesystem::remove(path_);
  }
  // The unnamed stream is destroyed at the end of its statement, which flushes and closes the file
  // before the path is returned. Another call in the same test replaces the earlier text.
  std::string Write(const std::string& text) {
    std::ofstream(path_) << text;
    return path_.string();
  }
  // The process id keeps test programs that run side by side from writing to the same file.
  std::filesystem::path path_ =
      std::filesystem::temp_directory_path() / ("ads-sim-" + std::to_string(::getpid()) + ".json");
};

TEST_F(AdSimSettingsFile, ReadsEveryNetworkTheBidderTheConsentRegionAndTheDevice) {
  std::string path = Write(R"({
    "maxapplovin": {"startup_delay": 2, "fill_rate": 0.25, "load_latency": 3, "load_failure_rate": 0.1,
                    "display_failure_rate": 0.2, "early_close_rate": 0.5, "revenue": {"interstitial": 0.05},
                    "rewarded_seconds": 6, "banner_refresh": 20},
    "admob": {"revenue": 0.001},
    "amazon": {"bid_latency": 0, "bid_fill_rate": 0},
    "consent": {"required": true, "consents": false},
    "device": {"country": "DE", "tablet": true, "density": 2}
  })");
  ASSERT_TRUE(AdSimSettings::LoadFile(path));
  const auto& s = AdSimSettings::Current();
  auto max = s.Network("maxapplovin");
  EXPECT_DOUBLE_EQ(max.startupDelaySeconds, 2);
  EXPECT_DOUBLE_EQ(max.fillRate, 0.25);
  EXPECT_DOUBLE_EQ(max.loadLatencySeconds, 3);
  EXPECT_DOUBLE_EQ(max.loadFailureRate, 0.1);
  EXPECT_DOUBLE_EQ(max.displayFailureRate, 0.2);
  EXPECT_DOUBLE_EQ(max.earlyCloseRate, 0.5);
  EXPECT_DOUBLE_EQ(max.RevenueFor("interstitial"), 0.05);
  // The file's revenue object names only "interstitial", so the rewarded format must still pay
  // what a default-built settings object pays.
  EXPECT_DOUBLE_EQ(max.RevenueFor("rewarded_video"), AdNetworkSimSettings{}.RevenueFor("rewarded_video"));
  EXPECT_DOUBLE_EQ(max.DurationFor("rewarded_video"), 6);
  EXPECT_DOUBLE_EQ(max.bannerRefreshSeconds, 20);
  // Revenue may also be a plain number instead of an object by format; here 0.001 is what a banner
  // pays.
  EXPECT_DOUBLE_EQ(s.Network("admob").RevenueFor("banner"), 0.001);
  EXPECT_DOUBLE_EQ(s.Network("admob").fillRate, 1.0);
  EXPECT_DOUBLE_EQ(s.amazon.bidFillRate, 0);
  EXPECT_TRUE(s.consent.required);
  EXPECT_FALSE(s.consent.consents);
  EXPECT_EQ(s.device.country, "DE");
  EXPECT_EQ(s.device.tablet, true);
}

TEST_F(AdSimSettingsFile, TheDefaultsStartEveryNetworkInHalfASecondAndFillEveryRequestInASecond) {
  auto s = AdSimSettings::Current().Network("maxapplovin");
  EXPECT_DOUBLE_EQ(s.startupDelaySeconds, 0.5);
  EXPECT_DOUBLE_EQ(s.fillRate, 1.0);
  EXPECT_DOUBLE_EQ(s.loadLatencySeconds, 1.0);
  EXPECT_DOUBLE_EQ(s.displayFailureRate, 0.0);
}

TEST_F(AdSimSettingsFile, BadFilesLogOneClearLineAndKeepTheDefaults) {
  struct Case {
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {"{ \"maxapplovin\": { \"fill_rate\": 0.5 ", "not valid JSON"},
      {"[1, 2]", "the file must be an object"},
      {R"({"maxapplovin": {"fill_rate": "half"}})", "maxapplovin.fill_rate must be a number"},
      {R"({"admob": {"fill_rate": 1.5}})", "admob.fill_rate must be between 0 and 1"},
      {R"({"consent": {"required": 1}})", "consent.required must be true or false"},
      {R"({"maxapplovin": {"revenue": {"video": 1}}})", "unknown format \"video\""},
      {R"({"maxapplovin": 3})", "maxapplovin must be an object"},
  };
  for (const auto& c : cases) {
    AdSimSettings::Reset();
    engine::LogCapture log;
    EXPECT_FALSE(AdSimSettings::LoadFile(Write(c.text))) << c.text;
    // Exactly one such line is expected, so a load that reported the fallback twice would fail
    // here.
    EXPECT_EQ(log.Count("using the default ad network settings"), 1) << c.text;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.reason)) << c.text;
    // The first case breaks off after a fill_rate of 0.5, so 1.0 here shows that no part of a
    // refused file was applied.
    EXPECT_DOUBLE_EQ(AdSimSettings::Current().Network("maxapplovin").fillRate, 1.0);
    EXPECT_DOUBLE_EQ(AdSimSettings::Current().Network("admob").fillRate, 1.0);
  }
}

TEST_F(AdSimSettingsFile, AMissingFileIsReportedAndAnUnknownMemberOnlyWarned) {
  engine::LogCapture log;
  EXPECT_FALSE(AdSimSettings::LoadFile("/nonexistent/ads-sim.json"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot read /nonexistent/ads-sim.json"));
  // Reading /dev/zero never reaches an end, so without a size limit this call would not return.
  EXPECT_FALSE(AdSimSettings::LoadFile("/dev/zero")) << "a file without an end is refused at the size limit";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ads-sim: /dev/zero is larger than"));
  EXPECT_TRUE(AdSimSettings::LoadFile(Write(R"({"unity": {}, "admob": {"fil_rate": 0}})")));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"unity\""));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "admob.fil_rate"));
  // The misspelled member held 0, so a fill rate of 1.0 shows that it was ignored and not matched
  // to fill_rate.
  EXPECT_DOUBLE_EQ(AdSimSettings::Current().Network("admob").fillRate, 1.0);
}

}  // namespace
}  // namespace sdk::vendors
