/*
 * Sends requests through HttpClient to servers on the local machine and checks the response or
 * error that comes back. Send returns at once, a worker does the transfer, and the completion runs
 * on the main thread through MainThreadDispatcher, so a test has to pump the dispatcher to see a
 * result. Reachability and the default timeout are global, so the fixture sets or restores them
 * around each test. The last tests cover percent-encoding and URL parsing.
 */
#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

#include "engine/net/url.h"
#include "engine/platform/main_thread_dispatcher.h"
#include "engine/platform/network.h"
#include "support/local_http_server.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using testsupport::PumpUntil;

namespace {

class HttpClientTest : public testing::Test {
 protected:
  void SetUp() override {
    // Overrides the reachability state, so the tests do not depend on the machine's own
    // connection.
    engine::Network::SetReachable(true);
    // Runs completions that an earlier test left queued, so they cannot run in the middle of this
    // one.
    engine::MainThreadDispatcher::RunPending();
  }
  void TearDown() override {
    HttpClient::SetDefaultTimeoutSeconds(60);
    engine::Network::ClearOverride();
  }

  // Sends and pumps the dispatcher until the completion ran.
  HttpResponse SendAndWait(HttpRequest request) {
    std::optional<HttpResponse> result;
    HttpClient::Send(std::move(request), [&](const HttpResponse& r) { result = r; });
    EXPECT_TRUE(PumpUntil([&] { return result.has_value(); }));
    // If the wait gave up, the failure is already recorded and an empty response keeps the caller
    // from reading an unset optional.
    return result.value_or(HttpResponse{});
  }
};

TEST_F(HttpClientTest, DeliversStatusBodyAndSendsMethodHeadersAndBody) {
  testsupport::LocalHttpServer local;
  std::string seenMethod, seenBody, seenHeader, seenType;
  // Runs on the server's side before the reply goes out, so the strings are filled by the time
  // SendAndWait returns.
  auto record = [&](const httplib::Request& req, httplib::Response& res) {
    seenMethod = req.method;
    seenBody = req.body;
    seenHeader = req.get_header_value("X-Game");
    seenType = req.get_header_value("Content-Type");
    res.set_content("{\"ok\":true}", "application/json");
  };
  local.server().Get("/echo", record);
  local.server().Post("/echo", record);
  local.server().Put("/echo", record);
  local.Start();

  struct Case {
    const char* method;
    const char* body;
  };
  // The POST body contains a two-byte UTF-8 character, which has to arrive unchanged.
  for (Case c : {Case{"GET", ""}, Case{"POST", "{\"name\":\"Zoë\"}"}, Case{"PUT", "{\"a\":1}"}}) {
    SCOPED_TRACE(c.method);
    HttpRequest request;
    request.method = c.method;
    request.url = local.url() + "/echo";
    request.headers = {{"X-Game", "brickmill"}, {"Content-Type", "application/json"}};
    request.body = c.body;
    HttpResponse response = SendAndWait(request);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.error, "");
    EXPECT_EQ(response.body, "{\"ok\":true}");
    EXPECT_EQ(seenMethod, c.method);
    EXPECT_EQ(seenBody, c.body);
    EXPECT_EQ(seenHeader, "brickmill");
    EXPECT_EQ(seenType, "application/json");
  }
}

TEST_F(HttpClientTest, AnHttpErrorStatusIsAResponseNotATransportFailure) {
  testsupport::LocalHttpServer local;
  local.server().Get("/broken", [](const httplib::Request&, httplib::Response& res) {
    res.status = 500;
    res.set_content("boom", "text/plain");
  });
  local.Start();
  HttpRequest request;
  request.url = local.url() + "/broken";
  HttpResponse response = SendAndWait(request);
  EXPECT_EQ(response.status, 500);
  // The error text is for requests that got no answer. Those have status 0, while an answered
  // request keeps its status and body even at 500.
  EXPECT_EQ(response.error, "");
  EXPECT_EQ(response.body, "boom");
}

TEST_F(HttpClientTest, AServerThatNeverAnswersFailsAfterTheTimeOutWithoutBlockingTheMainThread) {
  testsupport::SilentServer silent;
  // Short enough to keep the test quick; TearDown restores 60 seconds.
  HttpClient::SetDefaultTimeoutSeconds(0.3);
  std::optional<HttpResponse> result;
  HttpRequest request;
  request.url = silent.url() + "/never";
  HttpClient::Send(request, [&](const HttpResponse& r) { result = r; });
  // Send returned; the main thread keeps running passes while the worker waits.
  int passes = 0;
  EXPECT_TRUE(PumpUntil([&] {
    ++passes;
    return result.has_value();
  }));
  // If Send blocked until the timeout, the result would be ready on the first passes. More than
  // ten passes within about 0.3 s show that the main thread kept running.
  EXPECT_GT(passes, 10);
  // Stops the test here, because the lines below dereference the optional.
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 0);
  EXPECT_NE(result->error, "");
  EXPECT_EQ(result->body, "");
}

