/*
 * Carries HTTP requests with libcurl on one background thread while callers stay on the main
 * thread. Send counts a request, turns away offline or disallowed ones, and packs the rest into a
 * Transfer that goes through a mutex-guarded queue to the Worker. The Worker drives its transfers
 * together on one curl multi handle and posts results to MainThreadDispatcher, the same way
 * refusals take. Shutdown joins the thread and drops whatever is unfinished.
 */
#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/main_loop.h"
#include "engine/net/http_policy.h"
#include "engine/platform/application.h"
#include "engine/platform/main_thread_dispatcher.h"
#include "engine/platform/network.h"

namespace engine {
namespace {

// Goes up in Send on the main thread and down at delivery, or on the worker when a shutdown drops
// transfers, hence atomic.
std::atomic<size_t> g_pending{0};
std::atomic<double> g_defaultTimeoutSeconds{60.0};

// Runs the completion on the main thread and counts it as delivered.
void Deliver(HttpClient::Completion done, HttpResponse response) {
  MainThreadDispatcher::Enqueue([done = std::move(done), response = std::move(response)] {
    // The count drops before the completion runs, so a callback that asks PendingCount no longer
    // finds its own request in it.
    --g_pending;
    if (done) done(response);
  });
}

void DeliverFailure(HttpClient::Completion done, std::string error) {
  HttpResponse response;
  response.error = std::move(error);
  Deliver(std::move(done), std::move(response));
}

// Everything curl points into for one request. It lives on the heap behind a unique_ptr, so the
// addresses given to curl stay valid while ownership moves from Send to the queue and on to the
// worker's map.
struct Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;  // curl reads the request body from here while it runs
  std::string response;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};
  HttpClient::Completion done;

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  size_t bytes = size * count;
  // Checked before appending, so the buffer never exceeds the cap: with 33554432 bytes allowed, a
  // chunk that would bring it to 33554433 is refused whole.
  if (transfer->response.size() + bytes > HttpClient::kMaxResponseBytes) {
    transfer->tooLarge = true;
    return 0;  // makes curl fail the transfer
  }
  transfer->response.append(data, bytes);
  return bytes;
}

HttpResponse ResultOf(Transfer& transfer, CURLcode code) {
  HttpResponse response;
  // CURLE_OK means a response arrived, whatever its status: a 404 comes back with status 404, its
  // body and no error.
  if (code == CURLE_OK) {
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
    response.body = std::move(transfer.response);
    return response;
  }
  // Tested first because curl reports a refused write only as a general write error.
  if (transfer.tooLarge)
    response.error = "response larger than " + std::to_string(HttpClient::kMaxResponseBytes) + " bytes";
  else if (transfer.errorText[0])
    response.error = transfer.errorText;
  else
    response.error = curl_easy_strerror(code);
  return response;
}

// The worker owns a curl multi handle and every running transfer.
class Worker {
 public:
  Worker() : multi_(curl_multi_init()), thread_([this] { Run(); }) {}

