#pragma once
// HTTP and HTTPS requests on one worker thread.
//
//   HttpRequest request;
//   request.method = "POST";
//   request.url = "https://api.example.com/v3/games/players";
//   request.headers = {{"Content-Type", "application/json"}};
//   request.body = json;
//   HttpClient::Send(std::move(request), [](const HttpResponse& r) { … });
//
// Send returns at once; the transfer runs on the worker and the completion runs
// once, on the main thread, at the dispatcher's next pass after the transfer
// ended. Certificates and host names are always verified. Plain http is only
// allowed to this machine (a local development server); anything else must be
// https, as on a phone whose platform forbids cleartext traffic.
// A transfer that takes longer than its time-out fails, so a server that
// accepts the connection and never answers does not hold anything up.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
  std::string method = "GET";  // GET, POST, PUT, DELETE, …
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;            // sent as it is (UTF-8 text); empty: no body
  double timeoutSeconds = 0;   // the whole transfer; 0: the client's default
};

struct HttpResponse {
  long status = 0;     // the HTTP status; 0 when no response arrived
  std::string error;   // the transport failure; empty when a response arrived
  std::string body;    // the response body (empty on a transport failure)
};

class HttpClient {
 public:
  using Completion = std::function<void(const HttpResponse&)>;

  // Starts a transfer (main thread). When the device is offline, or the URL is
  // not allowed, the completion reports the failure without a transfer.
  static void Send(HttpRequest request, Completion done);

  // Time-out of requests that do not set their own (seconds; 60 by default).
  static void SetDefaultTimeoutSeconds(double seconds);
  static double DefaultTimeoutSeconds();

  // Requests sent whose completion has not run yet.
  static size_t PendingCount();

  // Aborts every transfer (their completions never run) and joins the worker.
  // Runs at quit; a later Send starts a new worker.
  static void Shutdown();

  // Largest response body accepted (bytes); a bigger one fails the transfer.
  static constexpr size_t kMaxResponseBytes = 32u * 1024u * 1024u;
};

}  // namespace engine
