/*
 * Tests version and flow parsing, the in-app update decision with its dialog, and the version
 * text. For the decision, Configure sets the running version, fetches remote values from a file
 * and tells the local Play service what is published; Place then adds the prompt and the updater
 * to one object, and stepped frames carry the decision to the dialog, an error or a quiet stop.
 * Configure must come before Place, since the updater compares those values once frames run.
 * Outcomes are read from the prompt, the log and the collected error codes.
 */
#include "sdk/services/update/in_app_update.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "sdk/services/update/app_update_prompt.h"
#include "sdk/services/update/app_version.h"
#include "sdk/services/update/version_check.h"
#include "sdk/services/stored_state/sdk_logs_prefs.h"
#include "sdk/vendors/googleplay/local_app_update_manager.h"
#include "support/local_http_server.h"
#include "support/services_fixture.h"

using sdk::AppVersion;
using sdk::InAppUpdate;
using sdk::vendors::AppUpdateErrorCode;

namespace {

TEST(AppVersion, ParsesTwoToFourNonNegativeComponents) {
  // Every component must be present and consist of digits alone, so a trailing dot, a leading
  // space or a stray letter rejects the whole string. The last entry starts with eleven digits,
  // which do not fit an int.
  for (const char* bad : {"", "1", "1.2.3.4.5", "1..2", "1.2.", "1.x", "-1.2", "1.-2", " 1.2", "1.2b", "99999999999.1"})
    EXPECT_FALSE(AppVersion::Parse(bad)) << bad;
  EXPECT_EQ(AppVersion::Parse("1.2")->Components(), (std::vector<int>{1, 2}));
  EXPECT_EQ(AppVersion::Parse("0.0.1.20")->ToString(), "0.0.1.20");
}

TEST(AppVersion, ComparesNumericallyWithAbsentComponentsLowest) {
  struct Case {
    const char* newer;
    const char* older;
  };
  // The first differing component decides, compared as a number: 1.10 beats 1.9 because 10 > 9,
  // where a text comparison would say the opposite. A missing component ranks below 0, so 1.2.0 is
  // newer than 1.2 and not equal to it.
  for (const Case& c : {Case{"1.2.0", "1.2"}, Case{"1.10", "1.9"}, Case{"2.0", "1.99.99.99"}, Case{"1.2.3.0", "1.2.3"},
                        Case{"1.0.1", "1.0.0"}}) {
    EXPECT_GT(*AppVersion::Parse(c.newer), *AppVersion::Parse(c.older)) << c.newer << " vs " << c.older;
    EXPECT_LT(*AppVersion::Parse(c.older), *AppVersion::Parse(c.newer)) << c.older << " vs " << c.newer;
  }
  EXPECT_EQ(*AppVersion::Parse("1.2.3"), *AppVersion::Parse("1.2.3"));
}

TEST(InAppUpdateOption, ParsesNamesAndNumbersButNotOtherSpellings) {
  EXPECT_EQ(InAppUpdate::ParseAppUpdateOption("Flexible"), 0);
  EXPECT_EQ(InAppUpdate::ParseAppUpdateOption("Immediate"), 1);
  EXPECT_EQ(InAppUpdate::ParseAppUpdateOption("1"), 1);
  // A number is accepted even when it names no flow, so callers must handle values other than 0
  // and 1.
  EXPECT_EQ(InAppUpdate::ParseAppUpdateOption("5"), 5);
  EXPECT_EQ(InAppUpdate::ParseAppUpdateOption("immediate"), std::nullopt);
  EXPECT_EQ(InAppUpdate::ParseAppUpdateOption(""), std::nullopt);
  EXPECT_EQ(InAppUpdate::ParseAppUpdateOption("1x"), std::nullopt);
}

class InAppUpdateTest : public testsupport::ServicesTest {
 protected:
  void TearDown() override {
    // The version override would otherwise carry over into later tests.
    engine::Application::SetVersionForTests("");
    ServicesTest::TearDown();
  }