TEST_F(HttpClientTest, FailsAtOnceWithoutATransferWhenOfflineOrTheUrlIsNotAllowed) {
  testsupport::LocalHttpServer local;
  // Atomic because the handler increments it on a server thread while the test reads it.
  std::atomic<int> hits{0};
  local.server().Get("/x", [&](const httplib::Request&, httplib::Response& res) { ++hits; });
  local.Start();

  struct Case {
    bool online;
    std::string url;
    std::string errorPart;
  };
  // Plain HTTP is refused for example.com but works for the loopback server in the other tests.
  // The last two cases fail on the URL itself: one has another scheme, the other has none.
  for (const Case& c : {Case{false, local.url() + "/x", "offline"},
                        Case{true, "http://example.com/x", "Cleartext HTTP traffic to example.com not permitted"},
                        Case{true, "ftp://127.0.0.1/x", "unsupported URL"},
                        Case{true, "not a url", "unsupported URL"}}) {
    SCOPED_TRACE(c.url);
    engine::Network::SetReachable(c.online);
    HttpRequest request;
    request.url = c.url;
    HttpResponse response = SendAndWait(request);
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.error.find(c.errorPart), std::string::npos) << response.error;
  }
  // Only the offline case points at this server, so zero hits show that the reachability check
  // comes before any connection.
  EXPECT_EQ(hits, 0);
}

TEST_F(HttpClientTest, RefusesHeadersThatWouldSplitTheRequest) {
  HttpRequest request;
  request.url = "http://127.0.0.1:9/x";
  // The line break inside the value would end this header and start a second one, so the request
  // fails instead of being sent.
  request.headers = {{"X-Evil", "a\r\nHost: elsewhere"}};
  HttpResponse response = SendAndWait(request);
  EXPECT_EQ(response.status, 0);
  EXPECT_NE(response.error.find("invalid request header"), std::string::npos);
}

TEST_F(HttpClientTest, ShutdownDropsRunningTransfersAndJoinsTheWorker) {
  testsupport::SilentServer silent;
  bool ran = false;
  HttpRequest request;
  request.url = silent.url() + "/never";
  HttpClient::Send(request, [&](const HttpResponse&) { ran = true; });
  // Called while the server still holds the request open, so the worker has to give up the
  // transfer rather than wait for an answer.
  HttpClient::Shutdown();
  // Gives a completion that was queued all the same the chance to run, which the next check would
  // notice.
  engine::MainThreadDispatcher::RunPending();
  EXPECT_FALSE(ran);
  EXPECT_EQ(HttpClient::PendingCount(), 0u);

  // A later request starts a new worker.
  testsupport::LocalHttpServer local;
  local.server().Get("/again", [](const httplib::Request&, httplib::Response& res) { res.set_content("yes", "text/plain"); });
  local.Start();
  HttpRequest again;
  again.url = local.url() + "/again";
  EXPECT_EQ(SendAndWait(again).body, "yes");
}

TEST(PercentEncode, KeepsUnreservedCharactersAndEncodesUtf8Bytes) {
  struct Case {
    const char* text;
    const char* encoded;
  };
  // Escaping works on bytes, not characters: é is C3 A9 in UTF-8 and becomes two escapes. A space
  // becomes %20 rather than a plus sign.
  for (Case c : {Case{"abcXYZ019-._~", "abcXYZ019-._~"}, Case{"a b", "a%20b"}, Case{"k=v&x", "k%3Dv%26x"},
                 Case{"1.0.0", "1.0.0"}, Case{"-1", "-1"}, Case{"é/?", "%C3%A9%2F%3F"}, Case{"", ""}}) {
    EXPECT_EQ(engine::PercentEncode(c.text), c.encoded) << c.text;
  }
}

TEST(ParseUrl, FindsSchemeAndHostAndKnowsLoopbackHosts) {
  EXPECT_EQ(engine::ParseUrl("HTTPS://Api.Example.com:8443/v3?x=1").scheme, "https");
  // The host comes back in lower case and without its port, so it can be compared directly.
  EXPECT_EQ(engine::ParseUrl("HTTPS://Api.Example.com:8443/v3?x=1").host, "api.example.com");
  // The brackets are dropped, which leaves the form that IsLoopbackHost recognises.
  EXPECT_EQ(engine::ParseUrl("http://[::1]:80/").host, "::1");
  // What stands before the @ is user information and not part of the host.
  EXPECT_EQ(engine::ParseUrl("http://user@127.0.0.1/").host, "127.0.0.1");
  EXPECT_TRUE(engine::IsLoopbackHost("localhost"));
  EXPECT_TRUE(engine::IsLoopbackHost("127.0.0.1"));
  EXPECT_TRUE(engine::IsLoopbackHost("::1"));
  // The whole host has to match; a name that merely begins with a loopback address is an ordinary
  // remote host.
  EXPECT_FALSE(engine::IsLoopbackHost("127.0.0.1.example.com"));
  EXPECT_FALSE(engine::IsLoopbackHost("10.0.0.1"));
}

}  // namespace
