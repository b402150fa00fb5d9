#pragma once
// A clean ad policy for tests: a fresh set of services, remote values
// the test sets, stand-in adapters whose readiness the test controls (or the
// real adapters over the simulated networks), and a recorder of what the
// policy reports to analytics.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/clock.h"
#include "engine/platform/main_thread_dispatcher.h"
#include "engine/platform/network.h"
#include "engine/platform/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "sdk/ads/ad_screen_config.h"
#include "sdk/ads/ads_config_manager.h"
#include "sdk/ads/ads_controller.h"
#include "sdk/ads/ads_replace_config.h"
#include "sdk/ads/ads_setting.h"
#include "sdk/ads/ads_test_support.h"
#include "sdk/ads/ads_user_property.h"
#include "sdk/ads/open_ads_controller.h"
#include "sdk/ads/quorbel_ad_cover.h"
#include "sdk/services/remote_config/remote_config_manager.h"
#include "sdk/services/stored_state/player_data_model.h"
#include "sdk/services/stored_state/quorbel_player_prefs.h"
#include "sdk/vendors/firebase/firebase_remote_config.h"
#include "sdk/vendors/vendor_settings.h"

namespace adpolicy {

// Remote values by key; keys without a value answer the registered default.
class FakeRemoteConfig : public sdk::vendors::FirebaseRemoteConfig {
 public:
  // Points at the running fixture's `remote` map. It is static because the instance itself is
  // handed over to FirebaseRemoteConfig, and null between tests, which GetValue allows for.
  static inline std::map<std::string, std::string, std::less<>>* values = nullptr;

  void SetDefaultsAsync(const sdk::vendors::ConfigDefaults&, std::function<void()> done) override {
    if (done) done();
  }
  void FetchAsync(double, std::function<void(const sdk::vendors::ConfigInfo&)> done) override { done(Info()); }
  void ActivateAsync(std::function<void(bool)> done) override { done(false); }
  sdk::vendors::ConfigValue GetValue(std::string_view key) const override {
    if (values)
      if (auto it = values->find(key); it != values->end())
        return sdk::vendors::ConfigValue(it->second, sdk::vendors::ValueSource::RemoteValue);
    for (const auto& [k, v] : sdk::RemoteConfigManager::Current().defaults)
      if (k == key) return sdk::vendors::ConfigValue::FromDefault(v);
    return {};
  }
  sdk::vendors::ConfigInfo Info() const override { return {}; }
};

// An adapter whose readiness and results the test sets; every call it gets
// is recorded ("ShowInterstitial", "Banner Bot show", …).
class FakeAds : public sdk::BaseAds {
 public:
  // The source name is the text that listener calls, logs and analytics records carry, for example
  // "ironsource" in "ads_show_request ironsource|Next|interstitial|L1".
  explicit FakeAds(sdk::MediationType type) : BaseAds(SourceOf(type), type) {}

  static std::string SourceOf(sdk::MediationType type) {
    switch (type) {
      case sdk::MediationType::MaxApplovin: return "maxapplovin";
      case sdk::MediationType::IronSource: return "ironsource";
      case sdk::MediationType::Admob: return "admob";
    }
    // Reached for a mediation type without a case above.
    return "unknown";
  }

  // By default a fake comes up at once but has no interstitial, rewarded or app open ad to show,
  // so a test switches on just what it needs.
  bool interReady = false;
  bool rewardReady = false;
  bool openReady = false;
  bool openLoaded = true;
  // When false, Init is only recorded and the test sets sdkInitialized itself, which lets it hold
  // a network back.
  bool initialisesAtOnce = true;
  std::vector<std::string> calls;

