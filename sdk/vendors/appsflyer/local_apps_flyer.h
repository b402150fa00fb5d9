#pragma once
// The local AppsFlyer. The install id and the install time live in
// appsflyer.json in the data folder; events, the customer user id and ad
// revenue are appended to appsflyer.jsonl there. StartSdk answers like the
// service: online, the first request's response (status 200) comes after
// about half a second of real time and the conversion data a moment later —
// organic, or the JSON object of --attribution. Offline no response comes and
// the conversion data fails.

#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/routine.h"
#include "sdk/vendors/appsflyer/apps_flyer.h"
#include "sdk/vendors/json_lines_file.h"

namespace sdk::vendors {

class LocalAppsFlyer : public AppsFlyer {
 public:
  static constexpr double kResponseSeconds = 0.5;
  static constexpr double kConversionSeconds = 0.3;

  LocalAppsFlyer();
  ~LocalAppsFlyer() override;

  void SetIsDebug(bool debug) override { debug_ = debug; }
  void InitSdk(std::string_view devKey, std::string_view appId, IAppsFlyerConversionData* listener) override;
  void StartSdk() override;
  std::string GetAppsFlyerId() const override;
  void SetCustomerUserId(std::string_view id) override;
  void SendEvent(std::string_view eventName, const AppsFlyerValues& values) override;
  int AddOnRequestResponse(RequestResponse handler) override;
  void RemoveOnRequestResponse(int id) override { handlers_.erase(id); }
  void AFLog(std::string_view methodName, std::string_view text) override;

  const std::string& CustomerUserId() const { return customerUserId_; }
  bool Started() const { return started_; }

  // The conversion data this install reports (exposed for tests).
  std::string ConversionDataText() const;

 private:
  engine::Task<> Launch();
  void LoadInstall();

  bool debug_ = false;
  bool initialized_ = false;
  bool started_ = false;
  bool hasDevKey_ = false;
  IAppsFlyerConversionData* listener_ = nullptr;
  std::string uid_;
  std::string installTime_;
  int launches_ = 0;
  std::string customerUserId_;
  std::map<int, RequestResponse> handlers_;
  int nextHandlerId_ = 1;
  JsonLinesFile events_{"appsflyer.jsonl"};
};

class LocalAppsFlyerAdRevenue : public AppsFlyerAdRevenue {
 public:
  void Start() override { started_ = true; }
  void LogAdRevenue(std::string_view monetizationNetwork, MediationNetwork mediationNetwork, double revenue,
                    std::string_view currency, const AppsFlyerValues& additionalParameters) override;
  bool Started() const { return started_; }

 private:
  bool started_ = false;
  JsonLinesFile events_{"appsflyer.jsonl"};
};

}  // namespace sdk::vendors
