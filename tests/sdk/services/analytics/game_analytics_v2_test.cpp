/*
 * Drives the game analytics calls and reads back what reaches the recording analytics backend of
 * the services fixture. A logged event is checked against an event list and passed on through the
 * main-thread dispatcher, so a test has to run the pending work before it looks at the entries.
 * Counters, user properties and stored records are updated along the way and are checked next to
 * the events. A second fixture puts a local HTTP server in place of the backend that hands out the
 * event list, and covers the fallback to the stored list and then to the built-in one.
 */
#include "sdk/services/analytics/game_analytics_v2.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/platform/main_thread_dispatcher.h"
#include "engine/platform/prefs.h"
#include "sdk/services/stored_state/player_data_model.h"
#include "sdk/services/stored_state/sdk_logs_prefs.h"
#include "sdk/vendors/appsflyer/apps_flyer.h"
#include "support/local_http_server.h"
#include "support/services_fixture.h"

using sdk::GameAnalyticsV2;
using sdk::ResultState;
using testsupport::Param;

namespace {

// One revenue report, kept with owning strings because the network and currency arrive as views,
// which need not outlive the call.
struct RevenueLine {
  std::string network;
  int mediation;
  double revenue;
  std::string currency;
  sdk::vendors::AppsFlyerValues params;
};

// Stands in for the AppsFlyer revenue reporter and appends each call to a vector that belongs to
// the test. It holds a plain pointer, so the vector must live as long as reports can still arrive.
class RecordingAdRevenue : public sdk::vendors::AppsFlyerAdRevenue {
 public:
  explicit RecordingAdRevenue(std::vector<RevenueLine>* lines) : lines_(lines) {}
  void Start() override {}
  void LogAdRevenue(std::string_view network, MediationNetwork mediation, double revenue, std::string_view currency,
                    const sdk::vendors::AppsFlyerValues& params) override {
    // The mediation is stored as its number, which lets the test compare it with plain integers.
    lines_->push_back({std::string(network), static_cast<int>(mediation), revenue, std::string(currency), params});
  }

 private:
  std::vector<RevenueLine>* lines_;
};

class GameAnalyticsV2Test : public testsupport::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    sdk::GameAnalytics::SetIsFirebaseInitialized(true);
  }
  // Makes three passes, so that work posted by a task that is itself running from the queue also
  // gets its turn before the test reads the entries.
  static void Flush() {
    for (int i = 0; i < 3; ++i) engine::MainThreadDispatcher::RunPending();
  }
};

// The list in force holds stage_start but not play_count_start, so one pair of calls shows both
// outcomes. The list filters events only: the property and the stored play count go up to 1 even
// though the event was refused.
TEST_F(GameAnalyticsV2Test, AnEventMissingFromTheListIsDroppedWhileItsCountersStillMove) {
  engine::LogCapture log;
  GameAnalyticsV2::LogPlayCountStart(3, "normal", {});
  GameAnalyticsV2::LogStageStart(3, "normal", true, {});
  Flush();

  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Event ID not in list: play_count_start"));
  EXPECT_TRUE(analytics_->Events("play_count_start").empty());
  EXPECT_EQ(analytics_->Property("playcount_current"), "1");
  EXPECT_EQ(engine::Prefs::GetInt("tracking_play_count"), 1);
  ASSERT_EQ(analytics_->Events("stage_start").size(), 1u);
  auto start = analytics_->Events("stage_start")[0];
  EXPECT_EQ(Param(start, "stage"), "3");
  EXPECT_EQ(Param(start, "stage_play_count"), "1");
  // The current stage is kept twice, once overall and once under a name that ends in the mode,
  // here "normal".
  EXPECT_EQ(analytics_->Property("stage_current"), "3");
  EXPECT_EQ(analytics_->Property("stage_current_normal"), "3");
}