  void InitAdsNetWork(sdk::IAdsListener* listener, std::vector<sdk::AdType> formats) override {
    // The base implementation must still run: nothing here sets adsListener, which the Close
    // methods below call.
    BaseAds::InitAdsNetWork(listener, std::move(formats));
    calls.push_back("Init");
    if (initialisesAtOnce) sdkInitialized = true;
  }
  bool CanShowIntersAd() override { return interReady; }
  bool CanShowRewardsAd() override { return rewardReady; }
  bool ShowInterstitial() override {
    // The call is recorded before the result is known, so Count also sees requests that fail. A
    // successful show reports nothing further and leaves the ad ready; it stays open until the
    // test calls CloseInterstitial.
    calls.push_back("ShowInterstitial");
    return interReady;
  }
  bool ShowRewardedVideo() override {
    calls.push_back("ShowRewardedVideo");
    return rewardReady;
  }
  bool ShowOpenAdIfAvailable() override {
    calls.push_back("ShowOpenAd");
    return openReady;
  }
  bool IsOpenAdsHasLoaded() override { return openLoaded; }
  void ShowBannerSingle(bool show, sdk::QuorbelBannerPosition pos) override {
    // Gives lines such as "Banner Bot show", so one list keeps the order of calls across formats.
    calls.push_back(std::string("Banner ") + sdk::ToString(pos) + (show ? " show" : " hide"));
  }
  void ShowMrecSingle(bool show, sdk::QuorbelMRECPosition pos) override {
    calls.push_back(std::string("Mrec ") + sdk::ToString(pos) + (show ? " show" : " hide"));
  }
  void ShowMrec(bool visible) override { calls.push_back(std::string("MainMrec ") + (visible ? "show" : "hide")); }
  void ShowExtraMrec(bool visible) override {
    calls.push_back(std::string("ExtraMrec ") + (visible ? "show" : "hide"));
  }
  void ShowBannerBot(bool visible) override {
    calls.push_back(std::string("BannerBot ") + (visible ? "show" : "hide"));
  }
  void ShowBannerTop(bool visible) override {
    calls.push_back(std::string("BannerTop ") + (visible ? "show" : "hide"));
  }
  bool ValidateNetwork(const std::string& sourceCode) override { return SameSource(sourceCode, SOURCE); }
  std::string GetSource() override { return SOURCE; }

  // What a network reports when the player closes its ad.
  void CloseInterstitial() {
    // The format's own result goes first and the general close second, both within this call. The
    // delays that tests measure start here.
    adsListener->OnInterstitialSuccess(SOURCE);
    adsListener->OnAdsClose();
  }
  // False stands for a video closed without earning its reward; it is still reported as a close,
  // not as a failure.
  void CloseRewarded(bool rewarded) {
    adsListener->OnRewardedAdsClose(SOURCE, rewarded);
    adsListener->OnAdsClose();
  }
  void CloseOpenAd() {
    adsListener->OnOpenAdsClose();
    adsListener->OnAdsClose();
  }
  int Count(const std::string& call) const {
    int n = 0;
    // Matches whole strings, so "Banner" does not count "Banner Bot show".
    for (const auto& c : calls) n += c == call;
    return n;
  }
};

// Records what a callback received ("fail False", "success True").
struct CallbackLog {
  std::vector<std::string> calls;
  sdk::AdsController::BoolAction Fail() {
    // The callback keeps a pointer to this log and may run several frames later, so the log must
    // stay in scope and in place until then.
    return [this](bool v) { calls.push_back(std::string("fail ") + (v ? "True" : "False")); };
  }
  sdk::AdsController::BoolAction Success() {
    return [this](bool v) { calls.push_back(std::string("success ") + (v ? "True" : "False")); };
  }
  sdk::AdsController::BoolAction Close() {
    return [this](bool v) { calls.push_back(std::string("close ") + (v ? "True" : "False")); };
  }
};

class AdsPolicyTest : public adtest::AdWorldTest {
 protected:
  void SetUp() override {
    AdWorldTest::SetUp();
    engine::MainThreadDispatcher::Install();  // backend answers arrive in the frames the test steps
    engine::Clock::ResetForTests();
    StartPolicy();
  }
  void TearDown() override {
    FakeRemoteConfig::values = nullptr;
    engine::Clock::ResetForTests();
    AdWorldTest::TearDown();
  }

  // A new process over the same store, clock and ad simulation: a fresh set
  // of services, Firebase up with the test's remote values, the stand-in
  // adapters.
  void Restart() {
    RestartServices();
    StartPolicy();
  }

  // What every start of the test's process has: the recorders, Firebase up
  // with the test's remote values, the stand-in adapters, the network up.
  void StartPolicy() {
    sdk::vendors::VendorSettings::Set({});
    engine::Network::SetReachable(true);
    sdk::AdsAnalytics::Set(std::make_unique<adtest::RecordingAnalytics>());
    sdk::AdsUserProperty::Set(
        [this](const std::string& name, const std::string& value) { userProperties.push_back(name + "=" + value); });
    FakeRemoteConfig::values = &remote;
    sdk::vendors::FirebaseRemoteConfig::SetInstance(std::make_unique<FakeRemoteConfig>());
    sdk::RemoteConfigManager::SetDefaultParam();
    sdk::RemoteConfigManager::Current().isFirebaseInitialized = true;
    UseFakeAdapters();
  }

