/*
 * Tests how the ad policy takes its rules from outside: the capping configuration from a backend,
 * and the shares of the ad networks from a remote value. A local HTTP server plays the backend, so
 * an answer passes through a real request before it is parsed, applied and stored under
 * inter_data_config. The order of preference is a good answer, then the stored copy, then built-in
 * defaults. The server's handler runs apart from the test thread and shares the answer fields with
 * it, under a mutex or as atomics.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "sdk/ads/ads_policy_fixture.h"
#include "sdk/services/stored_state/player_data_model.h"
#include "sdk/services/stored_state/quorbel_player_prefs.h"
#include "sdk/services/stored_state/sdk_logs_prefs.h"
#include "support/local_http_server.h"

namespace adpolicy {
namespace {

using sdk::AdsConfigManager;
using sdk::InterstitialPositionType;
using sdk::MediationType;

// A good configuration: Next every 77 s from stage 0, every 44 s from stage 5.
const char* kGoodConfig =
    "{\"data\":{\"AdsSet\":{\"0\":{\"adsIntersConfig\":{\"Next\":77},\"firstDelay\":1,\"rewardDelay\":0,"
    "\"rewardInterDelay\":0,\"firstDelayType\":1},\"5\":{\"adsIntersConfig\":{\"Next\":44},\"firstDelay\":1,"
    "\"rewardDelay\":0,\"rewardInterDelay\":0,\"firstDelayType\":1}},\"AdsFrom\":0},\"type\":0}";

// Answers that must never replace a good configuration.
const char* kBrokenAnswers[] = {
    "{\"data\":{\"AdsSet\":{\"0\":{\"adsIntersConfig\":{\"Next\":30",  // truncated
    "not json at all",
    "",
    "[]",
    "{\"data\":{}}",                                                          // no AdsSet
    "{\"data\":{\"AdsSet\":{}}}",                                             // an empty AdsSet
    "{\"data\":{\"AdsSet\":{\"0\":{\"firstDelay\":\"three\"}}}}",             // wrong type
    "{\"data\":{\"AdsSet\":{\"zero\":{\"firstDelay\":3}}}}",                  // a key that is not a number
    "{\"data\":{\"AdsSet\":{\"0\":{\"adsIntersConfig\":{\"Next\":true}}}}}",  // wrong type
    "{\"data\":{\"AdsSet\":{\"0\":{\"firstDelayType\":9}}}}",                 // not a FirstDelayType
    "{\"data\":[1,2],\"type\":0}",
    "{\"data\":{\"AdsSet\":{\"0\":{\"adsIntersConfig\":{\"Next\":1e40}}}}}",  // beyond an int
    "{\"data\":{\"AdsSet\":{\"0\":{\"firstDelay\":-3000000000}}}}",          // beyond an int
    "{\"data\":{\"AdsSet\":{\"99999999999\":{\"firstDelay\":1}}}}",          // a key beyond an int
};

// Answers too deep or too large to take apart safely.
std::vector<std::string> HostileAnswers() {
  // The brackets balance, so a parser meets no syntax error that would stop it early: it has to
  // cope with 100,000 levels of nesting itself.
  std::string deep = "{\"data\":{\"AdsSet\":{\"0\":{\"adsIntersConfig\":" + std::string(100000, '[') +
                     std::string(100000, ']') + "}}}}";
  std::string large = std::string(kGoodConfig);
  // Inserted before the last closing brace, so the text stays valid JSON and still carries the
  // good rules: with 9 MiB of padding, only its size can get it refused.
  large.insert(large.size() - 1, ",\"pad\":\"" + std::string(9 * 1024 * 1024, 'p') + "\"");
  return {deep, large};
}

std::vector<std::string> BrokenAnswers() {
  std::vector<std::string> answers(std::begin(kBrokenAnswers), std::end(kBrokenAnswers));
  for (auto& hostile : HostileAnswers()) answers.push_back(hostile);
  return answers;
}

class CappingConfiguration : public AdsPolicyTest {
 protected:
  void SetUp() override {
    AdsPolicyTest::SetUp();
    server_.server().Get("/v4/games/services/remoteconfig", [this](const httplib::Request& q, httplib::Response& r) {
      while (hold_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      // The lock covers the fields that Answer writes from the test thread. requests_ goes up
      // last, so a test that sees the new count knows the answer was filled in.
      std::lock_guard lock(mutex_);
      lastQuery_ = q.params;
      r.status = status_;
      r.set_content(body_, "application/json");
      ++requests_;
    });
    server_.Start();
    UseBackend();
  }
  // A restart that keeps talking to the test's backend.
  void Restart() {
    AdsPolicyTest::Restart();
    UseBackend();
  }
  void UseBackend() {
    sdk::vendors::VendorSettings settings;
    settings.backendUrl = server_.url();
    sdk::vendors::VendorSettings::Set(settings);
  }
  void TearDown() override {
    // hold_ is cleared first, or a waiting handler would loop for ever. The server stops here
    // because server_ is declared before the fields its handler uses and would otherwise be
    // destroyed after them.
    hold_ = false;
    server_.Stop();
    AdsPolicyTest::TearDown();
  }
  void Answer(int status, std::string body) {
    std::lock_guard lock(mutex_);
    status_ = status;
    body_ = std::move(body);
  }
  // Asks the backend and waits for its answer to be handled.
  void Load() {
    // The count and the fresh log capture both start before the request, so a reply or log line
    // from an earlier load cannot end the wait. The count alone is not enough: the server raises
    // it before the client has handled the answer.
    int before = requests_;
    engine::LogCapture log;
    AdsConfigManager::Instance().LoadAudienceDataFromServer();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return requests_ > before && log.Contains("request finished"); }));
  }
  static int NextInterval() {
    return AdsConfigManager::Instance().IntervalAtInterPosition(InterstitialPositionType::Next);
  }
  static std::string Stored() { return sdk::SDKLogsPrefs::InterConfig(); }

  testsupport::LocalHttpServer server_;
  std::mutex mutex_;
  int status_ = 200;
  std::string body_;
  httplib::Params lastQuery_;
  std::atomic<int> requests_{0};
  std::atomic<bool> hold_{false};
};

TEST_F(CappingConfiguration, AGoodAnswerIsAppliedAndStoredWithThePlayersQuery) {
  sdk::QuorbelPlayerPrefs::SetPlayerId(4711);
  engine::Application::SetVersionForTests("1.4.2");
  Answer(200, kGoodConfig);
  Load();
  engine::Application::SetVersionForTests("");
  EXPECT_TRUE(AdsConfigManager::Instance().isInitialized);
  EXPECT_EQ(NextInterval(), 77);
  EXPECT_EQ(Stored(), kGoodConfig);
  EXPECT_EQ(AdsConfigManager::Instance().firstDelayType, sdk::FirstDelayType::Stage);
  std::lock_guard lock(mutex_);
  EXPECT_EQ(lastQuery_.find("playerId")->second, "4711");
  EXPECT_EQ(lastQuery_.find("loginToken")->second, "4711");
  EXPECT_EQ(lastQuery_.find("appVersion")->second, "1.4.2");
}

TEST_F(CappingConfiguration, TheConfigurationFollowsTheStage) {
  Answer(200, kGoodConfig);
  Load();
  sdk::PlayerDataModel::SetStageCurrent(7);
  // Stage 7 falls under key 5 and stage 4 back under key 0; changing the stage is enough, with no
  // second load.
  EXPECT_EQ(NextInterval(), 44);
  sdk::PlayerDataModel::SetStageCurrent(4);
  EXPECT_EQ(NextInterval(), 77);
}

TEST_F(CappingConfiguration, TheProgressKeyIsTheLargestKeyNotAboveTheProgress) {
  struct Case {
    int progress;
    int key;
  };
  for (Case c : {Case{7, 5}, Case{10, 10}, Case{12, 10}, Case{0, 0}, Case{4, 0}, Case{5, 5}})
    EXPECT_EQ(AdsConfigManager::KeyForProgress({0, 5, 10}, c.progress), c.key) << c.progress;
  // A progress below every key takes the smallest key, so 1 gives 3; with no keys at all the
  // result is 0.
  EXPECT_EQ(AdsConfigManager::KeyForProgress({3, 10}, 1), 3);
  EXPECT_EQ(AdsConfigManager::KeyForProgress({}, 8), 0);
}

TEST_F(CappingConfiguration, ABrokenAnswerKeepsTheStoredCopyAndUsesIt) {
  for (const std::string& answer : BrokenAnswers()) {
    SCOPED_TRACE(answer.substr(0, 100));
    Restart();
    engine::Prefs::SetString("inter_data_config", kGoodConfig);
    engine::LogCapture log;
    Answer(200, answer);
    Load();
    EXPECT_TRUE(log.Contains("LoadAdsConfigData exception = ") || log.Contains("ads config local 2"))
        << answer.substr(0, 100);
    // Matters most for the 9 MiB answer, which would flood the log if it were echoed whole.
    for (const auto& line : log.Lines()) EXPECT_LT(line.text.size(), 2048u) << "a reply is logged only in part";
    EXPECT_EQ(Stored(), kGoodConfig);
    EXPECT_TRUE(AdsConfigManager::Instance().isInitialized);
    EXPECT_EQ(NextInterval(), 77);
  }
}

TEST_F(CappingConfiguration, ABrokenAnswerWithoutAStoredCopyGivesTheBuiltInDefaults) {
  for (const std::string& answer : BrokenAnswers()) {
    SCOPED_TRACE(answer.substr(0, 100));
    Restart();
    engine::Prefs::DeleteKey("inter_data_config");
    Answer(200, answer);
    Load();
    // The key has to stay absent: the built-in values, 20 s between Next ads and a first delay of
    // 15 s, are used but not stored.
    EXPECT_FALSE(engine::Prefs::HasKey("inter_data_config"));
    EXPECT_EQ(NextInterval(), 20);
    EXPECT_EQ(AdsConfigManager::Instance().firstDelayType, sdk::FirstDelayType::Sec);
    EXPECT_EQ(AdsConfigManager::Instance().firstDelay, 15);
  }
}

TEST_F(CappingConfiguration, ABackendErrorUsesTheStoredCopyAndAnUnreadableCopyIsKeptButNotUsed) {
  engine::Prefs::SetString("inter_data_config", kGoodConfig);
  Answer(500, "{\"error\":\"down\"}");
  Load();
  EXPECT_EQ(NextInterval(), 77);

  // The server still answers 500, since its status and body are fixture fields that Restart leaves
  // alone. With the stored copy cut short, only the defaults remain, and the bad text is neither
  // removed nor replaced.
  Restart();
  engine::Prefs::SetString("inter_data_config", "{\"data\":{\"AdsSet\":");
  Load();
  EXPECT_EQ(NextInterval(), 20);
  EXPECT_EQ(Stored(), "{\"data\":{\"AdsSet\":");
}

TEST_F(CappingConfiguration, ALateAnswerReplacesTheDefaultsAndResetsTheWatchTimes) {
  hold_ = true;
  Answer(200, kGoodConfig);
  AdsConfigManager& config = AdsConfigManager::Instance();
  config.LoadAudienceDataFromServer();
  // 2.9 s and then 0.2 s more straddle the 3 s after which the manager stops waiting and falls
  // back to its defaults, while the request is still open.
  Seconds(2.9);
  EXPECT_FALSE(AdsConfigManager::Instance().isInitialized);
  Seconds(0.2);
  ASSERT_TRUE(AdsConfigManager::Instance().isInitialized);
  EXPECT_EQ(NextInterval(), 20);
  // Both times are set to something other than 0 first, so that the reset made by the late answer
  // can be seen.
  config.SetLastTimeWatch(sdk::AdType::interstitial);
  config.SetLastTimeWatch(sdk::AdType::rewarded_video);
  EXPECT_GT(config.lastTimeWatchInter, 0);

  hold_ = false;
  ASSERT_TRUE(testsupport::PumpUntil([&] { return NextInterval() == 77; }));
  EXPECT_TRUE(config._serverConfigLoaded);
  EXPECT_EQ(config.lastTimeWatchInter, 0);
  EXPECT_EQ(config.lastTimeWatchReward, 0);
}

TEST_F(CappingConfiguration, AQueryBeforeAnyConfigurationIsRefusedAndStartsALoad) {
  Answer(200, kGoodConfig);
  AdsConfigManager& config = AdsConfigManager::Instance();
  sdk::AdsController::Instance().currentInterPosition = InterstitialPositionType::Next;
  // The query is refused, not held until the rules arrive, and it starts the load itself: the test
  // never calls LoadAudienceDataFromServer.
  EXPECT_FALSE(config.CheckShowAds(sdk::AdType::interstitial));
  EXPECT_EQ(config.reLoadConfigCount, 1);
  ASSERT_TRUE(testsupport::PumpUntil([] { return AdsConfigManager::Instance().isInitialized; }));
  EXPECT_EQ(NextInterval(), 77);
}

class MediationSettings : public AdsPolicyTest {
 protected:
  sdk::MediationPercent Load(const std::string& text, bool checkInterPercent = true) {
    remote["mediation_config"] = text;
    sdk::AdsSetting& setting = sdk::AdsSetting::Instance();
    // Admob comes first in this list, so a fallback to the first network shows up as {0, 0, 100},
    // in the order max, ironsource, admob.
    setting.mediationList = {MediationType::Admob, MediationType::MaxApplovin};
    setting.checkInterPercent = checkInterPercent;
    setting.LoadMediationSettingFromServer();
    return setting.GetMediationPercent();
  }
};

TEST_F(MediationSettings, ReadableSharesAreTakenOnceAndReported) {
  sdk::MediationPercent shares = Load("{\"data\":{\"MaxApplovin\":70,\"Ironsource\":0,\"Admob\":30}}");
  EXPECT_EQ(shares, (sdk::MediationPercent{70, 0, 30}));
  EXPECT_TRUE(sdk::AdsSetting::Instance().mediationLoaded);
  EXPECT_EQ(userProperties, std::vector<std::string>({"mediation_config=Mediation: max 70, ironsource 0, admob 30"}));
  // Loaded once per process.
  EXPECT_EQ(Load("{\"data\":{\"MaxApplovin\":1,\"Ironsource\":0,\"Admob\":1}}"), (sdk::MediationPercent{70, 0, 30}));
}

TEST_F(MediationSettings, AnythingElseGivesTheFirstNetworkEveryShare) {
  struct Case {
    const char* text;
    bool checkInterPercent;
  };
  // The shares -5 and 105 add up to 100 and are still refused, so the sum alone does not decide.
  // The last case is readable, but with checkInterPercent off the remote shares are not used.
  for (Case c : {Case{"", true}, Case{"{\"data\":{\"MaxApplovin\":\"70\"}}", true}, Case{"{\"data\":", true},
                 Case{"{\"data\":{\"MaxApplovin\":-5,\"Admob\":105}}", true},
                 Case{"{\"data\":{\"MaxApplovin\":70,\"Ironsource\":0,\"Admob\":30}}", false}}) {
    SCOPED_TRACE(c.text);
    Restart();
    userProperties.clear();
    EXPECT_EQ(Load(c.text, c.checkInterPercent), (sdk::MediationPercent{0, 0, 100}));
    EXPECT_FALSE(sdk::AdsSetting::Instance().mediationLoaded);
    EXPECT_TRUE(userProperties.empty());
  }
}

TEST_F(MediationSettings, ASingleNetworkTakesEveryShareAsMax) {
  sdk::AdsSetting& setting = sdk::AdsSetting::Instance();
  setting.useSingleMediation = true;
  setting.mediationList = {MediationType::Admob};
  setting.Init();
  EXPECT_EQ(setting.mediationPercent, (sdk::MediationPercent{0, 0, 100}));
  // Init puts the whole share in the slot of the configured network, while the getter reports a
  // single network in the max slot, so the field and the getter differ here.
  EXPECT_EQ(setting.GetMediationPercent(), (sdk::MediationPercent{100, 0, 0}));
}

}  // namespace
}  // namespace adpolicy
