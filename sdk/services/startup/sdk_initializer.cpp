/*
 * Runs the start-up as a chain of coroutines in which each step waits for a flag raised by the one
 * before. Start leads to Init, which requests the Firebase check; InitFirebaseComponents waits for
 * its answer and then launches InitMainMediation, which starts the ad networks, AppsFlyer and the
 * game services through the sdkInitDic table. Progress is kept in a State held by the current
 * ServiceSet, so the static queries work without a component. AppsFlyer callbacks arrive
 * separately through a process-wide forwarder, and the first usable attribution data becomes
 * analytics user properties.
 */
#include "sdk/services/startup/sdk_initializer.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "engine/core/time.h"
#include "engine/platform/sleep_timeout.h"
#include "sdk/ads/ads_config_manager.h"
#include "sdk/ads/ads_controller.h"
#include "sdk/ads/open_ads_controller.h"
#include "sdk/services/analytics/analytics_retention_reporter.h"
#include "sdk/services/analytics/game_analytics_ads_analytics.h"
#include "sdk/services/analytics/game_analytics.h"
#include "sdk/services/analytics/game_analytics_v2.h"
#include "sdk/services/backend/game_services.h"
#include "sdk/services/remote_config/remote_config_manager.h"
#include "sdk/services/shared/qex_init.h"
#include "sdk/services/startup/game_sdk_settings.h"
#include "sdk/services/startup/sdk_data_assets.h"
#include "sdk/services/stored_state/player_data_model.h"
#include "sdk/services/stored_state/quorbel_player_prefs.h"
#include "sdk/vendors/firebase/firebase_app.h"
#include "sdk/vendors/firebase/firebase_messaging.h"
#include "sdk/services/utilities/service_set.h"

namespace sdk {
namespace {

using vendors::AppsFlyer;

// Both flags live in the stored preferences, so they outlast the process: attribution handled in
// one start stays handled in the next.
constexpr const char* PREF_OBTAINED_DEEPLINK_AF = "has_sent_conversionData";
constexpr const char* PREF_OBTAINED_DEEPLINK_FB = "has_sent_facebook_deeplink";

// AppsFlyer keeps a plain pointer to its listener for the whole process;
// this one outlives every start-up component and passes each call on to the
// live one.
class ConversionForwarder : public vendors::IAppsFlyerConversionData {
 public:
  // A later component's Attach replaces the earlier target, so calls go to the one attached last.
  void Attach(SDKInitializer* target, std::weak_ptr<bool> alive) {
    target_ = target;
    alive_ = std::move(alive);
  }
  void onConversionDataSuccess(const std::string& data) override {
    if (auto* t = Target()) t->onConversionDataSuccess(data);
  }
  void onConversionDataFail(const std::string& error) override {
    if (auto* t = Target()) t->onConversionDataFail(error);
  }
  void onAppOpenAttribution(const std::string& data) override {
    if (auto* t = Target()) t->onAppOpenAttribution(data);
  }
  void onAppOpenAttributionFailure(const std::string& error) override {
    if (auto* t = Target()) t->onAppOpenAttributionFailure(error);
  }

