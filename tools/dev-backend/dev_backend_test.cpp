// The development backend answers the game's own client exactly as the game expects.

#include "dev_backend.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/log.h"
#include "engine/platform/device_info.h"
#include "engine/platform/network.h"
#include "sdk/services/backend/player_registration.h"
#include "sdk/services/backend/rest_api_constant.h"
#include "sdk/services/backend/rest_client.h"
#include "sdk/services/utilities/service_set.h"
#include "sdk/vendors/vendor_settings.h"
#include "support/local_http_server.h"

using sdk::RestClient;

namespace {

struct Answer {
  // Not an HTTP status, so an answer that never came cannot pass a check for 200, 400 or 404.
  int64_t status = -1;
  std::string data;
};

class DevBackendTest : public testing::Test {
 protected:
  // The routes are mounted before the server starts, so no request can arrive ahead of them. If
  // the database does not open, the ASSERT ends SetUp and the test body is not run, but TearDown
  // still is.
  void SetUp() override {
    engine::Log::SetConsoleEnabled(false);
    services.emplace();
    engine::Network::SetReachable(true);
    std::string error;
    // SQLite's ":memory:" gives each test an empty database, which is why the tests can expect ids
    // counted from 1.
    ASSERT_TRUE(backend.Open(":memory:", DEV_BACKEND_DATA_DIR, error)) << error;
    backend.Mount(local.server());
    local.Start();
    sdk::vendors::VendorSettings settings;
    settings.backendUrl = local.url();
    sdk::vendors::VendorSettings::Set(settings);
  }
  // The settings, the network override and the console switch outlive the fixture, so they are put
  // back here; otherwise the next test would keep this server's address.
  void TearDown() override {
    sdk::vendors::VendorSettings::Set({});
    engine::Network::ClearOverride();
    engine::Log::SetConsoleEnabled(true);
    services.reset();
  }

  // Turns a callback request into a plain return value: `send` gets the callback, then PumpUntil
  // runs until it has filled `answer`. A timeout is recorded as a non-fatal failure and the
  // default Answer is returned, so the caller's own status check fails as well.
  template <class Send>
  Answer Wait(Send send) {
    std::optional<Answer> answer;
    send([&](int64_t status, const std::string&, const std::string& data) { answer = Answer{status, data}; });
    EXPECT_TRUE(testsupport::PumpUntil([&] { return answer.has_value(); }));
    return answer.value_or(Answer{});
  }

  // The body goes out exactly as given, so a test can send broken JSON through the game's real
  // client.
  Answer RegisterWith(const std::string& body) {
    return Wait([&](auto cb) { RestClient::SendPostRequest(sdk::PlayerRegistration::kPath, body, cb); });
  }

  std::optional<sdk::ServiceSet> services;  // a fresh one per test
  // Declared before `local`, so it is destroyed after the server that its routes are mounted on.
  devbackend::DevBackend backend;
  testsupport::LocalHttpServer local;
};

TEST_F(DevBackendTest, RegistersANewInstallAndRecognisesTheDeviceAgain) {
  Answer first = RegisterWith(sdk::PlayerRegistration::BuildBody("ad-1", "", ""));
  ASSERT_EQ(first.status, 200);
  auto reply = sdk::PlayerRegistration::ParseReply(first.data);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->playerId, 1);
  EXPECT_EQ(reply->deviceId, engine::DeviceInfo::DeviceUniqueIdentifier());
  EXPECT_EQ(reply->name, "Player1");

