/*
 * Checks an address, turns it into one a browser understands and hands it to the launcher. Open
 * relies on BrowserAddress for the whole decision: an empty result means refused, and only the
 * returned address goes on, to the test launcher if one is set and otherwise to the browser.
 */
#include "engine/platform/url_launcher.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/platform/browser_window.h"

namespace engine {
namespace {

std::function<bool(const std::string&)>& TestLauncher() {
  static std::function<bool(const std::string&)> launcher;
  return launcher;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

bool Printable(std::string_view url) {
  // Refuses spaces, control characters and every byte from 0x7f up, so non-ASCII text must arrive
  // percent-encoded.
  return std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f; });
}

}  // namespace

std::string UrlLauncher::BrowserAddress(std::string_view url) {
  if (url.empty() || !Printable(url)) return {};
  std::string lower = Lower(url);
  if (lower.rfind("https://", 0) == 0 || lower.rfind("http://", 0) == 0) {
    if (url.size() <= (lower[4] == 's' ? 8u : 7u)) return {};
    return std::string(url);
  }
  constexpr std::string_view kStore = "market://details?id=";
  // The prefix matches in any case, but the id is cut from the original text and keeps its
  // capitals.
  if (lower.rfind(kStore, 0) == 0 && url.size() > kStore.size())
    return "https://play.google.com/store/apps/details?id=" + std::string(url.substr(kStore.size()));
  return {};
}

bool UrlLauncher::Open(std::string_view url) {
  std::string address = BrowserAddress(url);
  if (address.empty()) {
    Log::Warning("platform: refused to open an address that is not a web or store page");
    return false;
  }
  bool ok = TestLauncher() ? TestLauncher()(address) : OpenInBrowser(address);
  if (!ok) Log::Warning("platform: could not start the browser for " + address);
  return ok;
}

void UrlLauncher::SetLauncherForTests(std::function<bool(const std::string&)> launcher) {
  TestLauncher() = std::move(launcher);
}

}  // namespace engine