  // The app runs `current`; remote configuration says `latest` and `type`;
  // Play publishes `published`.
  void Configure(const std::string& current, const std::string& latest, const std::string& type,
                 const std::string& published) {
    engine::Application::SetVersionForTests(current);
    nlohmann::json values = {{"latest_version", latest}, {"force_update_type", type}};
    sdk::vendors::VendorSettings settings;
    settings.remoteConfig = dir_.Write("remote.json", values.dump()).string();
    // The settings have to be in place before the fetch; the pump below then waits until the
    // values have arrived. A failed assertion there returns from Configure alone, and the calling
    // test goes on.
    UseSettings(settings);
    sdk::RemoteConfigManager::SetDefaultParam();
    sdk::RemoteConfigManager::InitializeRemoteConfig();
    ASSERT_TRUE(testsupport::PumpUntil([] { return sdk::RemoteConfigManager::Current().firebaseFectchComplete; }));
    // No SDKInitializer is created in these tests, so the flag is raised by hand.
    sdk::RemoteConfigManager::Current().isFirebaseInitialized = true;
    Service().SetPublishedVersion(published);
  }

  static sdk::vendors::LocalAppUpdateManager& Service() {
    return dynamic_cast<sdk::vendors::LocalAppUpdateManager&>(sdk::vendors::AppUpdateManager::Instance());
  }

  InAppUpdate* Place() {
    auto* object = engine::GameObject::Create("InAppUpdate");
    prompt = object->AddComponent<sdk::AppUpdatePrompt>();
    auto* update = object->AddComponent<InAppUpdate>();
    // Codes are recorded from this point on; the flow itself runs in the frames that the test
    // steps after Place returns.
    update->onAppUpdateError.Add([this](AppUpdateErrorCode code) { errors.push_back(code); });
    return update;
  }

