#pragma once
// AppsFlyer: install attribution, the first request response, in-app events
// and the customer user id.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sdk::vendors {

struct AppsFlyerRequestEventArgs {
  int statusCode = 0;
  std::string errorDescription;
};

// Receives the install's attribution: each call carries the data as a JSON
// object text, or an error message.
class IAppsFlyerConversionData {
 public:
  virtual ~IAppsFlyerConversionData() = default;
  virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
  virtual void onConversionDataFail(const std::string& error) = 0;
  virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
  virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

// One name of attribution data with its value's text; a JSON null has none.
struct AttributionEntry {
  std::string name;
  std::optional<std::string> value;
};
using AttributionData = std::vector<AttributionEntry>;

// Text parameters of an in-app event, in order.
using AppsFlyerValues = std::vector<std::pair<std::string, std::string>>;

class AppsFlyer {
 public:
  using RequestResponse = std::function<void(const AppsFlyerRequestEventArgs&)>;

  virtual ~AppsFlyer() = default;
  virtual void SetIsDebug(bool debug) = 0;
  // Takes the dev key, the app id and the listener (may be null; it must live
  // until the SDK has called it back, or be replaced by another InitSdk).
  // StartSdk begins the work.
  virtual void InitSdk(std::string_view devKey, std::string_view appId, IAppsFlyerConversionData* listener) = 0;
  virtual void StartSdk() = 0;
  // The install's AppsFlyer id; empty before InitSdk.
  virtual std::string GetAppsFlyerId() const = 0;
  virtual void SetCustomerUserId(std::string_view id) = 0;
  virtual void SendEvent(std::string_view eventName, const AppsFlyerValues& values) = 0;
  // Subscribes to the responses of AppsFlyer's requests (main thread); returns an id.
  virtual int AddOnRequestResponse(RequestResponse handler) = 0;
  virtual void RemoveOnRequestResponse(int id) = 0;
  // AppsFlyer's own log: printed only in debug mode.
  virtual void AFLog(std::string_view methodName, std::string_view text) = 0;

  // AppsFlyer's converter of a callback text into its names and values, in
  // the text's order: texts as they are, booleans as "True"/"False", other
  // values as their JSON. Not an object: empty.
  static AttributionData CallbackStringToDictionary(std::string_view json);

  static AppsFlyer& Instance();
  static void SetInstance(std::unique_ptr<AppsFlyer> appsFlyer);
};

// The connector that reports ad revenue to AppsFlyer.
class AppsFlyerAdRevenue {
 public:
  enum class MediationNetwork { GoogleAdMob = 1, IronSource = 2, ApplovinMax = 3 };

  virtual ~AppsFlyerAdRevenue() = default;
  virtual void Start() = 0;
  virtual void LogAdRevenue(std::string_view monetizationNetwork, MediationNetwork mediationNetwork, double revenue,
                            std::string_view currency, const AppsFlyerValues& additionalParameters) = 0;

  static AppsFlyerAdRevenue& Instance();
  static void SetInstance(std::unique_ptr<AppsFlyerAdRevenue> connector);
};

}  // namespace sdk::vendors
