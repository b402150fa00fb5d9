/*
 * Checks what the REST client puts on the wire and what its completion receives after an answer,
 * an error status, a time-out or an immediate failure. Requests go to a local server whose handler
 * records them, while Wait pumps the main thread until the completion has run. Backend URL,
 * time-out and network state are process-wide, so the fixture sets them up and puts them back. Two
 * further tests work without a server and cover the body of the player registration and the
 * parsing of its reply.
 */
#include "sdk/services/backend/rest_client.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/platform/application.h"
#include "engine/platform/main_thread_dispatcher.h"
#include "engine/platform/network.h"
#include "sdk/services/backend/player_registration.h"
#include "sdk/services/backend/rest_api_constant.h"
#include "sdk/vendors/vendor_settings.h"
#include "sdk/services/utilities/singleton.h"
#include "support/fresh_services.h"
#include "support/local_http_server.h"

using sdk::RestClient;
using testsupport::PumpUntil;

namespace {

// The status starts at -1 so that a completion that did not run can be told from status 0, which
// stands for a request without an answer.
struct Finished {
  int64_t status = -1;
  std::string message;
  std::string data;
};

class RestClientTest : public testing::Test {
 protected:
  // Declared before the server, so it is built first and destroyed last.
  testsupport::FreshServices services_;  // a fresh set for every test

  void SetUp() override {
    engine::Log::SetConsoleEnabled(false);
    // Runs whatever an earlier test left in the queue, so that it cannot run in the middle of this
    // one.
    engine::MainThreadDispatcher::RunPending();
    engine::Network::SetReachable(true);
    // Registered first: handlers are matched in order.
    server.server().Post("/v3/games/players/bad", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html>maintenance</html>", "text/html");
    });
    server.server().Get(R"(/v4/.*)", [this](const httplib::Request& req, httplib::Response& res) { Record(req, res); });
    server.server().Post(R"(/v3/.*)", [this](const httplib::Request& req, httplib::Response& res) { Record(req, res); });
    server.server().Get("/fail", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("{\"error\":\"database down\"}", "application/json");
    });
    server.Start();
    // The URL is taken after Start, once the server is listening.
    UseBackend(server.url());
  }
  // Undoes the process-wide changes that tests make, such as the 0.25 second time-out or the
  // unreachable network; otherwise they would carry over into the next test.
  void TearDown() override {
    engine::HttpClient::SetDefaultTimeoutSeconds(60);
    sdk::vendors::VendorSettings::Set({});
    engine::Network::ClearOverride();
    engine::Log::SetConsoleEnabled(true);
  }

  // Runs on the server's thread and writes plain fields. Tests read them after the completion has
  // been pumped, by which time the handler has filled them in.
  void Record(const httplib::Request& req, httplib::Response& res) {
    target = req.target;
    body = req.body;
    pn = req.get_header_value("pn");
    p = req.get_header_value("p");
    contentType = req.get_header_value("Content-Type");
    res.set_content(R"({"events":["stage_start"]})", "application/json");
  }

  static void UseBackend(const std::string& url) {
    sdk::vendors::VendorSettings settings;
    settings.backendUrl = url;
    sdk::vendors::VendorSettings::Set(settings);
  }

  // Passes a completion to the given send function and pumps until it has run. The completion
  // writes to a local variable by reference, so it has to arrive before this function returns.
  template <class Send>
  Finished Wait(Send send) {
    std::optional<Finished> result;
    send([&](int64_t status, const std::string& message, const std::string& data) {
      EXPECT_FALSE(result) << "completion ran twice";
      result = Finished{status, message, data};
    });
    EXPECT_TRUE(PumpUntil([&] { return result.has_value(); }));
    // One more pass after the first completion, so that a second one waiting in the queue would
    // run now and trip the check above.
    engine::MainThreadDispatcher::RunPending();
    // If the wait ran out, this gives the -1 default instead of throwing on an empty optional, and
    // the test goes on to report its own checks.
    return result.value_or(Finished{});
  }

  testsupport::LocalHttpServer server;
  std::string target, body, pn, p, contentType;
};

