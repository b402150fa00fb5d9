#pragma once
// URL helpers.

#include <string>
#include <string_view>

namespace engine {

// Percent-encodes UTF-8 text for a query component: letters, digits and
// "-._~" stay, every other byte becomes %XX (upper-case hex).
std::string PercentEncode(std::string_view text);

// The parts of a URL the HTTP client's policy looks at.
struct UrlParts {
  std::string scheme;  // lower case: "https"
  std::string host;    // lower case, IPv6 without brackets
};

// Splits "scheme://host…"; empty parts when the text is not such a URL.
UrlParts ParseUrl(std::string_view url);

// Whether `host` names this machine (localhost, 127.0.0.0/8, ::1).
bool IsLoopbackHost(std::string_view host);

}  // namespace engine
