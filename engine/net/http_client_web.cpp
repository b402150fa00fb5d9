// HTTP through the browser's fetch: no worker thread, the page's event loop
// carries the transfers and each completion runs at the dispatcher's next
// pass, as on the desktop. Time-outs, the size cap and the cleartext rule are
// the desktop client's; redirects are followed by the browser and a final
// address that is cleartext and not this machine fails the request.

#include <emscripten.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/main_loop.h"
#include "engine/net/http_client.h"
#include "engine/net/http_policy.h"
#include "engine/platform/main_thread_dispatcher.h"
#include "engine/platform/network.h"

namespace engine {
namespace {

std::atomic<size_t> g_pending{0};
std::atomic<double> g_defaultTimeoutSeconds{60.0};

// Completions of the fetches under way. JavaScript holds only the integer id; an entry leaves when
// its fetch finishes or Shutdown clears the map.
struct Transfers {
  std::map<int, HttpClient::Completion> running;
  int nextId = 1;
};

Transfers& T() {
  static Transfers transfers;
  return transfers;
}

void Deliver(HttpClient::Completion done, HttpResponse response) {
  MainThreadDispatcher::Enqueue([done = std::move(done), response = std::move(response)] {
    --g_pending;
    if (done) done(response);
  });
}

// Starts one fetch and reports back through finish. The strings and body are copied out of the
// WebAssembly heap before it returns, because the caller's buffers last only for the call. The
// promise chain then ends in finish, with a status and bytes or with status 0 and an error text.
EM_JS(void, StartFetch, (int id, const char* methodText, const char* urlText, const char* headersText,
                         const char* body, int bodyLength, double timeoutMs, double maxBytes), {
  var method = UTF8ToString(methodText);
  var url = UTF8ToString(urlText);
  var headers = JSON.parse(UTF8ToString(headersText));
  var payload = bodyLength > 0 ? HEAPU8.slice(body, body + bodyLength) : undefined;
  var transfers = Module.brickmillHttp || (Module.brickmillHttp = {});
  var controller = new AbortController();
  var why = "";
  transfers[id] = controller;
  var timer = setTimeout(function() {
    // Set before aborting, because the abort rejects the fetch with a generic error and the
    // rejection handler prefers this text. A 2.5 second time-out reads as 2500 milliseconds.
    why = "Operation timed out after " + Math.round(timeoutMs) + " milliseconds";
    controller.abort();
  }, timeoutMs);
  function finish(status, error, bytes) {
    clearTimeout(timer);
    if (!(id in transfers)) return;  // dropped at shut-down
    delete transfers[id];
    // lengthBytesUTF8 leaves out the terminator that stringToUTF8 writes, hence the extra byte.
    var errorLength = lengthBytesUTF8(error) + 1;
    var errorPtr = _malloc(errorLength);
    stringToUTF8(error, errorPtr, errorLength);
    var size = bytes ? bytes.length : 0;
    // One spare byte keeps the allocation above zero for an empty body; the length travels
    // separately, so no terminator is written.
    var bodyPtr = _malloc(size + 1);
    // HEAPU8 is looked up after both allocations, since growing the memory can replace that view.
    if (size) HEAPU8.set(bytes, bodyPtr);
    Module["_brickmill_http_finished"](id, status, errorPtr, bodyPtr, size);
  }
  function cleartext(address) {
    var u = new URL(address);
    var host = u.hostname;
    // URL.hostname keeps the brackets of an IPv6 address: "[::1]" becomes "::1" here.
    if (host.charAt(0) === "[") host = host.slice(1, -1);
    var loopback = host === "localhost" || host === "::1" || host.indexOf("127.") === 0;
    return u.protocol === "http:" && !loopback;
  }
  var tooLarge = "response larger than " + maxBytes + " bytes";
  fetch(url, {method: method, headers: headers, body: payload, signal: controller.signal, redirect: "follow",
              credentials: "omit", cache: "no-store"})
      .then(function(response) {
        if (response.redirected && cleartext(response.url))
          throw new Error("redirected to cleartext " + response.url);
        // A missing header counts as 0 and passes, so this only spares downloading a body that
        // announces itself as too large; the running total in pump enforces the cap on what really
        // arrives.
        var declared = Number(response.headers.get("Content-Length") || 0);
        if (declared > maxBytes) { why = tooLarge; controller.abort(); throw new Error(tooLarge); }
        if (!response.body) return response.arrayBuffer().then(function(b) { return [response.status, new Uint8Array(b)]; });
        var reader = response.body.getReader();
        var parts = [];
        var total = 0;
        // Reads one chunk per call and chains itself until the stream ends. Chunks are joined only
        // then: parts of 3 and 5 bytes land at offsets 0 and 3 of an 8-byte array.
        function pump() {
          return reader.read().then(function(step) {
            if (step.done) {
              var all = new Uint8Array(total);
              var at = 0;
              parts.forEach(function(p) { all.set(p, at); at += p.length; });
              return [response.status, all];
            }
            total += step.value.length;
            if (total > maxBytes) { why = tooLarge; controller.abort(); throw new Error(tooLarge); }
            parts.push(step.value);
            return pump();
          });
        }
        return pump();
      })
      .then(function(result) { finish(result[0], "", result[1]); },
            function(error) { finish(0, why || String(error && error.message || error), null); });
});

EM_JS(void, AbortFetches, (), {
  var transfers = Module.brickmillHttp || {};
  Module.brickmillHttp = {};
  Object.keys(transfers).forEach(function(id) { transfers[id].abort(); });
});

}  // namespace

// Called from finish when a fetch has ended. Takes over the two malloc'ed buffers and frees them
// on both paths, also when the id is unknown because Shutdown has cleared the map.
extern "C" EMSCRIPTEN_KEEPALIVE void brickmill_http_finished(int id, int status, char* error, char* body,
                                                              int bodyLength) {
  auto it = T().running.find(id);
  if (it != T().running.end()) {
    HttpResponse response;
    response.status = status;
    response.error = error;
    if (response.error.empty()) response.body.assign(body, static_cast<size_t>(bodyLength));
    HttpClient::Completion done = std::move(it->second);
    T().running.erase(it);
    Deliver(std::move(done), std::move(response));
  }
  std::free(error);
  std::free(body);
}

void HttpClient::Send(HttpRequest request, Completion done) {
  static std::once_flag setUp;
  std::call_once(setUp, [] {
    MainThreadDispatcher::PendingCount();
    MainLoop::AddHook(LoopPhase::Quit, [] { HttpClient::Shutdown(); });
  });
  ++g_pending;
  HttpResponse refused;
  if (!Network::IsReachable()) {
    refused.error = "network unreachable: the device is offline";
    Deliver(std::move(done), std::move(refused));
    return;
  }
  if (std::string refusal = HttpPolicyRefusal(request); !refusal.empty()) {
    refused.error = refusal;
    Deliver(std::move(done), std::move(refused));
    return;
  }
  // Keyed by name, so a header listed twice keeps only its last value.
  nlohmann::json headers = nlohmann::json::object();
  for (const auto& [name, value] : request.headers) headers[name] = value;
  double timeout = request.timeoutSeconds > 0 ? request.timeoutSeconds : DefaultTimeoutSeconds();
  int id = T().nextId++;
  T().running.emplace(id, std::move(done));
  // The replace handler turns invalid UTF-8 into the replacement character, where the default
  // would throw.
  std::string headerText = headers.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  StartFetch(id, request.method.c_str(), request.url.c_str(), headerText.c_str(), request.body.data(),
             static_cast<int>(request.body.size()), timeout * 1000.0, static_cast<double>(kMaxResponseBytes));
}

void HttpClient::SetDefaultTimeoutSeconds(double seconds) { g_defaultTimeoutSeconds = seconds > 0 ? seconds : 60.0; }

double HttpClient::DefaultTimeoutSeconds() { return g_defaultTimeoutSeconds; }

size_t HttpClient::PendingCount() { return g_pending; }

// Running transfers are aborted; their completions never run.
void HttpClient::Shutdown() {
  // Results already queued in the dispatcher are no longer in running and are counted down on
  // delivery. Clearing the map before the abort means a late finish finds no completion to
  // deliver.
  g_pending -= T().running.size();
  T().running.clear();
  AbortFetches();
}

}  // namespace engine
