/*
 * Feeds audience entries to AudienceAdsManager and checks which positions, intervals and mediation
 * networks come out of them. Entries arrive either as JSON through Apply or through
 * AudienceManager, which first picks a source from the remote "config_method_setting". Both
 * managers are single shared instances, so each load acts on state the previous one left within a
 * test. Time comes from a fake device clock that moves only when a test passes seconds.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "sdk/ads/ads_policy_fixture.h"
#include "sdk/ads/audience_ads_manager.h"
#include "sdk/ads/audience_manager.h"
#include "sdk/services/stored_state/sdk_logs_prefs.h"
#include "support/fake_device_clock.h"
#include "support/local_http_server.h"

namespace adpolicy {
namespace {

using sdk::AudienceAdsManager;
using sdk::AudienceManager;
using sdk::GettingConfigMethod;
using P = sdk::InterstitialPositionType;

// `mediations` is inserted as raw JSON, so it must be a complete object. The first delay is fixed
// at stage 3, which the stage checks below rely on.
std::string Entry(int position, int interval, const std::string& mediations = "{\"maxapplovin\":100}") {
  return "{\"positionId\":" + std::to_string(position) + ",\"interval\":" + std::to_string(interval) +
         ",\"firstDelay\":3,\"firstDelayType\":1,\"rewardVideoInterval\":20,\"mediations\":" + mediations + "}";
}

class AudienceRules : public AdsPolicyTest {
 protected:
  void SetUp() override {
    AdsPolicyTest::SetUp();
    device_ = std::make_unique<testing_support::FakeDeviceClock>(
        engine::DateTime(2024, 6, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc));
  }
  void TearDown() override {
    // The fake clock goes before the base fixture is torn down, the reverse of SetUp. Left to the
    // destructor, it would outlive that teardown.
    device_.reset();
    AdsPolicyTest::TearDown();
  }
  AudienceAdsManager& Apply(const std::string& entries) {
    nlohmann::json list = nlohmann::json::parse("[" + entries + "]");
    AudienceAdsManager& audience = AudienceAdsManager::Instance();
    // `list` is a local passed by address, so the load has to finish with it before Apply returns.
    audience.LoadInterstitialData(&list, GettingConfigMethod::SERVER_QUORBEL);
    return audience;
  }
  std::unique_ptr<testing_support::FakeDeviceClock> device_;
};

TEST_F(AudienceRules, EveryEntrysPositionIsCachedAndTheLastEntrysSettingsApply) {
  AudienceAdsManager& audience = Apply(Entry(8, 30) + "," + Entry(2, 45));
  // Position 8 reads as Next and 2 as Back, kept in the order of the entries, while the single
  // interval of 45 comes from the last one.
  EXPECT_EQ(audience.cacheInterstitialPositons(), std::vector<P>({P::Next, P::Back}));
  EXPECT_EQ(audience.timeInterval, 45);
  EXPECT_EQ(audience.timeIntervalInGame, 60);
  EXPECT_EQ(audience.firstDelayType, sdk::FirstDelayType::Stage);
  EXPECT_TRUE(audience.loadInterstialDataDone);
}

TEST_F(AudienceRules, AnEntryThatDoesNotReadIsSkipped) {
  engine::LogCapture log;
  // The first bad entry has a position that is not a number, the second a number that is no
  // position. Neither stops the load, so the interval of 50 still comes from the entry after them.
  AudienceAdsManager& audience =
      Apply(Entry(8, 30) + ",{\"positionId\":\"eight\"},{\"positionId\":77}," + Entry(11, 50));
  EXPECT_EQ(audience.cacheInterstitialPositons(), std::vector<P>({P::Next, P::StarPopup}));
  EXPECT_EQ(audience.timeInterval, 50);
  EXPECT_EQ(log.Count("ads: skipped an audience entry"), 2);
}

TEST_F(AudienceRules, TheSharesPickTheNetwork) {
  // The fixed seed makes the draws repeatable. A share of 100 against zeros must win all 50 of
  // them.
  engine::Random::SetFixedSeed(3);
  AudienceAdsManager& audience = Apply(Entry(8, 30, "{\"ironsource\":0,\"mopub\":0,\"maxapplovin\":100}"));
  for (int i = 0; i < 50; ++i) {
    std::vector<std::string> picked;
    audience.InitMediation([&](const std::vector<std::string>& names) { picked = names; });
    ASSERT_EQ(picked, std::vector<std::string>({"maxapplovin"}));
  }
  audience = Apply(Entry(8, 30, "{\"ironsource\":100,\"mopub\":0,\"maxapplovin\":0}"));
  std::vector<std::string> picked;
  audience.InitMediation([&](const std::vector<std::string>& names) { picked = names; });
  EXPECT_EQ(picked, std::vector<std::string>({"ironsource"}));
}

TEST_F(AudienceRules, SharesBeyondTheIntRangeAreHeldToItAndStillPick) {
  engine::Random::SetFixedSeed(3);
  // In the first three cases one network alone has a positive share, and it must win whether the
  // others are negative, zero or text. Shares such as 1e40 or 18446744073709551615 do not fit an
  // int and are held to its limit instead of wrapping.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"ironsource":1e40,"mopub":0,"maxapplovin":0})", "ironsource"},
      {R"({"ironsource":-1e40,"mopub":0,"maxapplovin":18446744073709551615})", "maxapplovin"},
      {R"({"ironsource":-5,"mopub":"many","maxapplovin":2147483647})", "maxapplovin"},
      {R"({"ironsource":0,"mopub":0,"maxapplovin":0.4})", "maxapplovin"},  // nothing to share: the default
  };
  for (const auto& [shares, expected] : cases) {
    SCOPED_TRACE(shares);
    AudienceAdsManager& audience = Apply(Entry(8, 30, shares));
    // Only the last case falls back on this name. In the first case it differs from the expected
    // network, which shows that the shares decided there.
    audience.defaultMediation = "maxapplovin";
    std::vector<std::string> picked;
    audience.InitMediation([&](const std::vector<std::string>& names) { picked = names; });
    EXPECT_EQ(picked, std::vector<std::string>({expected}));
  }
}

TEST_F(AudienceRules, AnInterstitialNeedsItsPositionTheIntervalAndTheStage) {
  // Stage 4 is past the first delay of 3, so only the interval and the position can refuse until
  // the stage is lowered.
  sdk::PlayerDataModel::SetStageMax(4);
  AudienceAdsManager& audience = Apply(Entry(8, 45));
  EXPECT_FALSE(audience.CheckShowInterstitial(P::Next));  // the interval counts from the load
  device_->Pass(46);
  EXPECT_TRUE(audience.CheckShowInterstitial(P::Next));
  EXPECT_FALSE(audience.CheckShowInterstitial(P::Shop));
  // The interval has still passed and Next is still listed. Stage 3 alone refuses, since the stage
  // must be above the first delay, not equal to it.
  sdk::PlayerDataModel::SetStageMax(3);
  EXPECT_FALSE(audience.CheckShowInterstitial(P::Next));
}

TEST_F(AudienceRules, TheRemoteConfigMethodStopsTheLoadWithoutData) {
  engine::LogCapture log;
  // With method 1 nothing is loaded yet, so `timeInit` keeps its -1. The unknown method 7 falls
  // back to the local data, which does set it.
  remote["config_method_setting"] = "1";
  AudienceManager::Instance().LoadAudienceDataFromServer(false);
  EXPECT_TRUE(log.Contains("load audience from RC"));
  EXPECT_FALSE(AudienceAdsManager::Instance().loadInterstialDataDone);
  EXPECT_EQ(AudienceAdsManager::Instance().timeInit, -1);

  remote["config_method_setting"] = "7";
  AudienceManager::Instance().LoadAudienceDataFromServer(false);
  EXPECT_TRUE(log.Contains("load audience from local"));
  EXPECT_NE(AudienceAdsManager::Instance().timeInit, -1);
}

TEST_F(AudienceRules, ABrokenBackendAnswerKeepsAndUsesTheStoredCopy) {
  testsupport::LocalHttpServer server;
  std::string answer;
  // The handler reads `answer` at request time, so each round below changes what the running
  // server sends.
  server.server().Get("/v4/games/players/audiencewelfare", [&](const httplib::Request&, httplib::Response& r) {
    r.set_content(answer, "application/json");
  });
  server.Start();
  sdk::vendors::VendorSettings settings;
  settings.backendUrl = server.url();
  sdk::vendors::VendorSettings::Set(settings);
  // The interval of 33 marks the stored copy: finding it afterwards shows that the broken answer
  // neither replaced the copy nor kept it from being used.
  std::string good = "{\"interstitials\":[" + Entry(2, 33) + "]}";
  engine::Prefs::SetString("inter_data_config", good);

  for (const char* broken : {"{\"interstitials\":[", "oops"}) {
    answer = broken;
    // A new capture for each round, so that the wait below cannot be satisfied by the finish line
    // of the round before.
    engine::LogCapture log;
    AudienceManager::Instance().LoadAudienceDataFromServer(false);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return log.Contains("ads: audience request finished"); }));
    EXPECT_EQ(sdk::SDKLogsPrefs::InterConfig(), good);
    EXPECT_EQ(AudienceAdsManager::Instance().timeInterval, 33);
  }
  // `answer` is destroyed before `server`, so serving has to end here while the handler's
  // reference is still valid.
  server.Stop();
}

}  // namespace
}  // namespace adpolicy
