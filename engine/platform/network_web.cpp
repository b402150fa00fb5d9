/*
 * Answers reachability in the browser from a forced value if set, otherwise from the page's
 * navigator.onLine on every call.
 */
#include <emscripten.h>

#include <atomic>

#include "engine/platform/network.h"

namespace engine {
namespace {

// -1: ask the browser; 0: forced offline; 1: forced online.
std::atomic<int> g_override{-1};

EM_JS(int, BrowserOnline, (), { return navigator.onLine ? 1 : 0; });

}  // namespace

bool Network::IsReachable() {
  int forced = g_override.load();
  // Only -1 gets past this to the browser.
  if (forced >= 0) return forced == 1;
  return BrowserOnline() == 1;
}

void Network::SetReachable(bool reachable) { g_override = reachable ? 1 : 0; }

void Network::ClearOverride() { g_override = -1; }

}  // namespace engine
