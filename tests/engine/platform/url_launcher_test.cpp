/*
 * Checks which addresses UrlLauncher passes on to a browser: web pages unchanged, market links
 * turned into the store's web page, and an empty string for a refusal. A recording launcher takes
 * the place of the real one, so no browser starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/url_launcher.h"

namespace {

using engine::UrlLauncher;

TEST(UrlLauncher, OpensWebAndStorePagesOnly) {
  // The refused rows cover other schemes, a text that reads like a command-line option, a missing
  // host, a space and a line break.
  struct Case {
    const char* url;
    const char* opened;
  } cases[] = {
      {"https://brickmill.games/terms-of-use", "https://brickmill.games/terms-of-use"},
      {"http://example.org/a?b=c", "http://example.org/a?b=c"},
      {"market://details?id=com.brickmill.game", "https://play.google.com/store/apps/details?id=com.brickmill.game"},
      {"file:///etc/passwd", ""},
      {"javascript:alert(1)", ""},
      {"-h", ""},
      {"https://", ""},
      {"https://host/with space", ""},
      {"https://host/\nsecond", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(UrlLauncher::BrowserAddress(c.url), c.opened) << c.url;
}

TEST(UrlLauncher, HandsTheBrowserTheAddressAndRefusesTheRest) {
  std::vector<std::string> opened;
  UrlLauncher::SetLauncherForTests([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  EXPECT_TRUE(UrlLauncher::Open("https://brickmill.games/privacy-policy"));
  EXPECT_FALSE(UrlLauncher::Open("file:///tmp/x"));
  // Removes the lambda before the local vector it refers to goes out of scope.
  UrlLauncher::SetLauncherForTests({});
  EXPECT_EQ(opened, std::vector<std::string>({"https://brickmill.games/privacy-policy"}));
}

}  // namespace
