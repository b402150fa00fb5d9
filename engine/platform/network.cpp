#include "engine/platform/network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <mutex>

namespace engine {
namespace {

// -1: ask the machine; 0: forced offline; 1: forced online.
std::atomic<int> g_override{-1};

bool MachineHasConnection() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
    if (!a->ifa_addr) continue;
    int family = a->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    unsigned flags = a->ifa_flags;
    found = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return found;
}

// Asking the machine costs a system call per interface; callers may ask every
// frame, so the answer is kept for a second.
bool CachedMachineAnswer() {
  static std::mutex mutex;
  static std::chrono::steady_clock::time_point askedAt;
  static bool answer = false;
  static bool asked = false;
  std::lock_guard lock(mutex);
  auto now = std::chrono::steady_clock::now();
  if (!asked || now - askedAt > std::chrono::seconds(1)) {
    answer = MachineHasConnection();
    askedAt = now;
    asked = true;
  }
  return answer;
}

}  // namespace

bool Network::IsReachable() {
  int forced = g_override.load();
  if (forced >= 0) return forced == 1;
  return CachedMachineAnswer();
}

void Network::SetReachable(bool reachable) { g_override = reachable ? 1 : 0; }

void Network::ClearOverride() { g_override = -1; }

}  // namespace engine