  // A machine without a device identifier reports "n/a" and cannot be recognised, so this part is
  // left out there. Elsewhere a new ad id and name must still lead to player 1.
  if (engine::DeviceInfo::DeviceUniqueIdentifier() != "n/a") {
    auto again = sdk::PlayerRegistration::ParseReply(RegisterWith(sdk::PlayerRegistration::BuildBody("ad-2", "Ann", "")).data);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->playerId, 1);
    EXPECT_EQ(backend.players().Count(), 1);
  }

  // A repeated registration adds no player, so this device gets id 2 whether or not the block
  // above ran.
  auto other = nlohmann::json::parse(sdk::PlayerRegistration::BuildBody("", "Ann", "1700000000000-1"));
  other["dIdentifier"] = "another-device";
  auto second = sdk::PlayerRegistration::ParseReply(RegisterWith(other.dump(2)).data);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->playerId, 2);
  EXPECT_EQ(second->name, "Ann");
}

TEST_F(DevBackendTest, RefusesRegistrationsThatAreNotTheExpectedRequest) {
  auto body = nlohmann::json::parse(sdk::PlayerRegistration::BuildBody("", "", ""));
  for (const char* field : {"dModel", "dCpuCount", "afid"}) {
    SCOPED_TRACE(field);
    // A fresh copy each round, so exactly one field is missing at a time.
    auto broken = body;
    broken.erase(field);
    EXPECT_EQ(RegisterWith(broken.dump()).status, 400);
  }
  auto wrongType = body;
  wrongType["dMemory"] = "lots";
  EXPECT_EQ(RegisterWith(wrongType.dump()).status, 400);
  EXPECT_EQ(RegisterWith("not json").status, 400);

  // The same complete body sent without RestClient is refused: what the client adds to the request
  // is required too.
  httplib::Client client(local.url());
  auto withoutPackage = client.Post("/v3/games/players", body.dump(), "application/json");
  ASSERT_TRUE(withoutPackage);
  EXPECT_EQ(withoutPackage->status, 400);
  // None of the six refused requests may leave a player behind.
  EXPECT_EQ(backend.players().Count(), 0);
}

TEST_F(DevBackendTest, ServesTheEventListTheAdsConfigurationAndTheAudienceRules) {
  RestClient::QueryParams player = {{"playerId", "-1"}, {"loginToken", "-1"}, {"appVersion", "1.0.0"}};
  Answer events = Wait([&](auto cb) { RestClient::SendGetRequest(sdk::RestAPIConstant::API_EVENT_FIREBASE_LIST, player, cb); });
  ASSERT_EQ(events.status, 200);
  auto list = nlohmann::json::parse(events.data)["events"];
  EXPECT_TRUE(list.is_array());
  EXPECT_NE(std::find(list.begin(), list.end(), "stage_end"), list.end());

  Answer ads = Wait([&](auto cb) { RestClient::SendGetRequest(sdk::RestAPIConstant::API_ADS_CONFIG, player, cb); });
  ASSERT_EQ(ads.status, 200);
  auto config = nlohmann::json::parse(ads.data);
  EXPECT_EQ(config["type"], 0);
  // On a non-const json, operator[] turns a missing key into null, so an absent level fails the
  // type check instead of throwing.
  EXPECT_TRUE(config["data"]["AdsSet"]["0"]["adsIntersConfig"].is_object());
  EXPECT_TRUE(config["data"]["AdsSet"]["0"]["firstDelayType"].is_number_integer());

  Answer audience = Wait([&](auto cb) {
    RestClient::SendGetRequest(sdk::RestAPIConstant::API_AUDIENCE, {{"playerId", "1"}}, cb);
  });
  ASSERT_EQ(audience.status, 200);
  auto rules = nlohmann::json::parse(audience.data)["interstitials"];
  ASSERT_TRUE(rules.is_array());
  ASSERT_FALSE(rules.empty());
  EXPECT_TRUE(rules[0]["positionId"].is_number_integer());
  EXPECT_TRUE(rules[0]["mediations"].contains("maxapplovin"));

  // An unknown path must still reach the callback, with its status, rather than time out.
  Answer missing = Wait([&](auto cb) { RestClient::SendGetRequest("/v4/nothing/here", {}, cb); });
  EXPECT_EQ(missing.status, 404);
}

}  // namespace
