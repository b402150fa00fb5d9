#pragma once
// Opens a web page in the system browser (privacy policy, terms, store
// pages). Only http and https addresses are opened; headless runs log the
// address instead of starting a browser.

#include <functional>
#include <string>

namespace engine {

class UrlOpener {
 public:
  // Returns false (with a warning) for an address that is not http(s) or
  // when no browser could be started.
  static bool Open(const std::string& url);
  // Receives every address instead of the browser (tests); empty restores it.
  static void SetHandlerForTests(std::function<void(const std::string&)> handler);
};

}  // namespace engine
