/*
 * Opens http and https pages, trying three destinations in turn once the address has passed the
 * check. A handler set by tests comes first, then a run without a main loop or with a headless one
 * only logs the address, and otherwise the browser is started. The first two report success
 * although no browser runs.
 */
#include "engine/platform/url_opener.h"

#include <cctype>

#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/platform/browser_window.h"

namespace engine {
namespace {

std::function<void(const std::string&)>& Handler() {
  static std::function<void(const std::string&)> handler;
  return handler;
}

bool IsWebAddress(const std::string& url) {
  std::string lower;
  for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  bool web = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
  // A space or control character anywhere in the address refuses it, whatever its scheme.
  for (char c : url)
    if (std::iscntrl(static_cast<unsigned char>(c)) || c == ' ') web = false;
  return web;
}

}  // namespace

bool UrlOpener::Open(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Warning("platform: not opening '" + url + "': only http(s) pages open in the browser");
    return false;
  }
  if (Handler()) {
    Handler()(url);
    return true;
  }
  if (MainLoop* loop = MainLoop::Current(); !loop || loop->IsHeadless()) {
    Log::Debug("platform: would open " + url + " in the browser (headless)");
    return true;
  }
  if (!OpenInBrowser(url)) {
    Log::Warning("platform: no browser could be started for " + url);
    return false;
  }
  return true;
}

void UrlOpener::SetHandlerForTests(std::function<void(const std::string&)> handler) { Handler() = std::move(handler); }

}  // namespace engine
