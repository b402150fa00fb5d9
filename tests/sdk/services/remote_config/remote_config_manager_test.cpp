/*
 * Checks where a configuration value comes from: the default passed by the caller, the default
 * registered at start-up, or the fetched data. SetDefaultParam registers the defaults,
 * InitializeRemoteConfig starts a fetch from a JSON file or a URL, and pumping the main thread
 * brings the end of the fetch, which sets a flag and notifies the listeners whether or not it
 * succeeded. Until Firebase is marked as initialized, a default passed by the caller wins;
 * afterwards fetched values come first and registered defaults fill the gaps. A last test covers
 * the conversion of single values.
 */
#include "sdk/services/remote_config/remote_config_manager.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/platform/main_thread_dispatcher.h"
#include "engine/platform/network.h"
#include "sdk/services/remote_config/remote_config_manager_i.h"
#include "sdk/services/shared/string_constants.h"
#include "sdk/vendors/firebase/firebase_remote_config.h"
#include "sdk/vendors/vendor_settings.h"
#include "support/fresh_services.h"
#include "support/local_http_server.h"
#include "support/temp_dir.h"

using sdk::RemoteConfigManager;
using sdk::RemoteConfigManagerI;
using sdk::StringConstants;
using testsupport::PumpUntil;

namespace {

class RemoteConfigManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsoleEnabled(false);
    // Work left in the queue is run while the old services still exist, before they are replaced
    // below.
    engine::MainThreadDispatcher::RunPending();
    engine::Time::Reset();
    // Resetting first destroys the old set before the new one is built. A plain assignment would
    // construct the new set while the old one was still alive.
    services_.reset();  // a test may set up again: the program starts again
    services_ = std::make_unique<testsupport::FreshServices>();
    sdk::vendors::VendorSettings::Set({});
    engine::Network::SetReachable(true);
    doneCount = 0;
    // Has to follow the creation of the fresh services, since the listener is added to the current
    // state and would be lost with the old one.
    RemoteConfigManager::Current().OnRemoteConfigDone.Add([this] { ++doneCount; });
  }
  void TearDown() override {
    sdk::vendors::VendorSettings::Set({});
    engine::Network::ClearOverride();
    engine::Log::SetConsoleEnabled(true);
  }

  // Takes a file path or a URL. With an empty source the fetch fails.
  void UseSource(const std::string& source) {
    sdk::vendors::VendorSettings settings;
    settings.remoteConfig = source;
    sdk::vendors::VendorSettings::Set(settings);
  }

  // What start-up does once Firebase is up, then waits for the fetch to end.
  void StartFirebaseAndFetch() {
    RemoteConfigManager::Current().isFirebaseInitialized = true;
    RemoteConfigManager::InitializeRemoteConfig();
    ASSERT_TRUE(PumpUntil([] { return RemoteConfigManager::Current().firebaseFectchComplete; }));
    // One more pass lets remaining notifications run, so that a second one would show in
    // doneCount.
    engine::MainThreadDispatcher::RunPending();
  }

  int doneCount = 0;
  testsupport::TempDir dir;
  // Held by pointer so that SetUp can replace the set in the middle of a test.
  std::unique_ptr<testsupport::FreshServices> services_;
};

