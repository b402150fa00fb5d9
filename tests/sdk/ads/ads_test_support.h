/*
 * Turns what ad adapters report into plain text lines, so a test can compare whole sequences of
 * calls as strings. Listener calls land in the listener's own list, while analytics calls go
 * through a static pointer into a vector owned by the running fixture. The fixture sets up the
 * services first, then the simulation settings and ad units, then the recorder, and last the main
 * loop. Simulated time moves on as a test steps that loop, so a test alternates between calling an
 * adapter and stepping frames until the expected lines appear.
 */
#pragma once
// A clean ad world for adapter and vendor tests: a fresh set of services
// (every stand-in starts over), a headless loop stepped in 1/60 s frames of simulated time, and recorders for
// what the adapters report to the policy and to analytics.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/time.h"
#include "engine/platform/network.h"
#include "engine/platform/screen.h"
#include "sdk/ads/ads_analytics.h"
#include "sdk/ads/ads_environment.h"
#include "sdk/ads/ads_listener.h"
#include "sdk/ads/amazon_instance.h"
#include "sdk/services/startup/sdk_data_assets.h"
#include "sdk/services/stored_state/quorbel_player_prefs.h"
#include "sdk/vendors/adsim/ad_overlay_presenter.h"
#include "sdk/vendors/adsim/ad_sim_settings.h"
#include "sdk/vendors/adsim/ad_view_registry.h"
#include "sdk/vendors/adsim/sim_device.h"
#include "sdk/vendors/amazon/aps.h"
#include "sdk/vendors/applovin/max_sdk.h"
#include "sdk/vendors/googleads/mobile_ads.h"
#include "sdk/vendors/googleads/user_messaging_platform.h"
#include "support/services_world_fixture.h"

namespace adtest {

// Every listener call as one line ("OnRewardedAdsClose maxapplovin True"), with
// whether it came on the test's (main) thread.
class RecordingListener : public sdk::IAdsListener {
 public:
  std::vector<std::string> events;
  // Goes false at the first event recorded from another thread and stays false, so one check at
  // the end covers the whole test.
  bool allOnMainThread = true;
  // The mode and the screen are answers handed back to the adapter; a test changes them before the
  // call that should see them. Asking for them leaves no event.
  sdk::BannerShowMode bannerMode = sdk::BannerShowMode::BOT_ONLY;
  sdk::AdScreenType screen = sdk::AdScreenType::Main;
  int reShowBanner = 0;
  std::vector<double> reShowBannerTimes;

  void OnInterstitialLoadFail(const std::string& s) override { Add("OnInterstitialLoadFail " + s); }
  void OnInterstitialSuccess(const std::string& s) override { Add("OnInterstitialSuccess " + s); }
  void OnInterstitialFail(const std::string& s, bool m) override { Add("OnInterstitialFail " + s + " " + Bool(m)); }
  void OnRewardedAdsLoadFail(const std::string& s) override { Add("OnRewardedAdsLoadFail " + s); }
  void OnRewardedAdsClose(const std::string& s, bool r) override { Add("OnRewardedAdsClose " + s + " " + Bool(r)); }
  void OnRewardedAdsFail(const std::string& s, bool m) override { Add("OnRewardedAdsFail " + s + " " + Bool(m)); }
  void OnBannerLoadFail(const std::string& s) override { Add("OnBannerLoadFail " + s); }
  void OnOpenAdsClose() override { Add("OnOpenAdsClose"); }
  void OnAdsClose() override { Add("OnAdsClose"); }
  void OnAdsOpen() override { Add("OnAdsOpen"); }
  void OnAllSdkInitialized(const std::string& s) override { Add("OnAllSdkInitialized " + s); }
  sdk::BannerShowMode GetBannerShowMode() override { return bannerMode; }
  void ReShowBannerCurrent() override {
    ++reShowBanner;
    // Same clock as Now() in the fixture, so a test can compare these times with its own readings
    // to check the spacing of banner refreshes.
    reShowBannerTimes.push_back(engine::Time::RealtimeSinceStartup());
    Add("ReShowBannerCurrent");
  }
  void ReShowMrecCurrent() override { Add("ReShowMrecCurrent"); }
  // Interstitial, rewarded and banner get fixed placement names; other formats answer with the
  // name of the format itself.
  std::string GetAdsPosition(sdk::AdType type) override {
    switch (type) {
      case sdk::AdType::interstitial: return "Next";
      case sdk::AdType::rewarded_video: return "UpgrapeSize";
      case sdk::AdType::banner: return "Default";
      default: return sdk::ToString(type);
    }
  }
  std::string GetAdReplacePhase() override { return "L1"; }
  void SetCurrentMrec(sdk::QuorbelMRECPosition pos, sdk::MediationType type) override {
    Add(std::string("SetCurrentMrec ") + sdk::ToString(pos) + " " + sdk::ToString(type));
  }
  sdk::AdScreenType GetCurrentAdScreen() override { return screen; }