// Plays stage 3 three times with the results lose, win, win. The first pass belongs to the second
// play alone: the loss has no win yet, and the last win already has one before it.
// pass_at_first_time stays False there because that win came at play count 2.
TEST_F(GameAnalyticsV2Test, TwoWinsAfterALossReportTheFirstPassOnce) {
  GameAnalyticsV2::LogEventFirebaseV2("unused", {});  // loads the built-in list
  GameAnalyticsV2::LogStageStart(3, "normal", true, {});
  GameAnalyticsV2::LogStageEnd(3, "normal", ResultState::lose, 12.5, "back", "40", true, {});
  GameAnalyticsV2::LogStageStart(3, "normal", true, {});
  GameAnalyticsV2::LogStageEnd(3, "normal", ResultState::win, 30.0, "next", "100", true, {});
  GameAnalyticsV2::LogStageStart(3, "normal", true, {});
  GameAnalyticsV2::LogStageEnd(3, "normal", ResultState::win, 20.0, "next", "100", true, {});
  Flush();

  auto ends = analytics_->Events("stage_end");
  ASSERT_EQ(ends.size(), 3u);
  EXPECT_EQ(Param(ends[0], "result"), "lose");
  EXPECT_EQ(Param(ends[0], "win_count"), "0");
  EXPECT_EQ(Param(ends[0], "is_first_pass"), "False");
  EXPECT_EQ(Param(ends[1], "stage_play_count"), "2");
  EXPECT_EQ(Param(ends[1], "is_first_pass"), "True");
  EXPECT_EQ(Param(ends[1], "pass_at_first_time"), "False");
  EXPECT_EQ(Param(ends[1], "win_count_string"), "1");
  EXPECT_EQ(Param(ends[2], "is_first_pass"), "False");
  // Parameters are compared as text, and the play time 20.0 is written without a decimal part.
  EXPECT_EQ(Param(ends[2], "stage_play_time"), "20");
  // The sequence number must come after the event's own parameters, so its position is checked as
  // well as its presence.
  EXPECT_EQ(ends[2].params.back().name, "event_sequence");
  EXPECT_EQ(sdk::PlayerDataModel::StageMax(), 3);
  EXPECT_EQ(sdk::SDKLogsPrefs::LastStagePassed(), 3);
  EXPECT_EQ(engine::Prefs::GetInt("stage_max_normal"), 3);
  EXPECT_EQ(analytics_->Property("stage_max"), "3");
}

// The cast gives a value that no enumerator has. The exception must come before the win count is
// touched and before work is queued; Flush is left out on purpose, since it would empty the queue
// that is counted here.
TEST_F(GameAnalyticsV2Test, AResultOutsideTheEnumerationThrowsAndChangesNothing) {
  EXPECT_THROW(GameAnalyticsV2::LogStageEnd(1, "normal", static_cast<ResultState>(7), 1, "", "", true, {}),
               std::out_of_range);
  EXPECT_EQ(GameAnalyticsV2::GetWinCount(1, "normal"), 0);
  EXPECT_EQ(engine::MainThreadDispatcher::PendingCount(), 0u);
}

// AdMob reports micro-units: 1500 / 1,000,000 = 0.0015. The other network's 0.25 is taken as it
// is, but lies above the threshold, so "value" becomes 0 while "m_value" still carries 0.25.
TEST_F(GameAnalyticsV2Test, ImpressionsConvertAdMobMicroUnitsAndZeroValuesAboveTheThreshold) {
  std::vector<RevenueLine> revenue;
  sdk::vendors::AppsFlyerAdRevenue::SetInstance(std::make_unique<RecordingAdRevenue>(&revenue));
  GameAnalyticsV2::LogAdsImpression("admob", "Google AdMob", sdk::AdType::banner, "unit-b", "Bot", "menu", 1500,
                                    "DE", "USD", "phase1");
  GameAnalyticsV2::LogAdsImpression("maxapplovin", "AppLovin", sdk::AdType::interstitial, "unit-i", "WinLevel",
                                    "popup", 0.25, "DE", "USD", "phase1");
  Flush();

  auto impressions = analytics_->Events("ads_impression");
  ASSERT_EQ(impressions.size(), 2u);
  EXPECT_EQ(Param(impressions[0], "value"), "0.0015");
  EXPECT_EQ(Param(impressions[0], "m_value"), "0.0015");
  EXPECT_EQ(Param(impressions[0], "ad_format"), "banner");
  EXPECT_EQ(Param(impressions[1], "value"), "0");
  EXPECT_EQ(Param(impressions[1], "m_value"), "0.25");
  EXPECT_EQ(impressions[1].params.size(), 16u);  // fifteen and the sequence number
  EXPECT_EQ(analytics_->Events("ad_impression").size(), 2u);
  // The lifetime value adds up the reduced amounts: 0.0015 + 0 = 0.0015, not 0.2515.
  EXPECT_NEAR(sdk::PlayerDataModel::LTV_AD(), 0.0015, 1e-12);
  EXPECT_EQ(sdk::PlayerDataModel::IntersImpressionCount(), 1);
  EXPECT_EQ(sdk::PlayerDataModel::BannerImpressionCount(), 1);

  // The revenue reporter also gets the amount after the threshold, hence 0 for the second
  // impression. The two mediation names arrive as the numbers 1 and 3.
  ASSERT_EQ(revenue.size(), 2u);
  EXPECT_EQ(revenue[0].mediation, 1);
  EXPECT_NEAR(revenue[0].revenue, 0.0015, 1e-12);
  EXPECT_EQ(revenue[1].mediation, 3);
  EXPECT_EQ(revenue[1].revenue, 0);
  EXPECT_EQ(revenue[1].params.front(), (std::pair<std::string, std::string>{"ad_source", "AppLovin"}));
}

