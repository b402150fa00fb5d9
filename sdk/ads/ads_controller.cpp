// Start-up, lookups and the listener side of the ad controller.

#include "sdk/ads/ads_controller.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "engine/core/world.h"
#include "sdk/ads/admob_instances.h"
#include "sdk/ads/ads_environment.h"
#include "sdk/ads/ads_setting.h"
#include "sdk/ads/iron_source_instances.h"
#include "sdk/ads/max_instances.h"
#include "sdk/ads/quorbel_ad_cover.h"
#include "sdk/ads/remote_int.h"
#include "sdk/services/shared/qex_init.h"
#include "sdk/services/shared/string_constants.h"
#include "sdk/services/utilities/service_set.h"

namespace sdk {
namespace {

// Keeps the factory in the current service set, so an installed factory belongs to that set and
// not to one controller.
struct FactorySlot {
  AdsController::AdapterFactory factory;
};

AdsController::AdapterFactory& Factory() { return ServiceSet::Current().Get<FactorySlot>().factory; }

// Takes the action by value, so the coroutine owns it for the whole wait. An empty action is
// skipped, since calling an empty std::function would throw.
engine::Task<> AfterRealtime(double seconds, std::function<void()> action) {
  co_await engine::WaitForSecondsRealtime(seconds);
  if (action) action();
}

}  // namespace

// Gives each position from 0 to Right an entry. The loop relies on the enum values being
// contiguous and on Right being the last.
AdsController::AdsController() {
  for (int pos = 0; pos <= static_cast<int>(QuorbelMRECPosition::Right); ++pos)
    currentMrecs[static_cast<QuorbelMRECPosition>(pos)] = MediationType::MaxApplovin;
}

AdsController::~AdsController() {
  // Routines stop first because delayed listener actions capture this controller and StartAdapters
  // holds raw adapter pointers.
  engine::Routines::StopOwner(this);
  // The adapters report to this controller; they go before it does.
  adsNetworksList.clear();
}

void AdsController::FromJson(const nlohmann::json& json) {
  // A networkConfig that is missing or not an object is skipped and leaves the present settings
  // alone.
  if (auto it = json.find("networkConfig"); it != json.end() && it->is_object()) networkConfig.FromJson(*it);
  ReadMember(json, "requireConsent", requireConsent);
  ReadMember(json, "replaceConfig", replaceConfig);
  ReadMember(json, "adScreenConfig", adScreenConfig);
}

void AdsController::SetAdapterFactory(AdapterFactory factory) { Factory() = std::move(factory); }

// An installed factory takes over for all types. Install it before InitAllAdsNetwork, which
// creates the adapters; with an empty factory the built-in classes are used.
std::unique_ptr<BaseAds> AdsController::MakeAdapter(MediationType type) {
  if (Factory()) return Factory()(type);
  switch (type) {
    case MediationType::Admob: return std::make_unique<AdmobInstances>();
    case MediationType::IronSource: return std::make_unique<IronSourceInstances>();
    case MediationType::MaxApplovin: return std::make_unique<MaxInstances>();
  }
  throw std::out_of_range("mediationType");
}

// The controller owns the task, so the destructor's StopOwner ends it.
void AdsController::Run(engine::Task<> task) { engine::Routines::Start(this, std::move(task)); }

// Returns at once and runs the action about 0.05 seconds of real time later, so whatever the
// listener does after this call comes before the action.
void AdsController::InvokeEventLater(std::function<void()> action) {
  // Owned by the controller: they end with it.
  engine::Routines::Start(&Instance(), AfterRealtime(0.05, std::move(action)));
}

// ---- start ------------------------------------------------------------------------------------------------------

void AdsController::InitAllAdsNetwork() {
  QexInit::Log("QexInit Ads controller {0}");
  if (!adsSetting) adsSetting = &AdsSetting::Instance().Init();
  adsSetting->LoadMediationSettingFromServer();

  // Falls back to 0 when asked for the remote value, and the same number goes to both the setting
  // and the controller so the two agree.
  int method = RemoteInt(StringConstants::RC_CONFIG_METHOD_SETTING, 0);
  adsSetting->configMethod = static_cast<GettingConfigMethod>(method);
  loadConfigMode = static_cast<GettingConfigMethod>(method);

  // The two mediation switches the adapters read.
  AdsEnvironment& environment = AdsEnvironment::Current();
  environment.admobTemp = adsSetting->admobTemp;
  environment.ingameAdScreenList = adsSetting->ingameAdScreenList;

  // Turns the network-to-formats table round into format-to-networks. If one network lists banner
  // and interstitial and a second lists only banner, banner gets both networks and interstitial
  // gets the first. Clearing it first keeps a repeated start from adding duplicates.
  mediationFormats.clear();
  for (const auto& [network, formats] : adsSetting->mediationFormat2.mediationFormats)
    for (AdType format : formats) mediationFormats[format].push_back(network);

  // A start routine from an earlier call may still be waiting on an adapter, so it must stop
  // before the list that owns the adapters is cleared.
  engine::Routines::Stop(startRoutine_);
  MediationPercent weights = adsSetting->GetMediationPercent();
  // mediationList holds plain pointers to adapters owned by adsNetworksList, so the two are
  // emptied together.
  mediationList.clear();
  adsNetworksList.clear();
  for (MediationType type : adsSetting->mediationList) {
    std::unique_ptr<BaseAds> adapter = MakeAdapter(type);
    switch (type) {
      case MediationType::Admob: adapter->mediationPercent = weights.Admob; break;
      case MediationType::IronSource: adapter->mediationPercent = weights.Ironsource; break;
      case MediationType::MaxApplovin: adapter->mediationPercent = weights.MaxApplovin; break;
    }
    adsNetworksList.push_back(std::move(adapter));
  }
  // Runs parallel to adsNetworksList by index. Each weight stays 0 until StartAdapter starts that
  // adapter, so one without formats keeps 0.
  mediationWeights.assign(adsNetworksList.size(), 0.0f);

  // With consent required the adapters start one after another in a routine; otherwise all of them
  // are started within this call.
  if (requireConsent) {
    startRoutine_ = engine::Routines::Start(this, StartAdapters());
  } else {
    for (size_t i = 0; i < adsNetworksList.size(); ++i) StartAdapter(i);
  }
  // Says that start-up was requested, not that the SDKs are ready; CheckAllSdkInitialized answers
  // that.
  hasCallsdkInitialized = true;
}

engine::Task<> AdsController::StartAdapters() {
  for (size_t i = 0; i < adsNetworksList.size(); ++i) {
    // An adapter that was not started is passed over without waiting, as there is no
    // initialisation to wait for.
    if (!StartAdapter(i)) continue;
    BaseAds* adapter = adsNetworksList[i].get();
    // The next adapter starts one second after this one reports that it is initialised. The lambda
    // keeps a raw pointer, which is valid because InitAllAdsNetwork and the destructor stop this
    // routine before they free the adapters.
    co_await engine::WaitUntil([adapter] { return adapter->sdkInitialized; });
    co_await engine::WaitForSeconds(1.0);
  }
}

// Expects a valid index and a set adsSetting. Only here does an adapter get its weight and its
// place in mediationList, so StartedAdapter finds started adapters only.
bool AdsController::StartAdapter(size_t index) {
  BaseAds* adapter = adsNetworksList[index].get();
  const std::vector<AdType>* formats = adsSetting->mediationFormat2.mediationFormats.TryGetValue(adapter->Type());
  if (!formats) {
    engine::Log::Warning("ads: " + adapter->SOURCE + " has no formats set up; it is not started");
    return false;
  }
  adapter->InitAdsNetWork(this, *formats);
  adapter->validated = true;
  mediationWeights[index] = static_cast<float>(adapter->mediationPercent);
  mediationList[adapter->Type()] = adapter;
  return true;
}

// Looks at every created adapter, including those StartAdapter turned down, and is true for an
// empty list.
bool AdsController::CheckAllSdkInitialized() const {
  for (const auto& adapter : adsNetworksList)
    if (!adapter->sdkInitialized) return false;
  return true;
}

// ---- lookups ----------------------------------------------------------------------------------------------------

BaseAds* AdsController::AdapterAt(int index) const {
  // The negative check has to come before the cast to size_t, which would turn -1 into a huge
  // index.
  if (index < 0 || index >= static_cast<int>(adsNetworksList.size())) return nullptr;
  return adsNetworksList[static_cast<size_t>(index)].get();
}

// The controller keeps ownership. The pointer is good only until the next InitAllAdsNetwork, which
// destroys the adapters.
BaseAds* AdsController::StartedAdapter(MediationType type) const {
  auto it = mediationList.find(type);
  return it == mediationList.end() ? nullptr : it->second;
}

const std::vector<MediationType>& AdsController::NetworksOf(AdType type) const {
  // Static, so the returned reference stays valid when the format has no networks.
  static const std::vector<MediationType> kNone;
  auto it = mediationFormats.find(type);
  return it == mediationFormats.end() ? kNone : it->second;
}

QuorbelAdCover* AdsController::AdCover() {
  // Looked up each time: the cover lives in a scene and may be gone or replaced.
  _adCover = engine::World::FindObjectOfType<QuorbelAdCover>(true);
  return _adCover;
}

// Unlike NetworksOf, it logs an error for a format without networks and returns a copy the caller
// may change.
std::vector<MediationType> AdsController::GetMediationsByFormat(AdType type) {
  auto it = mediationFormats.find(type);
  if (it == mediationFormats.end()) {
    engine::Log::Error(engine::Format("No mediation setup for this ad format {0}", ToString(type)));
    return {};
  }
  return it->second;
}

// Returns the first adapter in list order that accepts the source name, or null.
BaseAds* AdsController::GetBaseAdsInstance(const std::string& source) {
  for (const auto& adapter : adsNetworksList)
    if (adapter->ValidateNetwork(source)) return adapter.get();
  return nullptr;
}

// Setting the index already in use moves to the next one, and anything out of range wraps to 0.
// With three adapters and index 1, setting 1 gives 2, and setting 2 after that gives 0. With no
// adapters the index is 0, for which AdapterAt returns null.
void AdsController::SetAdsNetworkIndex(int value) {
  if (value == _adsNetIndex) value = _adsNetIndex + 1;
  if (value < 0 || value >= static_cast<int>(adsNetworksList.size())) value = 0;
  _adsNetIndex = value;
}

void AdsController::ShowWifiSetting() {
  // An Android intent (action "android.settings.WIFI_SETTINGS", category
  // "android.intent.category.DEFAULT", new task); other platforms have no such screen.
  engine::Log::Warning("ads: the Wi-Fi settings screen (android.settings.WIFI_SETTINGS) exists only on Android");
}

// Formats without a tracked position return their own format name.
std::string AdsController::GetAdsPosition(AdType type) {
  switch (type) {
    case AdType::rewarded_video: return ToString(currentRewardPosition);
    case AdType::interstitial: return ToString(currentInterPosition);
    case AdType::banner: return ToString(currentBannerPositionType);
    default: return ToString(type);
  }
}

std::string AdsController::getLogPositon(AdType adType) {
  if (adType == AdType::interstitial) return ToString(Instance().currentInterPosition);
  if (adType == AdType::rewarded_video) return ToString(Instance().currentRewardPosition);
  return "others";
}

// ---- listener ---------------------------------------------------------------------------------------------------

void AdsController::OnInterstitialLoadFail(const std::string& source) {
  engine::Log::Debug("OnInterstitialLoadFail " + source);
}

void AdsController::OnInterstitialSuccess(const std::string& source) {
  engine::Log::Debug("OnInterstitialSuccess " + source);
  // The callback is read when the action runs, not when the ad closes. Calling a local copy lets
  // the callback replace onInterstitialClosed without destroying the function being executed.
  InvokeEventLater([this] {
    BoolAction closed = onInterstitialClosed;
    if (closed) closed(true);
    OnIntersAdsClose.Invoke();
  });
  // Runs before the delayed callbacks above, which have only been scheduled at this point.
  RecordWatchTime(AdType::interstitial);
}

// A failed show also raises OnIntersAdsClose, after the failure callback, so code waiting for the
// close goes on in both cases. CloseHandling runs before either of them.
void AdsController::OnInterstitialFail(const std::string& error, bool moveNext) {
  engine::Log::Debug("OnInterstitialFail " + error);
  InvokeEventLater([this, moveNext] {
    BoolAction failed = onInterstitialShowFailed;
    if (failed) failed(moveNext);
    OnIntersAdsClose.Invoke();
  });
  CloseHandling();
}

void AdsController::OnRewardedAdsLoadFail(const std::string& source) {
  engine::Log::Debug("OnRewardedAdsLoadFail " + source);
}

void AdsController::OnRewardedAdsClose(const std::string& source, bool gotRewarded) {
  engine::Log::Debug(engine::Format("OnRewardedAdsClose {0} gotRewarded {1}", source, gotRewarded));
  // Set at every rewarded close, whether or not the reward was earned; gotRewarded carries that to
  // the callback and the event.
  lastAdsShowingWasRewarded = true;
  InvokeEventLater([this, gotRewarded] {
    BoolAction closed = onRewardedClosed;
    if (closed) closed(gotRewarded);
    OnRewardAdsClose.Invoke(gotRewarded);
  });
  RecordWatchTime(AdType::rewarded_video);
}

// Reports through onRewaredShowFailed alone, and does so after CloseHandling has run.
void AdsController::OnRewardedAdsFail(const std::string& error, bool moveNext) {
  engine::Log::Debug("OnRewardedAdsFail " + error);
  InvokeEventLater([this, moveNext] {
    BoolAction failed = onRewaredShowFailed;
    if (failed) failed(moveNext);
  });
  CloseHandling();
}

// Only raises a flag; no new banner is requested here.
void AdsController::OnBannerLoadFail(const std::string& source) { recallBanner = true; }

// Raised directly, without the short delay the interstitial and rewarded callbacks go through.
void AdsController::OnOpenAdsClose() { OnAppOpenAdsClose.Invoke(); }

void AdsController::OnAdsClose() { CloseHandling(); }

void AdsController::OnAdsOpen() { OnAdShowStart.Invoke(); }

}  // namespace sdk
