/*
 * Follows a player's identity through start-up: it comes from the backend's reply, from an id
 * stored earlier or from a locally made GUID, and is then handed to analytics, crash reporting and
 * the ad services. A test starts the services against a local server and pumps the main thread
 * until the shared GameServices state reports the end. Being ready and being initialized are
 * separate: start-up may go on once the wait for the backend has run out, while the registration
 * is still open. Stored preferences survive Restart, which lets a test play two runs of one
 * install.
 */
#include "sdk/services/backend/game_services.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <regex>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/device_info.h"
#include "engine/platform/main_thread_dispatcher.h"
#include "sdk/services/backend/server_analytics.h"
#include "sdk/services/stored_state/quorbel_player_prefs.h"
#include "sdk/vendors/appsflyer/local_apps_flyer.h"
#include "sdk/vendors/firebase/firebase_crashlytics.h"
#include "support/local_http_server.h"
#include "support/services_fixture.h"

using sdk::GameServices;
using sdk::QuorbelPlayerPrefs;

namespace {

// The lowercase form of a version 4 GUID: the third group starts with the version digit 4 and the
// fourth with 8, 9, a or b.
const std::regex kGuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");

class GameServicesTest : public testsupport::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // Runs on the server's thread. The body is therefore written under the mutex and the counter
    // is atomic, while status and reply are changed by the tests between requests.
    server.server().Post("/v3/games/players", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(mutex);
        body = req.body;
      }
      ++requests;
      res.status = status;
      res.set_content(reply, "application/json");
    });
    server.Start();
    UseBackend(server.url());
    sdk::GameAnalytics::SetIsFirebaseInitialized(true);
  }

  void UseBackend(const std::string& url, bool offline = false) {
    sdk::vendors::VendorSettings settings;
    settings.backendUrl = url;
    settings.offline = offline;
    UseSettings(settings);
  }

  // A later start of the same install: the process state goes, the store stays.
  void Restart() {
    RestartServices();
    // This flag belongs to the process state and has to be set again after a restart. The entries
    // are cleared so that values sent in the earlier run cannot satisfy later checks.
    sdk::GameAnalytics::SetIsFirebaseInitialized(true);
    analytics_->entries.clear();
  }

  // Registration switched off by the fetched remote configuration.
  void SwitchRegistrationOff() {
    std::string file = dir_.Write("remote.json", R"({"rc_report_player": false})").string();
    sdk::vendors::VendorSettings settings;
    // New settings replace the old ones as a whole, so the backend URL has to be given again next
    // to the configuration file.
    settings.backendUrl = server.url();
    settings.remoteConfig = file;
    UseSettings(settings);
    sdk::RemoteConfigManager::SetDefaultParam();
    sdk::RemoteConfigManager::InitializeRemoteConfig();
    ASSERT_TRUE(testsupport::PumpUntil([] { return sdk::RemoteConfigManager::Current().firebaseFectchComplete; }));
    // Until this flag is set, a lookup answers with the default its caller passes and not with the
    // fetched false.
    sdk::RemoteConfigManager::Current().isFirebaseInitialized = true;
  }

  static void Start() { GameServices::Instance()->Initialize(); }

  std::string Body() {
    std::lock_guard lock(mutex);
    return body;
  }

  testsupport::LocalHttpServer server;
  std::mutex mutex;
  std::string body;
  std::atomic<int> requests{0};
  int status = 200;
  std::string reply = R"({"playerId":42,"deviceId":"dev-42","name":"Player42"})";
};