  // The events that are not banner or MREC bookkeeping.
  std::vector<std::string> FullScreenEvents() const {
    // rfind with start position 0 matches at the beginning of the string only, so this is a prefix
    // test. "ReShow" drops both the banner and the MREC refresh. Load failures of interstitial and
    // rewarded ads stay in the result, in their original order.
    std::vector<std::string> out;
    for (const auto& e : events)
      if (e.rfind("ReShow", 0) != 0 && e.rfind("SetCurrentMrec", 0) != 0 && e.rfind("OnBannerLoadFail", 0) != 0)
        out.push_back(e);
    return out;
  }
  // Compares the whole line, arguments included: "OnAdsClose" counts as it stands, but a rewarded
  // close needs its full text, such as "OnRewardedAdsClose maxapplovin True".
  int Count(const std::string& event) const {
    int n = 0;
    for (const auto& e : events) n += e == event;
    return n;
  }

 private:
  static std::string Bool(bool b) { return b ? "True" : "False"; }
  void Add(std::string event) {
    if (std::this_thread::get_id() != mainThread_) allOnMainThread = false;
    events.push_back(std::move(event));
  }
  // Taken when the listener is constructed, so construct it on the thread that steps the loop;
  // otherwise allOnMainThread compares against the wrong thread.
  std::thread::id mainThread_ = std::this_thread::get_id();
};

// Each analytics record as "<event> <field>|<field>|…".
class RecordingAnalytics : public sdk::AdsAnalytics {
 public:
  // Not owned. It is static so that recording carries on into the same vector when a new instance
  // is installed, as a restart in a derived fixture does. While it is null, records are dropped.
  static inline std::vector<std::string>* records = nullptr;

  void LogAdsImpression(const std::string& m, const std::string& n, sdk::AdType f, const std::string& u,
                        const std::string& p, const std::string& pl, double v, const std::string& c,
                        const std::string& cur, const std::string& ph) override {
    // std::to_string writes six decimals, so a value of 0.01 is recorded as "0.010000"; an
    // expected line must spell it that way.
    Add("ads_impression", {m, n, sdk::ToString(f), u, p, pl, std::to_string(v), c, cur, ph});
  }
  void LogAdsClick(const std::string& m, const std::string& n, const std::string& f, const std::string& u,
                   const std::string& p, const std::string& pl) override {
    Add("ads_click", {m, n, f, u, p, pl});
  }
  void LogAdsLoaded(const std::string& m, const std::string& n, const std::string& f, const std::string& u,
                    const std::string& p, const std::string& pl) override {
    Add("ads_loaded", {m, n, f, u, p, pl});
  }
  void LogAdsRequest(const std::string& m, const std::string& n, const std::string& f, const std::string& u,
                     const std::string& p) override {
    Add("ads_request", {m, n, f, u, p});
  }
  void LogAdsShowRequest(const std::string& m, const std::string& p, const std::string& f,
                         const std::string& ph) override {
    Add("ads_show_request", {m, p, f, ph});
  }
  void LogAdsConditionFail(const std::string& m, const std::string& p, const std::string& f, bool r,
                           const std::string& ph) override {
    Add("ads_condition_fail", {m, p, f, r ? "True" : "False", ph});
  }
  void LogAdsDisplay(const std::string& m, const std::string& u, const std::string& p, const std::string& f,
                     const std::string& ph) override {
    Add("ads_display", {m, u, p, f, ph});
  }
  void LogAdsDisplayFail(const std::string& m, const std::string& p, const std::string& f, const std::string& ph,
                         const std::string& c) override {
    Add("ads_display_fail", {m, p, f, ph, c});
  }
  void LogAdsDismiss(const std::string& m, const std::string& n, const std::string& f, const std::string& u,
                     const std::string& p, float t) override {
    Add("ads_dismiss", {m, n, f, u, p, std::to_string(t)});
  }
  void LogAdsScreen(const std::string& s) override { Add("ads_screen", {s}); }

