#include "sdk/vendors/appsflyer/local_apps_flyer.h"

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>
#include <regex>

#include "engine/core/log.h"
#include "engine/platform/network.h"
#include "sdk/vendors/vendor_settings.h"
#include "support/frame_driver.h"
#include "support/temp_dir.h"

using sdk::vendors::AppsFlyer;
using sdk::vendors::AppsFlyerAdRevenue;

namespace {

// Keeps the raw callback texts so that tests can check both their content and how often they came.
// The app-open callbacks are ignored because no test here depends on them.
struct Listener : sdk::vendors::IAppsFlyerConversionData {
  void onConversionDataSuccess(const std::string& data) override { success.push_back(data); }
  void onConversionDataFail(const std::string& error) override { failures.push_back(error); }
  void onAppOpenAttribution(const std::string&) override {}
  void onAppOpenAttributionFailure(const std::string&) override {}
  std::vector<std::string> success, failures;
};

class LocalAppsFlyerTest : public testing::Test {
 protected:
  // The network is forced to reachable so that results don't depend on the machine running the
  // tests; the offline test overrides this before it calls Start.
  void SetUp() override {
    engine::Log::SetConsoleEnabled(false);
    engine::Network::SetReachable(true);
    settings.dataDir = dir.path();
    sdk::vendors::VendorSettings::Set(settings);
  }
  void TearDown() override {
    sdk::vendors::VendorSettings::Set({});
    engine::Network::ClearOverride();
    engine::Log::SetConsoleEnabled(true);
  }

  // Starts the SDK as start-up does and counts the request responses.
  void Start(Listener& listener, const char* devKey = "u8jzPde0IgxLd6GncfBAep") {
    // The handler goes in before StartSdk so that the first response can't be missed. It writes to
    // the fixture's responses, which add up over several Start calls unless they are cleared.
    AppsFlyer& af = AppsFlyer::Instance();
    af.AddOnRequestResponse([this](const sdk::vendors::AppsFlyerRequestEventArgs& e) {
      responses.push_back(e.statusCode);
    });
    af.SetIsDebug(false);
    af.InitSdk(devKey, "", &listener);
    af.StartSdk();
  }

  testsupport::TempDir dir;
  // This is the test's own copy: a change to it takes effect only after it is passed to
  // VendorSettings::Set again.
  sdk::vendors::VendorSettings settings;
  std::vector<int> responses;
};

TEST_F(LocalAppsFlyerTest, AnswersTheFirstRequestThenReportsAnOrganicInstallOncePerLaunch) {
  std::string firstId;
  {
    // The block ends the first run by destroying its listener and frame driver, so the second run
    // gets new ones while the files in dir stay.
    testsupport::FrameDriver frames;
    Listener listener;
    Start(listener);
    firstId = AppsFlyer::Instance().GetAppsFlyerId();
    // The id is 13 digits, a dash and 19 digits, the same form as the uid in the stored records
    // further down.
    EXPECT_TRUE(std::regex_match(firstId, std::regex("[0-9]{13}-[0-9]{19}"))) << firstId;
    frames.StepSeconds(0.2);
    // After 0.2 seconds nothing may have arrived yet: the answer comes later in frame time and not
    // from within StartSdk.
    EXPECT_TRUE(responses.empty());
    ASSERT_TRUE(frames.StepUntil([&] { return !listener.success.empty(); }, 3.0));
    EXPECT_EQ(responses, std::vector<int>{200});
    auto data = nlohmann::json::parse(listener.success[0]);
    EXPECT_EQ(data["af_status"], "Organic");
    EXPECT_EQ(data["is_first_launch"], true);
    // Two more seconds give a repeated delivery time to show up before the count is checked.
    frames.StepSeconds(2);
    EXPECT_EQ(listener.success.size(), 1u);
  }
  // The next run of the same install keeps its id and is no longer a first launch.
  testsupport::FrameDriver frames;
  Listener listener;
  responses.clear();
  Start(listener);
  EXPECT_EQ(AppsFlyer::Instance().GetAppsFlyerId(), firstId);
  ASSERT_TRUE(frames.StepUntil([&] { return !listener.success.empty(); }, 3.0));
  EXPECT_EQ(nlohmann::json::parse(listener.success[0])["is_first_launch"], false);
}

TEST_F(LocalAppsFlyerTest, ReportsTheAttributionFileAndFallsBackToOrganicWhenItIsUnreadable) {
  // The file mixes a string, a null and a number to show how each of them comes out of the
  // conversion to name and value pairs.
  settings.attribution =
      dir.Write("af.json", R"({"af_status":"Non-organic","media_source":"unity_int","campaign":null,"cost_cents_USD":12})")
          .string();
  sdk::vendors::VendorSettings::Set(settings);
  testsupport::FrameDriver frames;
  Listener listener;
  Start(listener);
  ASSERT_TRUE(frames.StepUntil([&] { return !listener.success.empty(); }, 3.0));
  // Entries keep the order of the JSON text, so campaign is at index 2. Its null becomes an absent
  // value, and the number 12 becomes the text "12".
  auto entries = AppsFlyer::CallbackStringToDictionary(listener.success[0]);
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].name, "af_status");
  EXPECT_EQ(entries[0].value, "Non-organic");
  EXPECT_EQ(entries[2].name, "campaign");
  EXPECT_FALSE(entries[2].value);
  EXPECT_EQ(entries[3].value, "12");

  // This object is built while the readable file is still configured. That ConversionDataText
  // nevertheless answers with the broken one shows that the attribution path is looked up at the
  // time of the call.
  auto local = std::make_unique<sdk::vendors::LocalAppsFlyer>();
  settings.attribution = dir.Write("broken.json", "{").string();
  sdk::vendors::VendorSettings::Set(settings);
  engine::LogCapture log;
  EXPECT_EQ(nlohmann::json::parse(local->ConversionDataText())["af_status"], "Organic");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is not a JSON object (--attribution)"));
}