TEST_F(RemoteConfigManagerTest, AnswersTheBuiltInDefaultsBeforeFirebaseIsUp) {
  RemoteConfigManager::SetDefaultParam();
  EXPECT_EQ(RemoteConfigManager::GetDouble("pass_level_threshold"), 100.0);
  EXPECT_EQ(RemoteConfigManager::GetDouble("level_show_rate_us"), 4.0);
  EXPECT_EQ(RemoteConfigManager::GetDouble("inter_star_popup_first_show_level"), 1.0);
  EXPECT_TRUE(RemoteConfigManager::GetBool("rc_report_player"));
  EXPECT_EQ(RemoteConfigManager::GetDouble("time_wait_aoa"), 10.0);
  EXPECT_EQ(RemoteConfigManager::GetDouble("rc_aoa_mediation"), 1.0);
  // The default is a float widened to double, which is not the double 0.00001. The expected value
  // goes through the same conversion, and the line below spells out the result.
  EXPECT_EQ(RemoteConfigManager::GetDouble("kpi_threshold"), static_cast<double>(0.00001f));
  EXPECT_NEAR(RemoteConfigManager::GetDouble("kpi_threshold"), 9.99999974737875e-06, 1e-19);
  EXPECT_NEAR(RemoteConfigManager::GetDouble("advalue_threshold"), 0.100000001490116, 1e-15);
  EXPECT_EQ(RemoteConfigManager::GetString("ads_config"),
            "{\"indexType\":1,\"delayToFirstInter\":60,\"interInterval\":25,\"interDelayAfterRewarded\":20,"
            "\"positions\":[],\"logNetwork\":[\"firebase\"]}");
  EXPECT_EQ(RemoteConfigManager::GetString("mediation_config"), "");
  // The caller's default wins until Firebase is up, whatever is registered.
  EXPECT_FALSE(RemoteConfigManager::GetBool("link_google_firebase", false));
  // The accessor passes false as its own default and so answers false, while the lookup without
  // one finds the registered true.
  EXPECT_FALSE(RemoteConfigManager::enableForceUpdate());
  EXPECT_TRUE(RemoteConfigManager::GetBool("enable_force_update"));
  EXPECT_EQ(RemoteConfigManager::GetString("ad_screen_config_v134", "{\"data\":{}}"), "{\"data\":{}}");
  // The default for the latest version is the running version, so no update appears to be due
  // before a fetch.
  EXPECT_EQ(RemoteConfigManager::lastestVersion(), engine::Application::Version());
  EXPECT_EQ(RemoteConfigManager::appUpdateType(), "Flexible");
  EXPECT_EQ(RemoteConfigManager::updateMessage(), "Please update the latest version!");
  // A key without a registered default reads as the type's zero.
  EXPECT_EQ(RemoteConfigManager::GetString("rc_ads"), "");
  EXPECT_EQ(RemoteConfigManager::GetDouble("rc_ads"), 0.0);
}

// The whole list is compared, so adding, removing or moving a default means changing the expected
// list here too.
TEST_F(RemoteConfigManagerTest, RegistersEveryDefaultOnceInItsOrder) {
  RemoteConfigManager::SetDefaultParam();
  std::vector<std::string> keys;
  for (const auto& [key, value] : RemoteConfigManager::Current().defaults) keys.push_back(key);
  std::vector<std::string> expected = {
      "ads_config", "rc_report_player", "check_level_internet_connect", "enable_server_analytics",
      "enable_splash_ads", "enable_force_update", "link_google_firebase", "latest_version", "force_update_type",
      "update_message", "kpi_threshold", "advalue_threshold", "checking_level_amount", "appopen_interval",
      "time_wait_aoa", "rc_event_list", "log_af_impression", "rc_aoa_mediation", "ad_replace_time",
      "mediation_config", "quorbel_template_time", "quorbel_adbreak_ingame", "quorbel_collapse_reload",
      "ingame_collapse_reload", "quorbel_native_reload", "quorbel_banner_collapse_id", "inter_showtime_threshold",
      "ad_replace_config_v132", "ad_screen_config_v134", "config_method_setting",
      "inter_star_popup_first_show_level", "pass_level_threshold", "level_show_rate_us"};
  EXPECT_EQ(keys, expected);
  // Types matter: Firebase receives each default in its own form.
  auto typeOf = [](const char* key) {
    for (const auto& [k, v] : RemoteConfigManager::Current().defaults)
      if (k == key) return v.index();
    return size_t(99);
  };
  EXPECT_EQ(typeOf("pass_level_threshold"), 0u);  // int
  EXPECT_EQ(typeOf("level_show_rate_us"), 1u);    // float
  EXPECT_EQ(typeOf("kpi_threshold"), 1u);
  EXPECT_EQ(typeOf("rc_report_player"), 2u);      // bool
  EXPECT_EQ(typeOf("latest_version"), 3u);        // string

  // A second registration leaves the list at its size and logs a warning, so no key appears twice.
  engine::LogCapture log;
  RemoteConfigManager::SetDefaultParam();
  EXPECT_EQ(RemoteConfigManager::Current().defaults.size(), expected.size());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "remote config: the defaults are registered already"));
}

