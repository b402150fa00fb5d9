/*
 * Builds backend requests and hands them to the HTTP client. The GET and POST helpers both end in
 * SendRequest, which wraps the completion, settles the base URL and adds the headers. No state is
 * kept between calls, so the base URL is worked out anew for each request.
 */
#include "sdk/services/backend/rest_client.h"

#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/net/url.h"
#include "engine/platform/application.h"
#include "engine/platform/main_thread_dispatcher.h"
#include "sdk/services/startup/sdk_data_assets.h"
#include "sdk/services/utilities/singleton.h"
#include "sdk/vendors/vendor_settings.h"

namespace sdk {

// Trailing slashes are dropped because paths bring their own. A setting made only of slashes ends
// up empty and so counts as no backend.
std::string RestClient::BaseUrl() {
  std::string url = vendors::VendorSettings::Current().backendUrl;
  if (url.empty()) url = SDKDataAssets::Instance().backendUrl;
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

// Names and values are both encoded, so a & or = inside them can't split a pair. Path "/a" with
// the pairs x, 1 and y, 2 gives the base URL followed by "/a?x=1&y=2".
std::string RestClient::BuildUrl(std::string_view path, const QueryParams& queryParams) {
  std::string url = BaseUrl() + std::string(path);
  for (size_t i = 0; i < queryParams.size(); ++i) {
    url += i == 0 ? '?' : '&';
    url += engine::PercentEncode(queryParams[i].first) + "=" + engine::PercentEncode(queryParams[i].second);
  }
  return url;
}

void RestClient::SendRequest(std::string_view method, std::string_view path, const QueryParams& queryParams,
                             std::string_view sJson, OnRequestFinished onRequestFinished) {
  auto finish = [onRequestFinished = std::move(onRequestFinished)](const engine::HttpResponse& response) {
    // Checked when the answer arrives, not when the request is sent, so no completion runs into
    // objects being torn down at quit.
    if (SingletonRegistry::ApplicationQuitting() || !onRequestFinished) return;
    onRequestFinished(response.status, response.error, response.body);
  };
  if (BaseUrl().empty()) {
    // Queued instead of called directly, so the completion doesn't run inside the caller's own
    // SendRequest call, just as with a real request.
    engine::MainThreadDispatcher::Enqueue([finish] {
      engine::HttpResponse offline;
      offline.error = "no backend configured";
      finish(offline);
    });
    return;
  }

  engine::HttpRequest request;
  request.method = std::string(method);
  request.url = BuildUrl(path, queryParams);
  // For other methods the JSON is silently left out, along with its content type.
  if ((method == "POST" || method == "PUT") && !sJson.empty()) {
    request.headers.emplace_back("Content-Type", "application/json");
    request.body = std::string(sJson);
  }
  request.headers.emplace_back("pn", engine::Application::Identifier());
  request.headers.emplace_back("p", "1");
  engine::Log::Debug("Request Header " + engine::Application::Identifier());
  engine::Log::Debug("Request Header 1");
  engine::HttpClient::Send(std::move(request), std::move(finish));
}

void RestClient::SendGetRequest(std::string_view path, const QueryParams& queryParams,
                                OnRequestFinished onRequestFinished) {
  SendRequest("GET", path, queryParams, {}, std::move(onRequestFinished));
}

void RestClient::SendPostRequest(std::string_view path, std::string_view sJson, OnRequestFinished onRequestFinished) {
  SendRequest("POST", path, {}, sJson, std::move(onRequestFinished));
}

}  // namespace sdk