TEST_F(LocalAppsFlyerTest, ADamagedInstallRecordKeepsAReadableUidAndOtherwiseStartsANewInstall) {
  struct Case {
    const char* record;
    bool keepsUid;
    bool firstLaunch;  // as the next launch reports it
    const char* logged;
  };
  // A record without a usable uid starts over as a new install. With a good uid the launch count
  // decides: 3 means a later launch, while 1e40, "many" and -3 can't be used as counts and make
  // the launch a first one. 2147483647 is the largest 32-bit int, so counting one more launch must
  // not wrap it to a negative number.
  const Case cases[] = {
      {R"({"uid":5,"install_time":"2024-05-01 10:22:01.123","launches":1})", false, true, "holds no uid"},
      {R"({"uid":"","launches":4})", false, true, "holds no uid"},
      {R"([1,2])", false, true, "is not a JSON object"},
      {R"({"uid":"1714558921123-4938271650938271650","install_time":7,"launches":3})", true, false,
       "damaged install time"},
      {R"({"uid":"1714558921123-4938271650938271650","install_time":"t","launches":1e40})", true, true,
       "launch count"},
      {R"({"uid":"1714558921123-4938271650938271650","install_time":"t","launches":"many"})", true, true,
       "launch count"},
      {R"({"uid":"1714558921123-4938271650938271650","install_time":"t","launches":-3})", true, true,
       "launch count"},
      {R"({"uid":"1714558921123-4938271650938271650","install_time":"t","launches":2147483647})", true, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    // The record has to be on disk before LocalAppsFlyer is created and started, and each case
    // overwrites the one before.
    dir.Write("appsflyer.json", c.record);
    testsupport::FrameDriver frames;
    // A new capture for each case keeps a message from an earlier record from satisfying this
    // one's check.
    engine::LogCapture log;
    auto local = std::make_unique<sdk::vendors::LocalAppsFlyer>();
    local->InitSdk("u8jzPde0IgxLd6GncfBAep", "", nullptr);
    local->StartSdk();
    std::string uid = local->GetAppsFlyerId();
    if (c.keepsUid) EXPECT_EQ(uid, "1714558921123-4938271650938271650");
    else EXPECT_TRUE(std::regex_match(uid, std::regex("[0-9]{13}-[0-9]{19}"))) << uid;
    EXPECT_EQ(nlohmann::json::parse(local->ConversionDataText())["is_first_launch"], c.firstLaunch);
    // An empty text means that no message is checked, as for the largest launch count. Either
    // level is accepted because the table doesn't say which one a given damage is logged at.
    if (*c.logged) EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.logged) ||
                               log.Contains(engine::LogLevel::Error, c.logged));
    // What the launch wrote back reads as a whole record.
    auto saved = nlohmann::json::parse(std::ifstream(dir.path() / "appsflyer.json"));
    // The uid handed out must also be the one saved, or the next launch would appear as a
    // different install.
    EXPECT_EQ(saved["uid"], uid);
    EXPECT_TRUE(saved["install_time"].is_string() && !saved["install_time"].get<std::string>().empty());
    // Reading the count as an int of at least 1 also covers the largest stored count, which would
    // fail here had it wrapped around.
    EXPECT_TRUE(saved["launches"].is_number_integer() && saved["launches"].get<int>() >= 1);
  }
}