TEST_F(RemoteConfigManagerTest, AnswersFetchedValuesAfterActivationAndDefaultsForTheRest) {
  // Mixes a number, text, a boolean, a nested object and a null, since the file may hold JSON of
  // different types while lookups ask for text, number or boolean.
  UseSource(dir.Write("remote.json",
                      R"({"pass_level_threshold": 85, "force_update_type": "Immediate",
                          "enable_force_update": false, "ads_config": {"indexType": 0},
                          "latest_version": "1.2.0", "rc_ads": null})")
                .string());
  RemoteConfigManager::SetDefaultParam();
  RemoteConfigManager::Current().isFirebaseInitialized = true;
  engine::LogCapture log;
  RemoteConfigManager::InitializeRemoteConfig();
  // Firebase is up but nothing is activated yet: the registered defaults answer.
  EXPECT_EQ(RemoteConfigManager::GetDouble("pass_level_threshold"), 100.0);
  // The same accessor answered false before Firebase was up. Now the registered true beats the
  // false it passes, although nothing has been fetched yet.
  EXPECT_TRUE(RemoteConfigManager::enableForceUpdate());
  ASSERT_TRUE(PumpUntil([] { return RemoteConfigManager::Current().firebaseFectchComplete; }));
  engine::MainThreadDispatcher::RunPending();

  EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "Remote data loaded and ready for use. Last fetch time "));
  EXPECT_EQ(doneCount, 1);
  EXPECT_EQ(RemoteConfigManager::GetDouble("pass_level_threshold"), 85.0);
  EXPECT_EQ(RemoteConfigManager::appUpdateType(), "Immediate");
  EXPECT_FALSE(RemoteConfigManager::enableForceUpdate());
  EXPECT_EQ(RemoteConfigManager::lastestVersion(), "1.2.0");
  // A nested object is handed out as compact JSON text, without the space that stood after the
  // colon in the file.
  EXPECT_EQ(RemoteConfigManager::GetString("ads_config"), "{\"indexType\":0}");
  EXPECT_EQ(RemoteConfigManager::GetDouble("level_show_rate_us"), 4.0);
  EXPECT_EQ(RemoteConfigManager::GetDouble("kpi_threshold"), static_cast<double>(0.00001f));
  // The fetched data has no such key, so the registered true answers and the caller's false is
  // ignored.
  EXPECT_TRUE(RemoteConfigManager::GetBool("rc_report_player", false));
  // A null in the file must not come out as the text "null". This key has no registered default
  // either, so the result is empty.
  EXPECT_EQ(RemoteConfigManager::GetString("rc_ads"), "");
}

TEST_F(RemoteConfigManagerTest, AFailedFetchLogsItsStatusKeepsTheDefaultsAndStillFinishesOnce) {
  struct Case {
    const char* name;
    bool online;
    std::string source;
  };
  std::string good = dir.Write("good.json", R"({"pass_level_threshold": 85})").string();
  std::string bad = dir.Write("bad.json", R"({"pass_level_threshold": )").string();
  std::string list = dir.Write("list.json", R"([1, 2])").string();
  // Five ways to fail that must end alike: the status is logged, the listener runs once and the
  // default of 100 stays. The offline case uses the good file, so the missing network is its sole
  // reason to fail.
  for (const Case& c : {Case{"no source", true, ""}, Case{"offline", false, good}, Case{"malformed", true, bad},
                        Case{"not an object", true, list}, Case{"missing file", true, (dir.path() / "nope.json").string()}}) {
    SCOPED_TRACE(c.name);
    // Begins a new program run for the case, with no defaults registered and doneCount at 0. It
    // also clears the source and makes the network reachable, so both have to be set after it.
    SetUp();
    UseSource(c.source);
    engine::Network::SetReachable(c.online);
    RemoteConfigManager::SetDefaultParam();
    engine::LogCapture log;
    StartFirebaseAndFetch();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "FetchComplete was unsuccessful\nLastFetchStatus: Failure"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "firebase: remote config fetch failed: "));
    EXPECT_FALSE(log.Contains("Remote data loaded"));
    EXPECT_EQ(doneCount, 1);
    EXPECT_EQ(RemoteConfigManager::GetDouble("pass_level_threshold"), 100.0);
  }
}