  void UseFakeAdapters() {
    sdk::AdsController::SetAdapterFactory([this](sdk::MediationType type) {
      auto adapter = std::make_unique<FakeAds>(type);
      // The pointer is taken before ownership passes to the caller of the factory. It stays valid
      // as long as that owner keeps the adapter, and a new adapter of the same type replaces it.
      fakes[type] = adapter.get();
      return adapter;
    });
  }

  // Starts the networks of `formats` (in order) at once, with the remote shares `mediationConfig`.
  sdk::AdsController& Start(const std::vector<std::pair<sdk::MediationType, std::vector<sdk::AdType>>>& formats,
                            const std::string& mediationConfig = "") {
    // An empty text leaves an earlier share setting as it is. The value has to be stored before
    // InitAllAdsNetwork, which turns the shares into weights.
    if (!mediationConfig.empty()) remote["mediation_config"] = mediationConfig;
    sdk::AdsSetting& setting = sdk::AdsSetting::Instance();
    setting.mediationFormat2.mediationFormats = {};
    for (const auto& [type, list] : formats) setting.mediationFormat2.mediationFormats.Set(type, list);
    // The order of these keys decides the indices that the network picks return.
    setting.mediationList = setting.mediationFormat2.mediationFormats.Keys();
    sdk::AdsController& ads = sdk::AdsController::Instance();
    // With consent required the networks would start one after another over several frames;
    // without it they start inside the next call.
    ads.requireConsent = false;
    ads.InitAllAdsNetwork();
    return ads;
  }

  // MAX alone, serving every format it has.
  sdk::AdsController& StartMax() {
    using F = sdk::AdType;
    return Start(
        {{sdk::MediationType::MaxApplovin, {F::rewarded_video, F::interstitial, F::banner, F::app_open, F::mrec}}});
  }

  // Applies a capping configuration text the way a start without backend does: from the stored copy.
  void ApplyCappingConfig(const std::string& text) {
    // The load takes its text from this stored entry, so it has to be written first. Running the
    // pending dispatcher work afterwards means a test need not step a frame before showing an ad.
    engine::Prefs::SetString("inter_data_config", text);
    sdk::AdsConfigManager::Instance().LoadAudienceDataFromServer();
    engine::MainThreadDispatcher::RunPending();
  }

  // A cover in the scene: the component with its cover, ad-break and text objects.
  sdk::QuorbelAdCover* AddCover() {
    auto* root = engine::GameObject::Create("AdCover");
    auto* cover = root->AddComponent<sdk::QuorbelAdCover>();
    cover->adCover = engine::GameObject::Create("Cover", &root->transform());
    cover->adBreak = engine::GameObject::Create("AdBreak", &root->transform());
    cover->updatePopup = engine::GameObject::Create("UpdatePopup", &root->transform());
    cover->coverTxt =
        engine::GameObject::Create("CoverText", &cover->adCover->transform())->AddComponent<engine::Text>();
    cover->adBreakTxt =
        engine::GameObject::Create("AdBreakText", &cover->adBreak->transform())->AddComponent<engine::Text>();
    cover->updateBtn =
        engine::GameObject::Create("UpdateButton", &cover->updatePopup->transform())->AddComponent<engine::Button>();
    // Everything starts hidden, so a cover found active later was turned on after this point.
    for (auto* object : {cover->adCover, cover->adBreak, cover->updatePopup}) object->SetActive(false);
    return cover;
  }

  // Throws std::out_of_range if the factory has not yet made an adapter of this type.
  FakeAds& Fake(sdk::MediationType type) { return *fakes.at(type); }
  FakeAds& Max() { return Fake(sdk::MediationType::MaxApplovin); }

  std::map<std::string, std::string, std::less<>> remote;
  // Not owned: the adapters belong to whoever called the factory.
  std::map<sdk::MediationType, FakeAds*> fakes;
  std::vector<std::string> userProperties;
};

}  // namespace adpolicy
