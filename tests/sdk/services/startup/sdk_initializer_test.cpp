/*
 * Runs SDKInitializer on simulated frames and checks the log lines, flags and analytics records
 * that come out. Some tests create the component and step frames until the retention update, which
 * ends start-up; others skip that wait and call its attribution callbacks directly. Those raise
 * the Firebase flag by hand first and drain MainThreadDispatcher before they read logged events.
 * Settings, replacement vendor objects and the log capture have to be in place before Create,
 * because start-up depends on them from then on.
 */
#include "sdk/services/startup/sdk_initializer.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/main_thread_dispatcher.h"
#include "sdk/ads/ads_analytics.h"
#include "sdk/ads/ads_config_manager.h"
#include "sdk/ads/ads_controller.h"
#include "sdk/services/stored_state/quorbel_player_prefs.h"
#include "sdk/services/stored_state/sdk_logs_prefs.h"
#include "sdk/vendors/firebase/firebase_app.h"
#include "support/services_fixture.h"

using sdk::SDKInitializer;
using testsupport::Param;

namespace {

class SDKInitializerTest : public testsupport::ServicesTest {
 protected:
  SDKInitializer* Create() {
    auto* object = engine::GameObject::Create("SDKInitializer");
    return object->AddComponent<SDKInitializer>();
  }
  // Runs frames until the retention update of this start has run.
  bool RunStartUp(double maxSeconds = 10) {
    // The session id doubles as the signal: it is negative until the retention update stores one,
    // and 0 for a first session. The result is false when maxSeconds pass first, so callers assert
    // it.
    return driver().StepUntil([] { return sdk::SDKLogsPrefs::SessionID() >= 0; }, maxSeconds);
  }
  // Index of the first line containing `text` at or after `from`, or -1.
  static int Next(const engine::LogCapture& log, const std::string& text, int from) {
    auto lines = log.Lines();
    for (int i = std::max(from, 0); i < static_cast<int>(lines.size()); ++i)
      if (lines[i].text.find(text) != std::string::npos) return i;
    return -1;
  }
};

TEST_F(SDKInitializerTest, StartsTheServicesInOrderOfflineAndEndsWithTheRetentionUpdate) {
  sdk::vendors::VendorSettings settings;
  settings.offline = true;
  UseSettings(settings);
  engine::LogCapture log;
  Create();
  ASSERT_TRUE(RunStartUp());

  // `at` is the last line matched and each search begins one past it, so the lines must appear in
  // this order. Some texts are prefixes of others: "QexInit TRAVIK service " also matches the
  // "ready" line, which then cannot count for both entries.
  int at = -1;
  for (const char* line : {"Firebase: InitializeFirebase", "QexInit Firebase: Initialize Success",
                           "QexInit Firebase: Initialize component", "QexInit InitMainMediation", "QexInit AF ",
                           "AppsFlyer Init", "QexInit AF connector", "QexInit TRAVIK service ",
                           "QexInit TRAVIK service ready"}) {
    int next = Next(log, line, at + 1);
    EXPECT_GT(next, at) << line;
    // A miss gives -1; keeping the larger index lets the remaining lines still be checked from the
    // last match.
    at = std::max(at, next);
  }
  EXPECT_TRUE(SDKInitializer::Current().isFirebaseInitialized);
  EXPECT_TRUE(SDKInitializer::Current().isAFinitialized);
  EXPECT_TRUE(SDKInitializer::isAllSdkInitialized());
  EXPECT_TRUE(sdk::GameAnalytics::isFirebaseInitialized());
  EXPECT_TRUE(sdk::RemoteConfigManager::Current().firebaseFectchComplete);
  EXPECT_EQ(sdk::QuorbelPlayerPrefs::PlayerId(), -1);
  EXPECT_FALSE(sdk::QuorbelPlayerPrefs::PlayerIDLocal().empty());
  // Nobody answers offline: AppsFlyer holds the start-up up until 3 s after start.
  EXPECT_GE(engine::Time::RealtimeSinceStartup(), SDKInitializer::kAppsFlyerWaitSeconds);
  EXPECT_EQ(analytics_->Property("session_number"), "0");
}

TEST_F(SDKInitializerTest, AppsFlyersFirstResponseEndsItsWaitAndTheOrganicInstallIsReported) {
  engine::LogCapture log;
  Create();
  ASSERT_TRUE(RunStartUp());
  EXPECT_LT(engine::Time::RealtimeSinceStartup(), SDKInitializer::kAppsFlyerWaitSeconds);
  // The deep link flag may rise after the retention update, so it gets a wait of its own, and the
  // extra frame lets queued work finish before the results are read.
  ASSERT_TRUE(driver().StepUntil([] { return SDKInitializer::isObtainedDeeplinkAF(); }, 2));
  driver().Step();
  EXPECT_TRUE(log.Contains("QexInit AF conversion success"));
  EXPECT_EQ(analytics_->Property("traffic_medium"), "Organic");
  EXPECT_EQ(analytics_->Property("traffic_source"), "Unknown");
  EXPECT_EQ(analytics_->Property("MMP_source"), "Appsflyer");
  EXPECT_EQ(analytics_->Events("didReceiveConversionData").size(), 1u);

  // The advertising networks started before AppsFlyer; the ads configuration follows the fetch.
  EXPECT_FALSE(sdk::AdsController::Instance().mediationList.empty());
  EXPECT_LT(log.IndexOf("QexInit InitMainMediation"), log.IndexOf("QexInit AF "));
  ASSERT_TRUE(driver().StepUntil([] { return SDKInitializer::isAllSdkInitialized(); }, 5));
  EXPECT_TRUE(sdk::AdsConfigManager::Instance().isInitialized);
}

TEST_F(SDKInitializerTest, MissingFirebaseDependenciesAreLoggedAndStartUpCarriesOn) {
  auto app = std::make_unique<sdk::vendors::LocalFirebaseApp>();
  // The status is set while the test still owns the app; SetInstance then takes ownership, and
  // Create comes last so that start-up meets this app.
  app->SetDependencyStatus(sdk::vendors::DependencyStatus::UnavailableMissing);
  sdk::vendors::FirebaseApp::SetInstance(std::move(app));
  engine::LogCapture log;
  Create();
  ASSERT_TRUE(RunStartUp());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Could not resolve all Firebase dependencies: UnavailableMissing"));
  EXPECT_FALSE(log.Contains("QexInit Firebase: Initialize Success"));
  // The flag is raised on failure too: it says that the Firebase step is over, not that it
  // succeeded.
  EXPECT_TRUE(SDKInitializer::Current().isFirebaseInitialized);
}

TEST_F(SDKInitializerTest, OrganicAttributionSetsTheSixTrafficPropertiesOncePerInstall) {
  // Without the flag GameAnalytics holds records back until Firebase is ready, and this test does
  // not step through start-up to get there.
  sdk::GameAnalytics::SetIsFirebaseInitialized(true);
  SDKInitializer* initializer = Create();
  initializer->onConversionDataSuccess(R"({"af_status":"Organic","campaign":null})");
  engine::MainThreadDispatcher::RunPending();

  EXPECT_EQ(analytics_->Property("traffic_medium"), "Organic");
  // Absent keys and the null campaign end up the same way, as "Unknown".
  for (const char* property : {"traffic_source", "traffic_campaign", "traffic_ad_type", "traffic_ad_id", "traffic_cost"})
    EXPECT_EQ(analytics_->Property(property), "Unknown") << property;
  EXPECT_EQ(analytics_->Property("MMP_source"), "Appsflyer");
  auto events = analytics_->Events("didReceiveConversionData");
  ASSERT_EQ(events.size(), 1u);
  ASSERT_EQ(events[0].params.size(), 2u);  // af_status and the sequence number; the null is left out
  EXPECT_EQ(Param(events[0], "af_status"), "Organic");
  EXPECT_TRUE(SDKInitializer::isObtainedDeeplinkAF());
  EXPECT_TRUE(SDKInitializer::checkGetSourceDone());

  // After clearing, any entry must come from the second response. That one is dropped although it
  // names a paid source, since an attribution has already been taken.
  analytics_->entries.clear();
  initializer->onConversionDataSuccess(R"({"af_status":"Non-organic","media_source":"ads"})");
  engine::MainThreadDispatcher::RunPending();
  EXPECT_TRUE(analytics_->entries.empty());
}

TEST_F(SDKInitializerTest, PaidAttributionStoresTheCampaignSource) {
  sdk::GameAnalytics::SetIsFirebaseInitialized(true);
  SDKInitializer* initializer = Create();
  // Source, campaign, ad type, ad id and cost come from media_source, campaign, af_ad_type, adset
  // and cost_cents_USD; the cost stays "120", with no conversion from cents. The dispatcher is not
  // drained, so the stored source and the properties must be set inside the callback itself.
  initializer->onConversionDataSuccess(
      R"({"af_status":"Non-organic","media_source":"googleadwords_int","campaign":"spring","adset":"a1","af_ad_type":"video","cost_cents_USD":"120"})");
  EXPECT_EQ(sdk::QuorbelPlayerPrefs::CampaignSource(), "googleadwords_int");
  EXPECT_EQ(analytics_->Property("traffic_source"), "googleadwords_int");
  EXPECT_EQ(analytics_->Property("traffic_campaign"), "spring");
  EXPECT_EQ(analytics_->Property("traffic_ad_type"), "video");
  EXPECT_EQ(analytics_->Property("traffic_ad_id"), "a1");
  EXPECT_EQ(analytics_->Property("traffic_cost"), "120");
}

TEST_F(SDKInitializerTest, EveryAppOpenAttributionIsReported) {
  sdk::GameAnalytics::SetIsFirebaseInitialized(true);
  SDKInitializer* initializer = Create();
  // Unlike conversion data, these are not limited to one per install. The null value is dropped
  // from the first event, which Param reports as absent.
  initializer->onAppOpenAttribution(R"({"link":"brickmill://open","deep_link_value":null})");
  initializer->onAppOpenAttribution(R"({"link":"brickmill://shop"})");
  engine::MainThreadDispatcher::RunPending();
  auto events = analytics_->Events("onAppOpenAttribution");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(Param(events[0], "link"), "brickmill://open");
  EXPECT_EQ(Param(events[0], "deep_link_value"), "<absent>");
}

TEST_F(SDKInitializerTest, TheAdLayersRecordsGoThroughTheAnalyticsCatalogue) {
  sdk::GameAnalytics::SetIsFirebaseInitialized(true);
  Create();
  sdk::AdsAnalytics::Current().LogAdsLoaded("maxapplovin", "AppLovin", "interstitial", "unit", "WinLevel", "popup");
  sdk::AdsAnalytics::Current().LogAdsScreen("Gameplay");  // not on the built-in list
  engine::MainThreadDispatcher::RunPending();
  ASSERT_EQ(analytics_->Events("ads_loaded").size(), 1u);
  EXPECT_EQ(Param(analytics_->Events("ads_loaded")[0], "ad_position"), "WinLevel");
  EXPECT_TRUE(analytics_->Events("ads_screen").empty());
}

}  // namespace