TEST_F(RemoteConfigManagerTest, FetchesOverHttpAndTreatsAnUnreadableAnswerAsAFailure) {
  testsupport::LocalHttpServer local;
  // The three routes give a good answer, JSON without its closing brace, and a 500 with no body.
  local.server().Get("/rc.json", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"pass_level_threshold": 90})", "application/json");
  });
  local.server().Get("/broken.json", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"pass_level_threshold": 90)", "application/json");
  });
  local.server().Get("/error.json", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
  local.Start();

  UseSource(local.url() + "/rc.json");
  RemoteConfigManager::SetDefaultParam();
  StartFirebaseAndFetch();
  EXPECT_EQ(RemoteConfigManager::GetDouble("pass_level_threshold"), 90.0);

  // SetUp renews the services but not the server, which belongs to the test and keeps its URL. The
  // threshold must be back at 100; a 90 would mean that the earlier fetch or part of the broken
  // text had been kept.
  for (const char* path : {"/broken.json", "/error.json"}) {
    SCOPED_TRACE(path);
    SetUp();
    UseSource(local.url() + path);
    RemoteConfigManager::SetDefaultParam();
    engine::LogCapture log;
    StartFirebaseAndFetch();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LastFetchStatus: Failure"));
    EXPECT_EQ(RemoteConfigManager::GetDouble("pass_level_threshold"), 100.0);
    EXPECT_EQ(doneCount, 1);
  }
}

TEST(ConfigValue, ConvertsTextAsTheServiceDoes) {
  using sdk::vendors::ConfigValue;
  using sdk::vendors::ValueSource;
  // Builds a value as if it had been fetched, as text. The calls to FromDefault further down start
  // from typed values instead.
  auto v = [](const char* text) { return ConfigValue(text, ValueSource::RemoteValue); };
  EXPECT_TRUE(v("true").BooleanValue());
  EXPECT_TRUE(v("1").BooleanValue());
  // Case does not matter for the accepted words, and a word that is not known, such as "maybe",
  // reads as false and not as an error.
  EXPECT_TRUE(v("Yes").BooleanValue());
  EXPECT_FALSE(v("false").BooleanValue());
  EXPECT_FALSE(v("maybe").BooleanValue());
  EXPECT_EQ(v("42").LongValue(), 42);
  // The fraction is cut off towards zero: -7.9 gives -7, where rounding would give -8.
  EXPECT_EQ(v("-7.9").LongValue(), -7);
  EXPECT_EQ(v("abc").LongValue(), 0);
  EXPECT_EQ(v("85.5").DoubleValue(), 85.5);
  // The whole text has to be a number. The leading 85 is not used when other characters follow,
  // and the result is 0.
  EXPECT_EQ(v("85x").DoubleValue(), 0.0);
  EXPECT_EQ(ConfigValue::FromDefault(4.0f).DoubleValue(), 4.0);
  // The float keeps its own value when widened, so the result equals 0.1f as a double and not the
  // double 0.1.
  EXPECT_EQ(ConfigValue::FromDefault(0.1f).DoubleValue(), static_cast<double>(0.1f));
  EXPECT_TRUE(ConfigValue::FromDefault(true).BooleanValue());
  EXPECT_EQ(ConfigValue::FromDefault(500).LongValue(), 500);
}

}  // namespace