TEST_F(GameAnalyticsV2Test, AnImpressionOfAnUnknownFormatIsAProgrammingError) {
  EXPECT_THROW(GameAnalyticsV2::LogAdsImpression("admob", "x", static_cast<sdk::AdType>(9), "", "", "", 1, "", "",
                                                 ""),
               std::out_of_range);
}

TEST_F(GameAnalyticsV2Test, DismissReportsWholeSecondsShownAndWhetherTheyReachTheThreshold) {
  GameAnalyticsV2::SetEventList({"ads_dismiss"});
  // Moves the clock well past the longest display time below. Without this, now - 21.2 could fall
  // under zero and be mixed up with the -1 that marks a missing show time.
  driver().StepSeconds(30);
  double now = engine::Time::RealtimeSinceStartup();
  struct Case {
    float timeShown;
    const char* seconds;
    const char* over;
  };
  // Seconds are rounded to the nearest whole number and the rounded number is compared with the
  // threshold: 14.4 gives 14 and False, while 14.6 gives 15 and True although the raw time is
  // still below 15. A show time of -1 is passed through as -1 and does not count as over time.
  const Case cases[] = {
      {-1.0f, "-1", "False"},
      {static_cast<float>(now - 14.4), "14", "False"},
      {static_cast<float>(now - 14.6), "15", "True"},  // the threshold is 15 s
      {static_cast<float>(now - 21.2), "21", "True"},
  };
  // Two calls are made per case but one event is expected, so 8 calls leave 4 events. That keeps
  // the event index equal to the case index in the checks below.
  for (const Case& c : cases) {
    GameAnalyticsV2::LogAdsDismiss("maxapplovin", "AppLovin", "Interstitial", "unit", "WinLevel", c.timeShown);
    GameAnalyticsV2::LogAdsDismiss("maxapplovin", "AppLovin", "rewarded_video", "unit", "WinLevel", c.timeShown);
  }
  engine::MainThreadDispatcher::RunPending();
  auto events = analytics_->Events("ads_dismiss");
  ASSERT_EQ(events.size(), std::size(cases));
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(Param(events[i], "ad_time_show"), cases[i].seconds) << i;
    EXPECT_EQ(Param(events[i], "ad_over_time"), cases[i].over) << i;
  }
}

TEST_F(GameAnalyticsV2Test, AdScreensAreNumberedAcrossRuns) {
  GameAnalyticsV2::SetEventList({"ads_screen"});
  // The stored number is that of the last screen, so the next one is 4 + 1 = 5. Setting it by hand
  // plays the part of an earlier run.
  sdk::PlayerDataModel::SetAdScreenSequence(4);
  GameAnalyticsV2::LogAdsScreen("Gameplay");
  engine::MainThreadDispatcher::RunPending();
  ASSERT_EQ(analytics_->Events("ads_screen").size(), 1u);
  EXPECT_EQ(Param(analytics_->Events("ads_screen")[0], "screen_sequence"), "5");
  EXPECT_EQ(Param(analytics_->Events("ads_screen")[0], "ad_screen"), "Gameplay");
}

