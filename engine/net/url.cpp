/*
 * Encodes query text and extracts the scheme and host that decide whether a request may be sent.
 * ParseUrl lower-cases both, so IsLoopbackHost can compare plain text.
 */
#include "engine/net/url.h"

#include <cctype>

namespace engine {

std::string PercentEncode(std::string_view text) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // The character functions need a non-negative value, and bytes of 0x80 and above may be
    // negative as char.
    auto b = static_cast<unsigned char>(c);
    if (std::isalnum(b) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      // The high four bits give the first digit and the low four the second: "é", bytes C3 A9,
      // becomes "%C3%A9".
      out += digits[b >> 4];
      out += digits[b & 15];
    }
  }
  return out;
}

UrlParts ParseUrl(std::string_view url) {
  UrlParts parts;
  size_t colon = url.find("://");
  if (colon == std::string_view::npos || colon == 0) return parts;
  for (char c : url.substr(0, colon)) parts.scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string_view rest = url.substr(colon + 3);
  // Cut first, so an '@' or ':' in the path or query is not mistaken for part of the authority.
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  std::string_view host;
  if (!rest.empty() && rest.front() == '[') {
    size_t close = rest.find(']');
    // For "[::1]:8080" the bracket closes at 4, giving the three characters "::1"; an unclosed
    // bracket gives an empty host.
    host = close == std::string_view::npos ? std::string_view{} : rest.substr(1, close - 1);
  } else {
    host = rest.substr(0, rest.find(':'));
  }
  for (char c : host) parts.host += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return parts;
}

bool IsLoopbackHost(std::string_view host) {
  if (host == "localhost" || host == "::1") return true;
  // 127.0.0.0/8, written as four decimal parts.
  if (host.rfind("127.", 0) != 0) return false;
  int dots = 0;
  for (char c : host) {
    if (c == '.') ++dots;
    else if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return dots == 3;
}

}  // namespace engine