  ~Worker() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    curl_multi_wakeup(multi_);
    thread_.join();
    curl_multi_cleanup(multi_);
  }

  void Add(std::unique_ptr<Transfer> transfer) {
    {
      std::lock_guard lock(mutex_);
      incoming_.push_back(std::move(transfer));
    }
    curl_multi_wakeup(multi_);
  }

 private:
  void Run() {
    std::map<CURL*, std::unique_ptr<Transfer>> active;
    for (;;) {
      {
        std::lock_guard lock(mutex_);
        // Stopping wins over new work: transfers still in incoming_ are never started and are
        // counted off at the end of Run.
        if (stop_) break;
        for (auto& transfer : incoming_) {
          curl_multi_add_handle(multi_, transfer->easy);
          active.emplace(transfer->easy, std::move(transfer));
        }
        incoming_.clear();
      }
      int running = 0;
      curl_multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto it = active.find(message->easy_handle);
        if (it == active.end()) continue;
        // The result is read before the handle is removed, since removal invalidates the message.
        HttpResponse response = ResultOf(*it->second, message->data.result);
        curl_multi_remove_handle(multi_, it->first);
        Deliver(std::move(it->second->done), std::move(response));
        active.erase(it);
      }
      // Sleeps until socket activity, a curl timer, a wake-up or one second. A wake-up sent just
      // before this call still ends it, so an Add is not missed.
      curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    // Shutting down: what is still running is dropped, its completion never runs.
    for (auto& [easy, transfer] : active) {
      curl_multi_remove_handle(multi_, easy);
      --g_pending;
    }
    std::lock_guard lock(mutex_);
    g_pending -= incoming_.size();
    incoming_.clear();
  }

  CURLM* multi_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Transfer>> incoming_;
  bool stop_ = false;
  // Declared last so that it starts after the mutex, queue and stop flag it uses have been
  // constructed.
  std::thread thread_;
};

std::unique_ptr<Worker>& WorkerSlot() {
  static std::unique_ptr<Worker> worker;
  return worker;
}

std::unique_ptr<Transfer> MakeTransfer(HttpRequest& request, HttpClient::Completion done) {
  auto transfer = std::make_unique<Transfer>();
  transfer->easy = curl_easy_init();
  transfer->done = std::move(done);
  transfer->body = std::move(request.body);
  CURL* easy = transfer->easy;
  double timeout = request.timeoutSeconds > 0 ? request.timeoutSeconds : HttpClient::DefaultTimeoutSeconds();
  static const std::string userAgent = "Brickmill/" + Application::Version();

  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  // HttpPolicyRefusal sees only the first address, so redirects are limited to https here; even a
  // loopback http server cannot redirect to another http address.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout * 1000.0));
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, userAgent.c_str());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());

  const std::string& method = request.method;
  if (method == "GET") {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  } else if (method == "HEAD") {
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  } else {
    if (method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    // A POST is sent even with an empty body; other methods, such as DELETE, get body options only
    // when there is something to send.
    if (method == "POST" || !transfer->body.empty()) {
      // curl keeps this pointer without copying, so it must point at transfer->body and not into
      // the request, which dies with Send. The explicit size lets the body contain zero bytes.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body.data());
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->body.size()));
    }
  }

  for (const auto& [name, value] : request.headers)
    transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
  // No "Expect: 100-continue" round trip before larger bodies.
  transfer->headers = curl_slist_append(transfer->headers, "Expect:");
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
  return transfer;
}

}  // namespace

void HttpClient::Send(HttpRequest request, Completion done) {
  static std::once_flag setUp;
  std::call_once(setUp, [] {
    // The dispatcher's queue must outlive the worker, which posts to it until
    // it is joined; touching it first makes it the later to be torn down.
    MainThreadDispatcher::PendingCount();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    MainLoop::AddHook(LoopPhase::Quit, [] { HttpClient::Shutdown(); });
  });
  // Counted before the checks because a refusal also goes through Deliver, which subtracts one.
  ++g_pending;
  if (!Network::IsReachable()) {
    DeliverFailure(std::move(done), "network unreachable: the device is offline");
    return;
  }
  if (std::string refusal = HttpPolicyRefusal(request); !refusal.empty()) {
    DeliverFailure(std::move(done), refusal);
    return;
  }
  auto& worker = WorkerSlot();
  if (!worker) worker = std::make_unique<Worker>();
  worker->Add(MakeTransfer(request, std::move(done)));
}

void HttpClient::SetDefaultTimeoutSeconds(double seconds) { g_defaultTimeoutSeconds = seconds > 0 ? seconds : 60.0; }

double HttpClient::DefaultTimeoutSeconds() { return g_defaultTimeoutSeconds; }

size_t HttpClient::PendingCount() { return g_pending; }

void HttpClient::Shutdown() { WorkerSlot().reset(); }

}  // namespace engine
