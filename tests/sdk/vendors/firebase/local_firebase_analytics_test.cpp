/*
 * Logs events, user properties and a user id through FirebaseAnalytics and reads back the JSON
 * lines that reach analytics.jsonl in a temp directory. Names and values that break a length,
 * character or reserved-name rule are checked from two sides: a warning is logged, and the entry
 * is absent from the file. Limits are tested with one value that just fits and one that is a
 * single character too long. The clock is reset before each test so that time stamps are
 * predictable.
 */
#include "sdk/vendors/firebase/local_firebase_analytics.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "sdk/vendors/vendor_settings.h"
#include "support/fresh_services.h"
#include "support/temp_dir.h"

using sdk::vendors::FirebaseAnalytics;
using sdk::vendors::LocalFirebaseAnalytics;
using sdk::vendors::Parameter;

namespace {

class LocalFirebaseAnalyticsTest : public testing::Test {
 protected:
  testsupport::FreshServices services_;  // a fresh set for every test

  // The reset clock is what makes the exact "t":0.0 in the expected lines possible. The data
  // directory must be set before the first call that logs, or the lines would not land in dir.
  void SetUp() override {
    engine::Log::SetConsoleEnabled(false);
    engine::Time::Reset();
    sdk::vendors::VendorSettings settings;
    settings.dataDir = dir.path();
    sdk::vendors::VendorSettings::Set(settings);
  }
  void TearDown() override {
    sdk::vendors::VendorSettings::Set({});
    engine::Log::SetConsoleEnabled(true);
  }

  // Parsing sorts the members of an object by name, so this serves for checking values but not
  // their order.
  std::vector<nlohmann::json> Lines() const {
    std::vector<nlohmann::json> out;
    for (const auto& line : dir.Lines("analytics.jsonl")) out.push_back(nlohmann::json::parse(line));
    return out;
  }

  testsupport::TempDir dir;
};

TEST_F(LocalFirebaseAnalyticsTest, AppendsEventsUserPropertiesAndTheUserIdAsJsonLines) {
  FirebaseAnalytics& analytics = FirebaseAnalytics::Instance();
  analytics.LogEvent("stage_start", {{"stage", 1}, {"mode", "normal"}, {"stage_play_time", 12.5}, {"event_sequence", 7}});
  analytics.SetUserProperty("traffic_source", "Organic");
  analytics.SetUserId("42");

  // The raw text is compared because a parsed object would no longer show the order of the
  // parameters.
  auto raw = dir.Lines("analytics.jsonl");
  ASSERT_EQ(raw.size(), 3u);
  // Parameters keep their order and their types.
  EXPECT_EQ(raw[0],
            R"({"t":0.0,"event":"stage_start","params":{"stage":1,"mode":"normal","stage_play_time":12.5,"event_sequence":7}})");
  EXPECT_EQ(raw[1], R"({"t":0.0,"user_property":"traffic_source","value":"Organic"})");
  EXPECT_EQ(raw[2], R"({"t":0.0,"user_id":"42"})");
}

TEST_F(LocalFirebaseAnalyticsTest, DropsWhatTheServiceWouldRefuseWithAWarning) {
  FirebaseAnalytics& analytics = FirebaseAnalytics::Instance();
  engine::LogCapture log;
  // With 41 characters this name is one over the limit, while the 40 characters of the next event
  // just fit. Of the six events that follow, only that one is written.
  std::string name41(41, 'a');
  analytics.LogEvent(name41, {});
  analytics.LogEvent(std::string(40, 'b'), {});
  analytics.LogEvent("firebase_custom", {});
  analytics.LogEvent("session_start", {});
  analytics.LogEvent("1st_event", {});
  analytics.LogEvent("stage-end", {});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "firebase: event name \"" + name41 +
                                                          "\" is longer than 40 characters; event dropped"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "reserved prefix \"firebase_\""));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"session_start\" is reserved"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"1st_event\" does not start with a letter"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"stage-end\" holds characters"));

  std::vector<Parameter> many;
  // These are p0 to p26, two more than an event may hold. The entries added after them come when
  // the 25 places are already taken, yet a bad name or an overlong value among them still gets its
  // own warning.
  for (int i = 0; i < 27; ++i) many.emplace_back("p" + std::to_string(i), i);
  many.emplace_back("fail_time(s)", 2);
  many.emplace_back("long_text", std::string(101, 'x'));
  // A value of 100 characters is within the length limit, but it comes too late in the list to get
  // one of the 25 places.
  many.emplace_back("fits", std::string(100, 'x'));
  analytics.LogEvent("ads_impression", many);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"fail_time(s)\" of event \"ads_impression\""));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "value of parameter \"long_text\" of event \"ads_impression\" is longer than 100"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has more than 25 parameters; \"p25\" dropped"));

  // This name has 25 characters, one more than allowed. Of the four properties only traffic_medium
  // is written, as its value of 36 characters just fits and the 37 of traffic_campaign do not.
  analytics.SetUserProperty("a_property_name_of_25_chr", "v");
  analytics.SetUserProperty("user_id", "42");
  analytics.SetUserProperty("traffic_campaign", std::string(37, 'c'));
  analytics.SetUserProperty("traffic_medium", std::string(36, 'm'));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"a_property_name_of_25_chr\" is longer than 24"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "user property name \"user_id\" is reserved"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "value of user property \"traffic_campaign\" is longer than 36"));

  auto lines = Lines();
  // The three lines are the event with the 40-character name, ads_impression and traffic_medium. A
  // dropped parameter does not take its event with it.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], std::string(40, 'b'));
  EXPECT_EQ(lines[1]["event"], "ads_impression");
  const auto& params = lines[1]["params"];
  // The 25 that remain are p0 to p24, so the first parameters win and the later ones are cut.
  EXPECT_EQ(params.size(), 25u);
  EXPECT_TRUE(params.contains("p24"));
  EXPECT_FALSE(params.contains("p25"));
  EXPECT_FALSE(params.contains("long_text"));
  EXPECT_EQ(lines[2]["user_property"], "traffic_medium");
}

TEST_F(LocalFirebaseAnalyticsTest, StampsLinesWithTheSecondsSinceStart) {
  // A frame has to run first: at time zero a stamp that was always 0.0 would pass unnoticed.
  engine::Time::BeginFrame(1.25);
  engine::Time::EndFrame();
  FirebaseAnalytics::Instance().LogEvent("stage_end", {});
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  // The line is compared with the clock itself, not with 1.25, so the test doesn't depend on how a
  // frame's time is counted.
  EXPECT_NEAR(lines[0]["t"].get<double>(), engine::Time::RealtimeSinceStartup(), 0.001);
  EXPECT_GT(lines[0]["t"].get<double>(), 0.0);
}

}  // namespace