// Serves the event list from a local server. The handler reads status and reply when a request
// comes in, so a test can change the answer between two fetches.
class EventListTest : public testsupport::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    server.server().Get("/v4/games/services/eventlist", [this](const httplib::Request& req, httplib::Response& res) {
      target = req.target;
      ++requests;
      res.status = status;
      res.set_content(reply, "application/json");
    });
    // The server has to be running before its URL is put into the settings, and the route has to
    // be in place before that.
    server.Start();
    sdk::vendors::VendorSettings settings;
    settings.backendUrl = server.url();
    UseSettings(settings);
  }
  // Asks the backend and waits for the answer.
  void Fetch() {
    GameAnalyticsV2::GetEventIDFromServer();
    // The wait ends as soon as a list is present, whatever its origin. A list left from an earlier
    // fetch would end it at once, so a test that fetches repeatedly has to clear the state first.
    ASSERT_TRUE(testsupport::PumpUntil([] { return !GameAnalyticsV2::Current().firebaseEventIDs.empty(); }));
  }

  testsupport::LocalHttpServer server;
  std::string target;
  // Atomic because the handler counts on the server's thread while the test reads on its own.
  std::atomic<int> requests{0};
  int status = 200;
  std::string reply = R"({"events":["play_count_start","stage_start"]})";
};

// No player is registered here, so both the player id and the login token go out as -1. The stored
// list must still be the default one afterwards: the fetched list holds for the running process
// and is not written back.
TEST_F(EventListTest, TheBackendsListReplacesTheBuiltInOneForThisRun) {
  engine::Application::SetVersionForTests("1.4.0");
  Fetch();
  engine::Application::SetVersionForTests("");
  EXPECT_EQ(target, "/v4/games/services/eventlist?playerId=-1&loginToken=-1&appVersion=1.4.0");
  EXPECT_EQ(GameAnalyticsV2::Current().firebaseEventIDs, (std::vector<std::string>{"play_count_start", "stage_start"}));
  EXPECT_EQ(sdk::SDKLogsPrefs::EventFirebaseArray(), nlohmann::json(sdk::SDKLogsPrefs::DefaultEventFirebaseList()).dump());
}

// Covers an error status, a body that is not JSON, an empty list and a list whose entries are not
// strings. An empty list counts as unusable, since taking it over would drop all events.
TEST_F(EventListTest, AnUnusableAnswerFallsBackToTheStoredList) {
  struct Case {
    int status;
    const char* reply;
  };
  for (const Case& c : {Case{500, R"({"error":"down"})"}, Case{200, "<html>maintenance</html>"},
                        Case{200, R"({"events":[]})"}, Case{200, R"({"events":[1,2]})"}}) {
    GameAnalyticsV2::Current() = {};  // no list loaded yet
    status = c.status;
    reply = c.reply;
    Fetch();
    EXPECT_EQ(GameAnalyticsV2::Current().firebaseEventIDs, sdk::SDKLogsPrefs::DefaultEventFirebaseList()) << c.reply;
  }
}

TEST_F(EventListTest, OfflineTheStoredListIsUsedWithoutARequest) {
  sdk::vendors::VendorSettings settings;
  settings.backendUrl = server.url();
  settings.offline = true;
  UseSettings(settings);
  // This differs from the built-in list, which proves that the stored list was read. The result is
  // checked straight after the call, without pumping, because nothing is requested.
  sdk::SDKLogsPrefs::SetEventFirebaseArray(R"(["stage_end"])");
  GameAnalyticsV2::GetEventIDFromServer();
  EXPECT_EQ(GameAnalyticsV2::Current().firebaseEventIDs, std::vector<std::string>{"stage_end"});
  EXPECT_EQ(requests, 0);
}

// The stored text is not valid JSON. Logging an event with no list loaded triggers the read, which
// reports an error and then falls back to the built-in list.
TEST_F(EventListTest, ABrokenStoredListGivesTheBuiltInOne) {
  sdk::SDKLogsPrefs::SetEventFirebaseArray("stage_end|");
  engine::LogCapture log;
  GameAnalyticsV2::LogEventFirebaseV2("stage_start", {});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "stored event list"));
  EXPECT_EQ(GameAnalyticsV2::Current().firebaseEventIDs, sdk::SDKLogsPrefs::DefaultEventFirebaseList());
}

}  // namespace