TEST_F(RestClientTest, AGetWithoutParametersHasNoQuestionMark) {
  engine::LogCapture log;
  Finished f = Wait([](auto cb) { RestClient::SendGetRequest(sdk::RestAPIConstant::API_EVENT_FIREBASE_LIST, {}, cb); });
  EXPECT_EQ(f.status, 200);
  EXPECT_EQ(f.message, "");
  EXPECT_EQ(f.data, R"({"events":["stage_start"]})");
  EXPECT_EQ(target, "/v4/games/services/eventlist");
  // The handler saw the application identifier in the "pn" header and the text "1" in "p"; the
  // same two values are also logged.
  EXPECT_EQ(pn, engine::Application::Identifier());
  EXPECT_EQ(p, "1");
  EXPECT_TRUE(log.Contains("Request Header " + engine::Application::Identifier()));
  EXPECT_TRUE(log.Contains("Request Header 1"));
}

TEST_F(RestClientTest, AGetSendsItsParametersEncodedAndInOrder) {
  RestClient::QueryParams params = {{"playerId", "-1"}, {"loginToken", "-1"}, {"appVersion", "1.0.0"}, {"name", "Zoë & co"}};
  Wait([&](auto cb) { RestClient::SendGetRequest(sdk::RestAPIConstant::API_ADS_CONFIG, params, cb); });
  // Values are percent-encoded byte by byte in UTF-8: "ë" becomes %C3%AB, the space %20 and not a
  // plus sign, and "&" becomes %26 so that it does not begin a new parameter. The order is that of
  // the list.
  EXPECT_EQ(target, "/v4/games/services/remoteconfig?playerId=-1&loginToken=-1&appVersion=1.0.0&name=Zo%C3%AB%20%26%20co");
}

TEST_F(RestClientTest, APostSendsItsJsonBodyWithTheHeaders) {
  std::string json = sdk::PlayerRegistration::BuildBody("", "", "");
  Finished f = Wait([&](auto cb) { RestClient::SendPostRequest(sdk::PlayerRegistration::kPath, json, cb); });
  EXPECT_EQ(f.status, 200);
  EXPECT_EQ(target, "/v3/games/players");
  // The body must arrive byte for byte as it was built, including its line breaks and indentation.
  EXPECT_EQ(body, json);
  EXPECT_EQ(contentType, "application/json");
  EXPECT_EQ(pn, engine::Application::Identifier());
  EXPECT_EQ(p, "1");
}

// An error status still counts as an answer: the message stays empty and the body is passed on. A
// caller therefore has to look at the status, because an empty message alone does not mean
// success.
TEST_F(RestClientTest, AnErrorStatusArrivesWithItsBodyAndNoMessage) {
  Finished f = Wait([](auto cb) { RestClient::SendGetRequest("/fail", {}, cb); });
  EXPECT_EQ(f.status, 500);
  EXPECT_EQ(f.message, "");
  EXPECT_EQ(f.data, "{\"error\":\"database down\"}");
}

// The client does not judge the content, so this page arrives as a normal 200. Telling it from a
// real reply is left to the registration parser, which returns nothing and logs an error.
TEST_F(RestClientTest, AStatus200ReplyThatIsNotTheExpectedJsonIsAFailureForTheRegistration) {
  engine::LogCapture log;
  Finished f = Wait([](auto cb) { RestClient::SendPostRequest("/v3/games/players/bad", "{}", cb); });
  EXPECT_EQ(f.status, 200);
  EXPECT_EQ(f.data, "<html>maintenance</html>");
  EXPECT_FALSE(sdk::PlayerRegistration::ParseReply(f.data));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "backend: the registration reply is unusable"));
}

TEST_F(RestClientTest, AServerThatNeverAnswersFailsAfterTheTimeOut) {
  testsupport::SilentServer silent;
  UseBackend(silent.url());
  // Short enough to keep the test quick. With no answer the status is 0, the message says why and
  // there is no data.
  engine::HttpClient::SetDefaultTimeoutSeconds(0.25);
  Finished f = Wait([](auto cb) { RestClient::SendGetRequest("/v4/games/services/eventlist", {}, cb); });
  EXPECT_EQ(f.status, 0);
  EXPECT_NE(f.message, "");
  EXPECT_EQ(f.data, "");
}

