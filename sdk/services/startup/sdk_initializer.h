#pragma once
// Brings the services up once per process, in a fixed order: Firebase (its
// dependency check, then remote configuration and analytics), the
// advertising networks, AppsFlyer with the install's attribution, the game
// services, and last the per-start retention update. Sits on an object of
// the start-up scene that survives scene loads; every step logs a
// "QexInit …" line with the seconds since start.
//
// The start-up scene waits for isAllSdkInitialized before it lets the main
// scene appear.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "sdk/services/startup/third_party_sdk.h"
#include "sdk/vendors/appsflyer/apps_flyer.h"

namespace sdk {

class SDKInitializer : public engine::Component, public vendors::IAppsFlyerConversionData {
 public:
  // Seconds of real time after start-up at which AppsFlyer stops holding up
  // the start-up, answered or not.
  static constexpr double kAppsFlyerWaitSeconds = 3.0;

  // Attribution field names.
  static constexpr const char* MEDIA_SOURCE = "media_source";
  static constexpr const char* CAMPAIGN_SOURCE = "campaign_id";
  static constexpr const char* MMP_SOURCE = "MMP_source";
  static constexpr const char* AF_SOURCE = "media_source";
  static constexpr const char* AF_CAMPAIGN = "campaign";
  static constexpr const char* AF_ADTYPE = "af_ad_type";
  static constexpr const char* AF_AD_ID = "adset";
  static constexpr const char* AF_MEDIUM = "af_status";
  static constexpr const char* AF_TRAFFIC_COST = "cost_cents_USD";

  // What one run of the services knows of the start-up.
  struct State {
    bool isFirebaseInitialized = false;
    bool isAFinitialized = false;
  };
  // The current service set's state.
  static State& Current();

  // Firebase, the game services, every advertising network and the ads
  // configuration are up.
  static bool isAllSdkInitialized();

  // The install's attribution data has been handled ("has_sent_conversionData").
  static bool isObtainedDeeplinkAF();
  static void SetIsObtainedDeeplinkAF(bool value);
  // "has_sent_facebook_deeplink" (nothing sets it).
  static bool isObtainedDeeplinkFB();
  static void SetIsObtainedDeeplinkFB(bool value);
  static bool checkGetSourceDone();

  std::map<ThirdPartySDK, std::function<void()>> sdkInitDic;
  ConversionDataType conversionType = ConversionDataType::Appsflyer;
  bool isEndInitFireBase = false;

  void onConversionDataSuccess(const std::string& conversionData) override;
  void onConversionDataFail(const std::string& error) override;
  void onAppOpenAttribution(const std::string& attributionData) override;
  void onAppOpenAttributionFailure(const std::string& error) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Init();
  void InitializeFirebase(std::function<void()> onDone);
  engine::Task<> InitFirebaseComponents(std::function<void()> onDone);
  engine::Task<> InitMainMediation();
  void InitializeAppsFlyers();
  engine::Task<> StartAppsFlyerConnector();
  void OnAFResponse(const vendors::AppsFlyerRequestEventArgs& e);
  void HandleConversionData(const vendors::AttributionData& data);
  void RunService(ThirdPartySDK key);

  // Firebase answers through the dispatcher; a late answer must not reach a destroyed component.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace sdk
