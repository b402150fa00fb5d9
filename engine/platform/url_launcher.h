#pragma once
// Opens a web page or a store page in the system browser. Only http, https
// and market addresses are opened; the address is handed to the browser
// launcher ("xdg-open") as one argument, never through a shell. A store
// address "market://details?id=X" opens the store's web page for X.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class UrlLauncher {
 public:
  // Opens `url`; false (with a log line) when it is refused or the launcher can't start.
  static bool Open(std::string_view url);
  // The address the browser is given for `url`, or empty when it is refused.
  static std::string BrowserAddress(std::string_view url);
  // Replaces the browser launcher (tests record the address instead); empty restores it.
  static void SetLauncherForTests(std::function<bool(const std::string&)> launcher);
};

}  // namespace engine