TEST_F(RestClientTest, FailsFastWithoutABackendOrWithoutNetwork) {
  // One round has a network but no URL, the other has a URL but no network. The recorded target is
  // cleared first, so an empty one afterwards shows that no request reached the server.
  for (bool online : {true, false}) {
    SCOPED_TRACE(online ? "no backend URL" : "offline");
    UseBackend(online ? "" : server.url());
    engine::Network::SetReachable(online);
    target.clear();
    bool ran = false;
    RestClient::SendGetRequest("/v4/games/services/eventlist", {}, [&](int64_t status, const std::string& message,
                                                                       const std::string& data) {
      ran = true;
      EXPECT_EQ(status, 0);
      EXPECT_NE(message, "");
      EXPECT_EQ(data, "");
    });
    EXPECT_FALSE(ran);  // never inside the call
    engine::MainThreadDispatcher::RunPending();
    EXPECT_TRUE(ran);  // the next pass
    EXPECT_EQ(target, "");
  }
}

TEST_F(RestClientTest, NoCompletionRunsOnceTheApplicationIsQuitting) {
  bool ran = false;
  RestClient::SendGetRequest("/v4/games/services/eventlist", {}, [&](int64_t, const std::string&, const std::string&) {
    ran = true;
  });
  // Set after sending and before pumping, so the result comes in while the application is
  // quitting. The wait watches the count of open requests, since the completion it would otherwise
  // wait for must not run. The flag is put back for later tests.
  sdk::SingletonRegistry::SetApplicationQuitting(true);
  PumpUntil([] { return engine::HttpClient::PendingCount() == 0; });
  sdk::SingletonRegistry::SetApplicationQuitting(false);
  EXPECT_FALSE(ran);
}

// Empty arguments turn into null for the advertising id and the name, but into the text "default"
// for the AppsFlyer id.
TEST(PlayerRegistration, WritesTheBodyFieldsInOrderWithNullsAndTheDefaultAppsFlyerId) {
  std::string body = sdk::PlayerRegistration::BuildBody("", "", "");
  auto json = nlohmann::ordered_json::parse(body);
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"advertisingId", "name", "dModel", "dName", "dIdentifier", "dOs",
                                            "dCpuCount", "dMemory", "dLanguage", "afid"}));
  EXPECT_TRUE(json["advertisingId"].is_null());
  EXPECT_TRUE(json["name"].is_null());
  EXPECT_EQ(json["afid"], "default");
  EXPECT_TRUE(json["dCpuCount"].is_number_integer());
  EXPECT_TRUE(json["dMemory"].is_number_integer());
  // Compared as raw text because parsing would hide the layout: two spaces of indentation, with
  // the nulls written out and not left out.
  EXPECT_NE(body.find("{\n  \"advertisingId\": null,\n  \"name\": null,"), std::string::npos);

  auto named = nlohmann::json::parse(sdk::PlayerRegistration::BuildBody("ad-1", "Ann", "1700000000000-42"));
  EXPECT_EQ(named["advertisingId"], "ad-1");
  EXPECT_EQ(named["name"], "Ann");
  EXPECT_EQ(named["afid"], "1700000000000-42");
}

TEST(PlayerRegistration, ReadsAReplyAndRefusesAnythingElse) {
  // The refusals below log errors. This test has no fixture, so it switches the console off and on
  // by itself.
  engine::Log::SetConsoleEnabled(false);
  auto reply = sdk::PlayerRegistration::ParseReply(R"({"playerId":42,"deviceId":"d-1","name":"User42"})");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->playerId, 42);
  EXPECT_EQ(reply->deviceId, "d-1");
  EXPECT_EQ(reply->name, "User42");
  // Besides broken JSON, the list has an array, an id sent as text, a missing device id and a null
  // name. Each field must be present with the right type, or the whole reply is refused.
  for (const char* bad : {"", "[]", "{\"playerId\":\"42\",\"deviceId\":\"d\",\"name\":\"n\"}",
                          "{\"playerId\":42,\"name\":\"n\"}", "{\"playerId\":42,\"deviceId\":\"d\",\"name\":null}",
                          "{\"playerId\":42,",
                          // past int64: read signed it would wrap to -1 and pass for a player id
                          "{\"playerId\":18446744073709551615,\"deviceId\":\"d\",\"name\":\"n\"}"}) {
    EXPECT_FALSE(sdk::PlayerRegistration::ParseReply(bad)) << bad;
  }
  engine::Log::SetConsoleEnabled(true);
}

}  // namespace