 private:
  // Gives the target only while its component is usable. The lock fails once the component is
  // gone, and the flag turns false in OnDestroy, which covers an object that is destroyed but not
  // yet freed. In both cases the callback is dropped.
  SDKInitializer* Target() const {
    auto alive = alive_.lock();
    return alive && *alive ? target_ : nullptr;
  }
  SDKInitializer* target_ = nullptr;
  std::weak_ptr<bool> alive_;
};

// The function-local static is built on first use and keeps one address, which is what a listener
// pointer held by AppsFlyer needs.
ConversionForwarder& Forwarder() {
  static ConversionForwarder forwarder;
  return forwarder;
}

// One row of the attribution fields that become the traffic user properties.
struct TrafficField {
  const char* dataName;
  const char* userProperty;
  // The value is appended directly to this text, hence the trailing space in each row.
  const char* presentLog;
  const char* absentLog;
};

constexpr TrafficField kTrafficFields[] = {
    {SDKInitializer::AF_MEDIUM, "traffic_medium", "AF_medium ", "No AF_medium"},
    {SDKInitializer::AF_SOURCE, "traffic_source", "AF_SOURCE ", "No AF_SOURCE"},
    {SDKInitializer::AF_CAMPAIGN, "traffic_campaign", "AF_CAMPAIGN ", "No AF_CAMPAIGN"},
    {SDKInitializer::AF_ADTYPE, "traffic_ad_type", "AF_ADTYPE ", "No AF_ADTYPE"},
    {SDKInitializer::AF_AD_ID, "traffic_ad_id", "AF_AD_ID ", "No AF_AD_ID"},
    {SDKInitializer::AF_TRAFFIC_COST, "traffic_cost", "AF_TRAFFIC_COST ", "No AF_TRAFFIC_COST"},
};

// Has three outcomes: null when no entry has the name, a pointer to an empty optional when the
// entry has no value, and a pointer to the value otherwise. The first of several equal names wins.
// The pointer refers into `data` and must not outlive it.
const std::optional<std::string>* Find(const vendors::AttributionData& data, std::string_view name) {
  for (const auto& entry : data)
    if (entry.name == name) return &entry.value;
  return nullptr;
}

// Every entry with a value, as event parameters in the data's order.
GameAnalytics::Parameters ParametersOf(const vendors::AttributionData& data) {
  GameAnalytics::Parameters parameters;
  for (const auto& entry : data)
    if (entry.value) parameters.emplace_back(entry.name, *entry.value);
  return parameters;
}

}  // namespace

SDKInitializer::State& SDKInitializer::Current() { return ServiceSet::Current().Get<State>(); }

// AppsFlyer is not part of this condition, although InitMainMediation waits for it before starting
// the game services.
bool SDKInitializer::isAllSdkInitialized() {
  return Current().isFirebaseInitialized && GameServices::isReady() &&
         AdsController::Instance().CheckAllSdkInitialized() && AdsConfigManager::Instance().isInitialized;
}

bool SDKInitializer::isObtainedDeeplinkAF() { return QuorbelPlayerPrefs::GetBool(PREF_OBTAINED_DEEPLINK_AF, false); }
void SDKInitializer::SetIsObtainedDeeplinkAF(bool value) { QuorbelPlayerPrefs::SetBool(PREF_OBTAINED_DEEPLINK_AF, value); }
bool SDKInitializer::isObtainedDeeplinkFB() { return QuorbelPlayerPrefs::GetBool(PREF_OBTAINED_DEEPLINK_FB, false); }
void SDKInitializer::SetIsObtainedDeeplinkFB(bool value) { QuorbelPlayerPrefs::SetBool(PREF_OBTAINED_DEEPLINK_FB, value); }
// One source is enough: either flag ends the search for where the install came from.
bool SDKInitializer::checkGetSourceDone() { return isObtainedDeeplinkAF() || isObtainedDeeplinkFB(); }

void SDKInitializer::Awake() {
  // What the stored state and the ad layer report from here on reaches Firebase and AppsFlyer.
  AnalyticsRetentionReporter::Install();
  GameAnalyticsAdsAnalytics::Install();
  OpenAdsController::Current().isAllSdkInitialized = &SDKInitializer::isAllSdkInitialized;
  // Done in Awake so that the forwarder has a target before InitializeAppsFlyers passes it to the
  // SDK.
  Forwarder().Attach(this, alive_);
}

void SDKInitializer::Start() { Init(); }

// Callbacks hold only a weak reference to this flag and test it before touching `this`, so
// clearing it silences those still pending.
void SDKInitializer::OnDestroy() { *alive_ = false; }

void SDKInitializer::Init() {
  engine::SleepTimeout::SetNeverSleep(true);
  // Taking the profile snapshot here places it before CheckRetention, the last step of the chain,
  // so its day and engagement fields show what earlier starts stored.
  PlayerDataModel::GetPlayerData();
  RemoteConfigManager::SetDefaultParam();
  SDKDataAssets::Instance().ParseData();
  conversionType = ConversionDataType::Appsflyer;
  InitializeFirebase([this] {
    // The table must be filled before InitMainMediation runs, because RunService passes over a
    // missing key without any report.
    sdkInitDic = {
        {ThirdPartySDK::APPSFLYER, [this] { InitializeAppsFlyers(); }},
        {ThirdPartySDK::QUORBEL_ADS_SERVICES, [] { AdsController::Instance().InitAllAdsNetwork(); }},
        {ThirdPartySDK::TRAVIK_SERVICES,
         [] {
           if (GameServices* services = GameServices::Instance()) services->Initialize();
         }},
    };
    StartCoroutine(InitMainMediation());
  });
}

void SDKInitializer::InitializeFirebase(std::function<void()> onDone) {
  engine::Log::Debug("Firebase: InitializeFirebase");
  vendors::FirebaseMessaging::Instance().AddTokenReceived([](const std::string&) {});
  vendors::FirebaseMessaging::Instance().AddMessageReceived([](const vendors::FirebaseMessage&) {});
  std::weak_ptr<bool> alive = alive_;
  vendors::FirebaseApp::Instance().CheckAndFixDependenciesAsync([this, alive](vendors::DependencyStatus status) {
    auto live = alive.lock();
    if (!live || !*live) return;
    if (status != vendors::DependencyStatus::Available)
      engine::Log::Error(engine::Format("Could not resolve all Firebase dependencies: {0}", vendors::ToString(status)));
    else
      QexInit::Log("QexInit Firebase: Initialize Success {0}");
    // Marks the end of the check, not its success: it is set for every status, so the chain goes
    // on after an error has been logged.
    isEndInitFireBase = true;
  });
  // The flag stays true once set, so it makes no difference whether the answer comes before or
  // after this coroutine starts waiting.
  StartCoroutine(InitFirebaseComponents(std::move(onDone)));
}

engine::Task<> SDKInitializer::InitFirebaseComponents(std::function<void()> onDone) {
  co_await engine::WaitUntil([this] { return isEndInitFireBase; });
  RemoteConfigManager::InitializeRemoteConfig();
  GameAnalytics::SetIsFirebaseInitialized(true);
  RemoteConfigManager::Current().isFirebaseInitialized = true;
  // Raised before onDone, so the first wait in InitMainMediation is already met when it is
  // launched from there.
  Current().isFirebaseInitialized = true;
  GameAnalyticsV2::GetEventIDFromServer();
  QexInit::Log("QexInit Firebase: Initialize component {0}");
  if (onDone) onDone();
}

engine::Task<> SDKInitializer::InitMainMediation() {
  RemoteConfigManager::Current().OnRemoteConfigDone.Add(
      [] { AdsConfigManager::Instance().LoadAudienceDataFromServer(); });
  QexInit::Log("QexInit InitMainMediation {0}");
  co_await engine::WaitUntil([] { return Current().isFirebaseInitialized; });
  // The ad networks start only after the remote configuration fetch has ended.
  co_await engine::WaitUntil([] { return RemoteConfigManager::Current().firebaseFectchComplete; });

  RunService(ThirdPartySDK::QUORBEL_ADS_SERVICES);
  co_await engine::WaitUntil([] { return AdsController::Instance().CheckAllSdkInitialized(); });

  switch (conversionType) {
    case ConversionDataType::Appsflyer:
      RunService(ThirdPartySDK::APPSFLYER);
      // Released by the first AppsFlyer response or by the deadline in StartAppsFlyerConnector,
      // whichever comes first. It is the only wait in this sequence with a time limit set in this
      // class.
      co_await engine::WaitUntil([] { return Current().isAFinitialized; });
      break;
    case ConversionDataType::Adjust:
      break;
    default:
      throw std::out_of_range("conversionType");
  }

  RunService(ThirdPartySDK::TRAVIK_SERVICES);
  co_await engine::WaitUntil([] { return GameServices::isReady(); });

  // Runs last, once the game services are ready; its events and user properties go out through the
  // reporter installed in Awake.
  PlayerDataModel::CheckRetention();
}

void SDKInitializer::RunService(ThirdPartySDK key) {
  auto entry = sdkInitDic.find(key);
  if (entry != sdkInitDic.end() && entry->second) entry->second();
}

void SDKInitializer::InitializeAppsFlyers() {
  QexInit::Log("QexInit AF {0}");
  engine::Log::Debug("AppsFlyer Init");
  AppsFlyer& appsFlyer = AppsFlyer::Instance();
  std::weak_ptr<bool> alive = alive_;
  // Registered before StartSdk so that the response to the first request is not missed.
  appsFlyer.AddOnRequestResponse([this, alive](const vendors::AppsFlyerRequestEventArgs& e) {
    auto live = alive.lock();
    if (live && *live) OnAFResponse(e);
  });
  appsFlyer.SetIsDebug(false);
  appsFlyer.InitSdk(GameSDKSettings::appsflyerKey, GameSDKSettings::appleAppId,
                    conversionType == ConversionDataType::Appsflyer ? &Forwarder() : nullptr);
  appsFlyer.StartSdk();
  StartCoroutine(StartAppsFlyerConnector());
}

engine::Task<> SDKInitializer::StartAppsFlyerConnector() {
  QexInit::Log("QexInit AF connector {0}");
  // The limit counts from the start of the application, not from this call. If the ad networks
  // were ready only after 5 seconds, the 3-second limit has already passed and the first test
  // succeeds.
  co_await engine::WaitUntil(
      [] { return Current().isAFinitialized || engine::Time::RealtimeSinceStartup() > kAppsFlyerWaitSeconds; });
  // On a timeout this is what releases InitMainMediation; after a response it changes nothing.
  Current().isAFinitialized = true;
  vendors::AppsFlyerAdRevenue::Instance().Start();
}

void SDKInitializer::OnAFResponse(const vendors::AppsFlyerRequestEventArgs& e) {
  // Only the first response counts, whatever its status code; one that arrives after the deadline
  // is ignored too.
  if (Current().isAFinitialized) return;
  AppsFlyer::Instance().AFLog("AppsFlyerOnRequestResponse", " status code " + std::to_string(e.statusCode));
  Current().isAFinitialized = true;
}

void SDKInitializer::onConversionDataSuccess(const std::string& conversionData) {
  QexInit::Log("QexInit AF conversion success {0}");
  AppsFlyer::Instance().AFLog("didReceiveConversionData", conversionData);
  // Returning before HandleConversionData leaves the stored flag unset, so a later delivery with
  // content can still be used.
  if (conversionData.empty()) return;
  HandleConversionData(AppsFlyer::CallbackStringToDictionary(conversionData));
}

void SDKInitializer::HandleConversionData(const vendors::AttributionData& data) {
  if (isObtainedDeeplinkAF()) return;
  // Set before the reporting, so any further delivery, in this start or a later one, returns at
  // the check above.
  SetIsObtainedDeeplinkAF(true);
  for (const TrafficField& field : kTrafficFields) {
    const std::optional<std::string>* value = Find(data, field.dataName);
    // A missing entry and an entry without a value are treated alike. Data with a campaign but no
    // cost_cents_USD reports traffic_campaign with its value and traffic_cost as "Unknown". An
    // empty string still counts as a value.
    if (!value || !*value) {
      engine::Log::Debug(field.absentLog);
      GameAnalytics::LogFirebaseUserProperty(field.userProperty, "Unknown");
      continue;
    }
    engine::Log::Debug(field.presentLog + **value);
    // Comparing as string_view compares the text, not the addresses. The media source is the one
    // field also kept in the preferences, and the property is reported from the stored copy.
    if (std::string_view(field.dataName) == AF_SOURCE) {
      QuorbelPlayerPrefs::SetCampaignSource(**value);
      GameAnalytics::LogFirebaseUserProperty(field.userProperty, QuorbelPlayerPrefs::CampaignSource());
    } else {
      GameAnalytics::LogFirebaseUserProperty(field.userProperty, **value);
    }
  }
  // Carries every entry that has a value, including those with no row in kTrafficFields.
  GameAnalytics::LogEventFirebase("didReceiveConversionData", ParametersOf(data));
  GameAnalytics::LogFirebaseUserProperty(MMP_SOURCE, ToString(conversionType));
}

void SDKInitializer::onConversionDataFail(const std::string& error) {
  AppsFlyer::Instance().AFLog("didReceiveConversionDataWithError", error);
}

void SDKInitializer::onAppOpenAttribution(const std::string& attributionData) {
  QexInit::Log("QexInit AF attribution success {0}");
  AppsFlyer::Instance().AFLog("onAppOpenAttribution", attributionData);
  if (attributionData.empty()) return;
  // Unlike conversion data, this is not limited to once per install: each non-empty call logs an
  // event.
  GameAnalytics::LogEventFirebase("onAppOpenAttribution",
                                  ParametersOf(AppsFlyer::CallbackStringToDictionary(attributionData)));
}

void SDKInitializer::onAppOpenAttributionFailure(const std::string& error) {
  AppsFlyer::Instance().AFLog("onAppOpenAttributionFailure", error);
}

}  // namespace sdk