TEST_F(GameServicesTest, AnAnsweredRegistrationStoresTheBackendsIdentityAndSetsItEverywhere) {
  Start();
  EXPECT_TRUE(GameServices::Instance()->IsInitializing());
  ASSERT_TRUE(testsupport::PumpUntil([] { return GameServices::isReady(); }));
  EXPECT_TRUE(GameServices::Current().initialized);
  // This flag marks a wait that ran out. It stays false here because the answer came in time.
  EXPECT_FALSE(GameServices::Current().hasReportToServer);

  EXPECT_EQ(QuorbelPlayerPrefs::PlayerId(), 42);
  EXPECT_EQ(QuorbelPlayerPrefs::DeviceId(), "dev-42");
  EXPECT_EQ(QuorbelPlayerPrefs::PlayerName(), "Player42");
  EXPECT_TRUE(sdk::ServerAnalytics::Instance().isGameServicesInitialized);
  EXPECT_EQ(analytics_->UserId(), "42");
  EXPECT_EQ(analytics_->Property("user_id"), "42");
  EXPECT_EQ(analytics_->Property("device_id"), "dev-42");
  EXPECT_EQ(analytics_->Property("af_id"), "default");  // AppsFlyer has not started
  auto& crashlytics = dynamic_cast<sdk::vendors::LocalFirebaseCrashlytics&>(sdk::vendors::FirebaseCrashlytics::Instance());
  EXPECT_EQ(crashlytics.UserId(), "42");
  auto& appsFlyer = dynamic_cast<sdk::vendors::LocalAppsFlyer&>(sdk::vendors::AppsFlyer::Instance());
  EXPECT_EQ(appsFlyer.CustomerUserId(), "42");
  EXPECT_EQ(sdk::vendors::MaxSdk::Get().UserId(), "42");

  // The ordered parser keeps the fields as they were sent; the plain one would sort them by name
  // and hide a changed order.
  auto sent = nlohmann::ordered_json::parse(Body());
  std::vector<std::string> fields;
  for (auto& [name, value] : sent.items()) fields.push_back(name);
  EXPECT_EQ(fields, (std::vector<std::string>{"advertisingId", "name", "dModel", "dName", "dIdentifier", "dOs",
                                              "dCpuCount", "dMemory", "dLanguage", "afid"}));
  EXPECT_TRUE(sent["name"].is_null());
  EXPECT_EQ(sent["afid"], "default");
  // An empty advertising id is sent as null. Whether the machine running the test has one is left
  // open, so the two sides are compared with each other.
  EXPECT_EQ(sent["advertisingId"].is_null(), QuorbelPlayerPrefs::AdvertisingId().empty());
}

// A stored id makes the service ready within the call itself, with no pumping. Stepping 4 seconds
// goes past the report wait, so a late request would show up in the count.
TEST_F(GameServicesTest, AStartWithAStoredIdSendsNothingAndIsReadyAtOnce) {
  QuorbelPlayerPrefs::SetPlayerId(42);
  engine::LogCapture log;
  Start();
  EXPECT_TRUE(GameServices::isReady());
  EXPECT_TRUE(log.Contains("game service ready"));
  driver().StepSeconds(4);
  EXPECT_EQ(requests, 0);
  EXPECT_EQ(QuorbelPlayerPrefs::PlayerId(), 42);
}

// The player id stays at -1 although a local id is in use. That -1 is what makes the next start
// register, and the local id remains stored beside the backend's 42.
TEST_F(GameServicesTest, AFirstStartOfflineGetsALocalIdentityAndRegistersAtTheNextStart) {
  UseBackend(server.url(), /*offline=*/true);
  Start();
  driver().StepSeconds(GameServices::kReportWaitSeconds);
  EXPECT_TRUE(GameServices::isReady());
  EXPECT_TRUE(GameServices::Current().initialized);
  EXPECT_EQ(QuorbelPlayerPrefs::PlayerId(), -1);
  std::string localId = QuorbelPlayerPrefs::PlayerIDLocal();
  EXPECT_TRUE(std::regex_match(localId, kGuid)) << localId;
  EXPECT_EQ(QuorbelPlayerPrefs::DeviceId(), engine::DeviceInfo::DeviceUniqueIdentifier());
  EXPECT_EQ(analytics_->UserId(), localId);
  EXPECT_EQ(requests, 0);

  Restart();
  UseBackend(server.url());
  Start();
  ASSERT_TRUE(testsupport::PumpUntil([] { return GameServices::Current().initialized; }));
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(QuorbelPlayerPrefs::PlayerId(), 42);
  EXPECT_EQ(QuorbelPlayerPrefs::PlayerIDLocal(), localId);  // the local id is kept
}