  sdk::AppUpdatePrompt* prompt = nullptr;
  std::vector<AppUpdateErrorCode> errors;
};

TEST_F(InAppUpdateTest, ANewerRemoteVersionOffersTheFlexibleUpdateThroughTheDialog) {
  Configure("1.9", "1.10", "Flexible", "1.10");
  engine::LogCapture log;
  Place();
  ASSERT_TRUE(driver().StepUntil([this] { return prompt->IsShowing(); }, 2));
  EXPECT_TRUE(log.Contains("[AppUpdate] version 1.9 OLD, need update to 1.10"));
  EXPECT_EQ(prompt->Type(), sdk::vendors::AppUpdateType::Flexible);
  EXPECT_EQ(prompt->DeclineLabel(), "Later");
  prompt->Accept();
  // The download runs, then installing hands control back: a desktop build cannot install.
  ASSERT_TRUE(driver().StepUntil([this] { return !errors.empty(); }, 10));
  EXPECT_EQ(errors, std::vector<AppUpdateErrorCode>{AppUpdateErrorCode::ErrorUpdateFailed});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[AppUpdate] CompleteFlexibleUpdate Error = ErrorUpdateFailed"));
  EXPECT_TRUE(log.Contains("Status = Downloading"));
}

TEST_F(InAppUpdateTest, PuttingAFlexibleUpdateOffReportsTheCancelAndStillTriesToComplete) {
  Configure("1.9", "1.10", "Flexible", "1.10");
  engine::LogCapture log;
  Place();
  ASSERT_TRUE(driver().StepUntil([this] { return prompt->IsShowing(); }, 2));
  prompt->Decline();
  // Two codes are awaited: the start reports the cancel, then completion is attempted anyway and
  // finds no download.
  ASSERT_TRUE(driver().StepUntil([this] { return errors.size() == 2; }, 2));
  EXPECT_EQ(errors, (std::vector<AppUpdateErrorCode>{AppUpdateErrorCode::ErrorUserCanceled,
                                                     AppUpdateErrorCode::ErrorDownloadNotPresent}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[AppUpdate] StartFlexibleUpdate Error = ErrorUserCanceled"));
}

TEST_F(InAppUpdateTest, AnUnparsableRemoteFlowKeepsTheBuiltInOneAndANumberPicksItsFlow) {
  // The lower-case name does not parse, so it is logged as an error and the built-in Flexible
  // stays.
  Configure("1.9", "1.10", "immediate", "1.10");
  engine::LogCapture log;
  Place();
  ASSERT_TRUE(driver().StepUntil([this] { return prompt->IsShowing(); }, 2));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[AppUpdate] cant parse appUpdateType, remote immediate"));
  EXPECT_EQ(prompt->Type(), sdk::vendors::AppUpdateType::Flexible);
}

TEST_F(InAppUpdateTest, TheImmediateFlowReportsWhenControlComesBack) {
  Configure("1.9", "1.10", "1", "1.10");
  engine::LogCapture log;
  Place();
  ASSERT_TRUE(driver().StepUntil([this] { return prompt->IsShowing(); }, 2));
  EXPECT_EQ(prompt->Type(), sdk::vendors::AppUpdateType::Immediate);
  EXPECT_EQ(prompt->Title(), "Update required");
  prompt->Decline();
  ASSERT_TRUE(driver().StepUntil([this] { return !errors.empty(); }, 2));
  EXPECT_EQ(errors, std::vector<AppUpdateErrorCode>{AppUpdateErrorCode::ErrorUserCanceled});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[AppUpdate] StartImmediateUpdate Error = ErrorUserCanceled"));
}

TEST_F(InAppUpdateTest, NoFlowStartsWhenItIsNotNeededOrNotPossible) {
  struct Case {
    const char* current;
    const char* latest;
    const char* type;
    const char* published;
    const char* line;
    size_t errors;
  };
  // Each case gives the log line that shows why it stopped and the number of codes reported. 1.3
  // beats 1.2.9 at the second component; 5 parses but matches neither flow; the last case gets as
  // far as asking Play, and the refusal is its one code.
  const Case cases[] = {
      {"1.2.0", "1.2.0", "Flexible", "1.2.0", "[AppUpdate] version 1.2.0 is same or higher, no need update to 1.2.0", 0},
      {"1.3", "1.2.9", "Flexible", "1.3", "is same or higher", 0},
      {"1.2", "1.2.x", "Flexible", "1.2", "[AppUpdate] cant parse remote version", 0},
      {"1.9", "1.10", "5", "1.10", "[AppUpdate] RemoteConfigManager.appUpdateType = 5", 0},
      // 1.2.0 is newer than 1.2, but Play publishes nothing newer and refuses.
      {"1.2", "1.2.0", "Flexible", "1.2.0", "IsUpdateTypeAllowed = False", 1},
  };
  for (const Case& c : cases) {
    // Services start over so that no remote value of the previous case remains; the error list
    // belongs to the fixture and is cleared separately.
    RestartServices();
    errors.clear();
    Configure(c.current, c.latest, c.type, c.published);
    engine::LogCapture log;
    Place();
    // There is no event to wait for when nothing should happen, so a fixed second of frames gives
    // a dialog time to appear.
    driver().StepSeconds(1);
    EXPECT_TRUE(log.Contains(c.line)) << c.latest;
    EXPECT_FALSE(prompt->IsShowing()) << c.latest;
    EXPECT_EQ(errors.size(), c.errors) << c.latest;
  }
}

TEST_F(InAppUpdateTest, WithoutUpdateInformationTheDecisionStopsWithTheNoErrorCode) {
  Configure("1.9", "1.10", "Flexible", "1.10");
  // Reachability drops after Configure, so the remote values are already in and it is the update
  // query that fails.
  engine::Network::SetReachable(false);
  engine::LogCapture log;
  Place();
  driver().StepSeconds(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[AppUpdate] AppUpdateInfo Error = ErrorInternalError"));
  EXPECT_TRUE(log.Contains("[AppUpdate] AppUpdateInfo = "));
  // The failed query reports its own code; the decision then runs without information and stops,
  // reporting NoError.
  EXPECT_EQ(errors, (std::vector<AppUpdateErrorCode>{AppUpdateErrorCode::ErrorInternalError, AppUpdateErrorCode::NoError}));
}

TEST_F(InAppUpdateTest, VersionCheckShowsVersionCodeAndSession) {
  engine::Application::SetVersionForTests("1.4.2");
  sdk::SDKLogsPrefs::SetSessionID(3);
  // The code packs the parts in steps of a thousand: 1 * 1000000 + 4 * 1000 + 2 = 1004002.
  EXPECT_EQ(sdk::VersionCheck::VersionText(), "Version: 1.4.2 (1004002) - Session 3");
}

}  // namespace