 private:
  // The first field follows a space and later ones a bar, giving "ads_show_request
  // maxapplovin|Next|interstitial|L1". An empty field still gets its bar, so the fields after it
  // keep their place.
  static void Add(const char* event, std::initializer_list<std::string> fields) {
    if (!records) return;
    std::string line = event;
    std::string sep = " ";
    for (const auto& f : fields) {
      line += sep + f;
      sep = "|";
    }
    records->push_back(line);
  }
};

class AdWorldTest : public testing_support::ServicesWorldTest {
 protected:
  // A derived fixture calls this before its own setup. PrepareAds writes into the service
  // instances, so it has to follow the base setup that provides them.
  void SetUp() override {
    ServicesWorldTest::SetUp();
    engine::Log::SetConsoleEnabled(false);
    PrepareAds();
    RecordingAnalytics::records = &analytics;
    sdk::AdsAnalytics::Set(std::make_unique<RecordingAnalytics>());
    loop_ = std::make_unique<engine::MainLoop>(std::make_unique<engine::HeadlessPlatform>(false),
                                               engine::LoopOptions{});
  }
  void TearDown() override {
    // The loop goes first, while the recorder, simulation and services are still in place. The
    // static pointer is then cleared because the vector it points to dies with this fixture, and
    // the simulation settings and network override are reset so they don't carry over into the
    // next test.
    loop_.reset();
    RecordingAnalytics::records = nullptr;
    sdk::vendors::AdSimSettings::Reset();
    engine::Network::ClearOverride();
    engine::Log::SetConsoleEnabled(true);
    ServicesWorldTest::TearDown();
  }

  // The program starts again: a fresh set of services (the stand-ins start
  // over too) with the test's ad units, the store kept.
  void RestartAds() {
    // The loop and the lines already in analytics are kept, so counts after a restart include
    // earlier records. PrepareAds puts the simulation back to its defaults, so changes made
    // through Network must be made again.
    RestartServices();
    PrepareAds();
  }

  // The default ad simulation, the network up, the test's ad units, the screen as at start.
  static void PrepareAds() {
    sdk::vendors::AdSimSettings::Reset();
    engine::Network::SetReachable(true);
    UseTestUnits();
    engine::Screen::Reset();
  }

  // Ad unit ids of the tests, whatever the build's data asset holds.
  static void UseTestUnits() {
    auto& d = sdk::SDKDataAssets::Instance();
    // Each id below is different, so a recorded line that carries an id shows which unit it came
    // from, including first against second units.
    d.MaxSdkKey = "test-max-key";
    d.MAXRewardedAdUnitId = "max-rewarded-1";
    d.MAXRewardSecondUnitId = "max-rewarded-2";
    d.MAXInterstitialAdUnitId = "max-inter-1";
    d.MAXIntersSecondUnitId = "max-inter-2";
    d.MAXAppOpenAdUnitId = "max-app-open";
    d.MAXBannerPositionList = {sdk::QuorbelBannerPosition::Bot};
    d.MAXBannerIDList = {"max-banner-bottom"};
    d.MaxMrecID = "max-mrec";
    d.MAXMrecDefaultPos = sdk::QuorbelMRECPosition::Bot;
    d.MAXMrecExtraIDs = {"max-mrec-extra-1", "max-mrec-extra-2"};
    d.admobAppId = "test-admob-app";
    d.AdmobBannerPosition = {sdk::QuorbelBannerPosition::Bot, sdk::QuorbelBannerPosition::Top};
    d.AdmobBannerId = "admob-banner";
    d.AdmobRewardId = "admob-rewarded-1";
    d.AdmobRewardSecondId = "admob-rewarded-2";
    d.AdmobIntersId = "admob-inter-1";
    d.AdmobIntersSecondId = "admob-inter-2";
    d.AdmobOpenAppId = "admob-app-open";
  }

  // Changes the settings of one simulated network.
  static void Network(const std::string& source, const std::function<void(sdk::vendors::AdNetworkSimSettings&)>& edit) {
    // Works on copies: the edit takes effect only when the whole settings object is set again, and
    // the other networks keep their values.
    auto settings = sdk::vendors::AdSimSettings::Current();
    auto network = settings.Network(source);
    edit(network);
    settings.networks[source] = network;
    sdk::vendors::AdSimSettings::Set(settings);
  }

  void Frames(int frames) {
    for (int i = 0; i < frames; ++i) loop_->Step();
  }
  // Rounds to the nearest frame, so a product that lands just under a whole number doesn't lose
  // one: 0.1 s is 6 frames and 1 s is 60.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
  // The condition is tested before each step, so one that already holds costs no frame. The
  // default limit is 1800 steps. After the loop it is evaluated once more for the result, so it
  // should be free of side effects.
  bool Until(const std::function<bool()>& done, double maxSeconds = 30) {
    for (int i = 0; i < static_cast<int>(maxSeconds * 60) && !done(); ++i) loop_->Step();
    return done();
  }
  static double Now() { return engine::Time::RealtimeSinceStartup(); }

  std::vector<std::string> analytics;
  std::unique_ptr<engine::MainLoop> loop_;
};

}  // namespace adtest