TEST_F(GameServicesTest, AnErrorOrAnUnreadableAnswerGivesALocalIdentityAndKeepsTheInstallUnregistered) {
  struct Case {
    int status;
    const char* reply;
  };
  // Covers an error status, JSON that is cut off, and a player id sent as text instead of a
  // number. Each round leaves the id at -1, so the restart before the next round tries again: 3
  // rounds give 3 requests.
  for (const Case& c : {Case{500, R"({"error":"database down"})"}, Case{200, "{\"playerId\": 42,"},
                        Case{200, R"({"playerId":"42","deviceId":"d","name":"n"})"}}) {
    Restart();
    status = c.status;
    reply = c.reply;
    Start();
    ASSERT_TRUE(testsupport::PumpUntil([] { return GameServices::Current().initialized; })) << c.reply;
    EXPECT_EQ(QuorbelPlayerPrefs::PlayerId(), -1) << c.reply;
    EXPECT_TRUE(std::regex_match(QuorbelPlayerPrefs::PlayerIDLocal(), kGuid)) << c.reply;
    EXPECT_EQ(analytics_->UserId(), QuorbelPlayerPrefs::PlayerIDLocal()) << c.reply;
    EXPECT_FALSE(GameServices::Instance()->IsInitializing());
  }
  EXPECT_EQ(requests, 3);
}

// With registration off the player id becomes 0, not the -1 of a failed attempt. The GUID serves
// as the analytics user id and, after "User#", as the name.
TEST_F(GameServicesTest, RegistrationSwitchedOffGivesPlayerZeroAndAUserName) {
  SwitchRegistrationOff();
  engine::LogCapture log;
  Start();
  ASSERT_TRUE(testsupport::PumpUntil([] { return GameServices::Current().initialized; }));
  std::string localId = QuorbelPlayerPrefs::PlayerIDLocal();
  EXPECT_TRUE(std::regex_match(localId, kGuid)) << localId;
  EXPECT_EQ(QuorbelPlayerPrefs::PlayerId(), 0);
  EXPECT_EQ(QuorbelPlayerPrefs::PlayerName(), "User#" + localId);
  EXPECT_TRUE(log.Contains("Game service NO report server " + localId));
  EXPECT_EQ(analytics_->UserId(), localId);
  driver().StepSeconds(4);
  EXPECT_EQ(requests, 0);
}

TEST_F(GameServicesTest, ABackendThatNeverAnswersStopsHoldingUpStartUpAfterThreeSeconds) {
  testsupport::SilentServer silent;
  UseBackend(silent.url());
  engine::LogCapture log;
  Start();
  // Checks both sides of the limit: at 3 - 0.1 = 2.9 seconds start-up still waits, at 3.1 it goes
  // on. The registration has not ended by then, so initialized must remain false.
  driver().StepSeconds(GameServices::kReportWaitSeconds - 0.1);
  EXPECT_FALSE(GameServices::isReady());
  driver().StepSeconds(0.2);
  EXPECT_TRUE(GameServices::isReady());
  EXPECT_TRUE(GameServices::Current().hasReportToServer);
  EXPECT_FALSE(GameServices::Current().initialized);
  EXPECT_TRUE(log.Contains("game service has reported"));
}

// Neither a second Initialize nor a direct report may start another request while the first is
// under way, since each one could create a player on the backend.
TEST_F(GameServicesTest, ASecondInitializeWhileRegisteringSendsNoSecondRequest) {
  Start();
  Start();
  GameServices::Instance()->ReportNewPlayer();
  ASSERT_TRUE(testsupport::PumpUntil([] { return GameServices::Current().initialized; }));
  EXPECT_EQ(requests, 1);
}

}  // namespace
