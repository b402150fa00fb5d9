#pragma once
// Test helpers for code that talks HTTP: a real server on a free local port,
// a listener that accepts connections and never answers, and a pump that runs
// the main-thread dispatcher until a condition holds.

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/platform/main_thread_dispatcher.h"

namespace testsupport {

// Runs the dispatcher until `done` is true or `limitSeconds` of wall time
// passed; returns `done()`.
inline bool PumpUntil(const std::function<bool()>& done, double limitSeconds = 10.0) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    engine::MainThreadDispatcher::RunPending();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// An httplib server listening on 127.0.0.1 at a free port while it lives.
class LocalHttpServer {
 public:
  // One request per connection, so stopping never waits for an idle
  // keep-alive connection to time out.
  LocalHttpServer() { server_.set_keep_alive_max_count(1); }
  ~LocalHttpServer() { Stop(); }

  httplib::Server& server() { return server_; }

  // Binds and starts serving; call after registering the handlers.
  void Start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  void Stop() {
    if (!thread_.joinable()) return;
    server_.stop();
    thread_.join();
  }

  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

// A socket that listens and never accepts: the kernel completes the TCP
// handshake, the request goes out, and no answer ever comes.
class SilentServer {
 public:
  SilentServer() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(fd_, 16);
    socklen_t length = sizeof address;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentServer() { close(fd_); }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace testsupport
