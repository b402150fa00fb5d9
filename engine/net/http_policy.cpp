/*
 * Vets a request before it is sent, testing scheme, host, method and headers in that order and
 * returning the first objection as text, or an empty string when there is none.
 */
#include "engine/net/http_policy.h"

#include "engine/net/url.h"

namespace engine {
namespace {

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

}  // namespace

std::string HttpPolicyRefusal(const HttpRequest& request) {
  UrlParts url = ParseUrl(request.url);
  if (url.scheme != "http" && url.scheme != "https") return "unsupported URL: " + request.url;
  if (url.host.empty()) return "URL without a host: " + request.url;
  if (url.scheme == "http" && !IsLoopbackHost(url.host))
    return "Cleartext HTTP traffic to " + url.host + " not permitted";
  if (request.method.empty() || HasLineBreak(request.method)) return "invalid request method";
  // A colon would end the name early: name "A:B" with value "c" would read as header "A".
  for (const auto& [name, value] : request.headers)
    if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos)
      return "invalid request header '" + name + "'";
  return {};
}

}  // namespace engine