TEST_F(LocalAppsFlyerTest, OfflineNoResponseComesAndTheConversionDataFails) {
  engine::Network::SetReachable(false);
  testsupport::FrameDriver frames;
  Listener listener;
  Start(listener);
  ASSERT_TRUE(frames.StepUntil([&] { return !listener.failures.empty(); }, 3.0));
  // The failure has already arrived; the extra time would expose a response or a success that
  // follows it.
  frames.StepSeconds(2);
  EXPECT_TRUE(responses.empty());
  EXPECT_TRUE(listener.success.empty());
}

TEST_F(LocalAppsFlyerTest, WithoutADevKeyTheSdkDoesNotStart) {
  testsupport::FrameDriver frames;
  Listener listener;
  engine::LogCapture log;
  Start(listener, "");
  // Three seconds is as long as the other tests allow for a callback, so the empty lists mean that
  // none was coming and not that the check was early.
  frames.StepSeconds(3);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "appsflyer: no dev key configured"));
  EXPECT_TRUE(responses.empty());
  EXPECT_TRUE(listener.success.empty());
}

TEST_F(LocalAppsFlyerTest, WritesEventsTheCustomerIdAndAdRevenueOnceTheConnectorRuns) {
  testsupport::FrameDriver frames;
  // Neither InitSdk nor StartSdk has been called in this test, yet the event and the customer id
  // are both written to the log.
  AppsFlyer::Instance().SendEvent("af_level_achieved", {{"stage", "3"}, {"mode", "normal"}, {"result", "win"}});
  AppsFlyer::Instance().SetCustomerUserId("42");
  engine::LogCapture log;
  AppsFlyerAdRevenue& connector = AppsFlyerAdRevenue::Instance();
  // Sent before the connector's Start, this revenue is dropped with a warning and isn't held back
  // for later.
  connector.LogAdRevenue("maxapplovin", AppsFlyerAdRevenue::MediationNetwork::ApplovinMax, 0.002, "USD", {});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ad revenue connector is not started"));
  connector.Start();
  connector.LogAdRevenue("admob", AppsFlyerAdRevenue::MediationNetwork::GoogleAdMob, 0.0015, "USD",
                         {{"ad_format", "interstitial"}});

  auto lines = dir.Lines("appsflyer.jsonl");
  // The three lines are the event, the customer id and the AdMob revenue. A fourth would mean that
  // the early revenue had been written after all.
  ASSERT_EQ(lines.size(), 3u);
  auto event = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(event["event"], "af_level_achieved");
  EXPECT_EQ(event["values"]["result"], "win");
  EXPECT_EQ(nlohmann::json::parse(lines[1])["customer_user_id"], "42");
  auto revenue = nlohmann::json::parse(lines[2]);
  EXPECT_EQ(revenue["ad_revenue"], 0.0015);
  // The mediation network is stored as the number of its enum value, so renumbering the enum would
  // change what is written.
  EXPECT_EQ(revenue["mediation_network"], 1);
  EXPECT_EQ(revenue["params"]["ad_format"], "interstitial");
}

}  // namespace
