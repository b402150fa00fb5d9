/*
 * Tests the order and numbering of analytics entries around Firebase start-up, and the small
 * totals and flags kept in the preferences. Events pass through the main-thread dispatcher before
 * they join the queue, so the tests run it between calls. Entries wait until the Firebase flag is
 * set and are then delivered in the order they were made.
 */
#include "sdk/services/analytics/game_analytics.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/main_thread_dispatcher.h"
#include "engine/platform/prefs.h"
#include "sdk/services/stored_state/sdk_logs_prefs.h"
#include "support/services_fixture.h"

using sdk::GameAnalytics;
using testsupport::Param;

namespace {

class GameAnalyticsTest : public testsupport::ServicesTest {};

TEST_F(GameAnalyticsTest, HoldsEverythingBackUntilFirebaseIsUpThenDeliversInOrderWithConsecutiveNumbers) {
  // The stored value is the last number used, so the first event here gets 42.
  sdk::SDKLogsPrefs::SetEventSequence(41);  // numbers carry on from earlier runs
  GameAnalytics::LogEventFirebase("first", {{"n", 1}});
  engine::MainThreadDispatcher::RunPending();
  GameAnalytics::LogFirebaseUserProperty("traffic_source", "Organic");
  GameAnalytics::LogEventFirebase("second", {});
  engine::MainThreadDispatcher::RunPending();  // events join the queue at the dispatcher's pass
  GameAnalytics::SetUserID("42");
  GameAnalytics::LogEventFirebase("third", {});
  engine::MainThreadDispatcher::RunPending();
  EXPECT_TRUE(analytics_->entries.empty());

  GameAnalytics::SetIsFirebaseInitialized(true);
  GameAnalytics::LogEventFirebase("after", {});
  engine::MainThreadDispatcher::RunPending();

  std::vector<std::string> order;
  for (const auto& e : analytics_->entries) order.push_back(e.kind + ":" + e.name + e.value);
  // SetUserID yields two entries, the id itself and a property of the same name. Properties and
  // ids take no sequence number, which is why the four events are numbered 42 to 45 without gaps.
  EXPECT_EQ(order, (std::vector<std::string>{"event:first", "property:traffic_sourceOrganic", "event:second",
                                             "user_id:42", "property:user_id42", "event:third", "event:after"}));
  EXPECT_EQ(Param(analytics_->Events("first")[0], "n"), "1");
  EXPECT_EQ(Param(analytics_->Events("first")[0], "event_sequence"), "42");
  EXPECT_EQ(Param(analytics_->Events("second")[0], "event_sequence"), "43");
  EXPECT_EQ(Param(analytics_->Events("third")[0], "event_sequence"), "44");
  EXPECT_EQ(Param(analytics_->Events("after")[0], "event_sequence"), "45");
  EXPECT_EQ(sdk::SDKLogsPrefs::eventSequence(), 45);
  // The waiting handlers are gone after delivery; one left behind would send its entry again the
  // next time the flag is set.
  EXPECT_EQ(GameAnalytics::Current().onFinishFirebaseInit.Count(), 0u);
}

TEST_F(GameAnalyticsTest, SettingFirebaseDownOnlyStoresTheFlag) {
  GameAnalytics::SetIsFirebaseInitialized(true);
  GameAnalytics::SetIsFirebaseInitialized(false);
  GameAnalytics::LogFirebaseUserProperty("stage_max", "3");
  EXPECT_TRUE(analytics_->entries.empty());
  // The property made while Firebase is down waits as a single handler for the next time it comes
  // up.
  EXPECT_EQ(GameAnalytics::Current().onFinishFirebaseInit.Count(), 1u);
}

TEST_F(GameAnalyticsTest, RevenueThresholdEventFiresOnceTheTotalPassesTheKpiAndStartsOver) {
  GameAnalytics::SetIsFirebaseInitialized(true);
  // Alone this amount stays under the threshold, so it is just added to the stored total. The
  // second amount brings it to 0.000004 + 0.000007 = 0.000011, which passes.
  GameAnalytics::LogRoasAd(0.000004, "USD");
  engine::MainThreadDispatcher::RunPending();
  // The total is kept as text, so it is parsed and compared as a number, whatever way it is
  // written.
  EXPECT_EQ(std::stod(engine::Prefs::GetString(GameAnalytics::PREF_ROAS_THRESHOLD)), 0.000004);
  EXPECT_TRUE(analytics_->Events("ads_impression_taichi").empty());

  GameAnalytics::LogRoasAd(0.000007, "USD");
  engine::MainThreadDispatcher::RunPending();
  auto events = analytics_->Events("ads_impression_taichi");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NEAR(std::get<double>(events[0].params[0].value), 0.000011, 1e-12);
  EXPECT_EQ(Param(events[0], "currency"), "USD");
  // The total restarts at zero; the part above the threshold is not carried over.
  EXPECT_EQ(engine::Prefs::GetString(GameAnalytics::PREF_ROAS_THRESHOLD), "0");
}

TEST_F(GameAnalyticsTest, ABrokenStoredRevenueTotalIsReportedAndCountingStartsOver) {
  // The text begins with a digit, so a parser that stops at the first bad character would accept
  // it as 0. The whole text has to be a number.
  engine::Prefs::SetString(GameAnalytics::PREF_ROAS_THRESHOLD, "0,0x1");
  engine::LogCapture log;
  GameAnalytics::LogRoasAd(0.000004, "USD");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is not a number"));
  // The amount being logged is not lost with the bad total: it becomes the new one.
  EXPECT_EQ(std::stod(engine::Prefs::GetString(GameAnalytics::PREF_ROAS_THRESHOLD)), 0.000004);
}

TEST_F(GameAnalyticsTest, StageFlagsAreStoredAsOne) {
  EXPECT_FALSE(GameAnalytics::checkLevelFirstPass(7));
  GameAnalytics::setLevelFirstPass(7);
  EXPECT_TRUE(GameAnalytics::checkLevelFirstPass(7));
  EXPECT_EQ(engine::Prefs::GetInt("stage_7_first_pass"), 1);
  // Passing a stage does not mark it as started; the two flags are stored apart.
  EXPECT_FALSE(GameAnalytics::checkLevelFirstStart(7));
}

}  // namespace
