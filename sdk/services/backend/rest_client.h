#pragma once
// Every backend request goes through here: the base URL of the build (or
// --backend-url) plus a path, the "pn" and "p" headers, query parameters in
// the given order and an optional JSON body. The completion runs once, on the
// main thread, with the HTTP status (0 when no response arrived), the
// transport error text (empty when a response arrived) and the body.
// Without a base URL every request fails at once, as it would offline.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sdk {

class RestClient {
 public:
  // Query parameters, sent in this order.
  using QueryParams = std::vector<std::pair<std::string, std::string>>;
  using OnRequestFinished =
      std::function<void(int64_t statusCode, const std::string& message, const std::string& data)>;

  // Sends `method` to base URL + `path`; `sJson` (when not empty) is the body
  // of a POST or PUT.
  static void SendRequest(std::string_view method, std::string_view path, const QueryParams& queryParams,
                          std::string_view sJson, OnRequestFinished onRequestFinished);
  static void SendGetRequest(std::string_view path, const QueryParams& queryParams,
                             OnRequestFinished onRequestFinished);
  static void SendPostRequest(std::string_view path, std::string_view sJson, OnRequestFinished onRequestFinished);

  // The base URL in use: --backend-url, else the build's setting; empty: none.
  static std::string BaseUrl();
  // Base URL + path, then "?" and the encoded pairs when there are any.
  static std::string BuildUrl(std::string_view path, const QueryParams& queryParams);
};

}  // namespace sdk
