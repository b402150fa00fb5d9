#include "sdk/vendors/googleplay/local_app_update_manager.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/network.h"
#include "support/frame_driver.h"

using namespace sdk::vendors;

namespace {

class LocalAppUpdateManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsoleEnabled(false);
    // Overrides reachability so that the results do not depend on the machine's own connection.
    engine::Network::SetReachable(true);
  }
  void TearDown() override {
    engine::Network::ClearOverride();
    engine::Log::SetConsoleEnabled(true);
  }

  AppUpdateInfo Query(LocalAppUpdateManager& play) {
    std::optional<AppUpdateInfo> result;
    play.GetAppUpdateInfo([&](bool ok, const AppUpdateInfo& info, AppUpdateErrorCode) {
      EXPECT_TRUE(ok);
      result = info;
    });
    EXPECT_TRUE(frames.StepUntil([&] { return result.has_value(); }, 1.0));
    // If no answer came in time the expectation above has already failed, and the empty info
    // avoids reading an unset optional.
    return result.value_or(AppUpdateInfo{});
  }

  testsupport::FrameDriver frames;
};

TEST_F(LocalAppUpdateManagerTest, OffersAnUpdateOnlyWhenANewerVersionIsPublished) {
  LocalAppUpdateManager play;
  // No version has been published yet, so there is nothing newer to offer and the flexible flow is
  // not allowed either.
  AppUpdateInfo same = Query(play);
  EXPECT_EQ(same.updateAvailability, UpdateAvailability::UpdateNotAvailable);
  EXPECT_FALSE(same.IsUpdateTypeAllowed(AppUpdateOptions::FlexibleAppUpdateOptions()));

  play.SetPublishedVersion("99.0.0");
  AppUpdateInfo newer = Query(play);
  EXPECT_EQ(newer.updateAvailability, UpdateAvailability::UpdateAvailable);
  EXPECT_EQ(newer.availableVersionCode, engine::Application::VersionCodeOf("99.0.0"));
  EXPECT_TRUE(newer.IsUpdateTypeAllowed(AppUpdateOptions::ImmediateAppUpdateOptions()));

  // The newer version is still published, so the failure below comes from the lost connection
  // alone.
  engine::Network::SetReachable(false);
  std::optional<AppUpdateErrorCode> error;
  play.GetAppUpdateInfo([&](bool ok, const AppUpdateInfo&, AppUpdateErrorCode code) {
    EXPECT_FALSE(ok);
    error = code;
  });
  ASSERT_TRUE(frames.StepUntil([&] { return error.has_value(); }, 1.0));
  EXPECT_NE(*error, AppUpdateErrorCode::NoError);
}

TEST_F(LocalAppUpdateManagerTest, AFlexibleFlowAsksThePlayerThenDownloads) {
  LocalAppUpdateManager play;
  play.SetPublishedVersion("99.0.0");
  AppUpdateInfo info = Query(play);

  // Without a prompt nobody accepts.
  auto declined = play.StartUpdate(info, AppUpdateOptions::FlexibleAppUpdateOptions());
  ASSERT_TRUE(frames.StepUntil([&] { return declined->IsDone; }, 1.0));
  EXPECT_EQ(declined->Error, AppUpdateErrorCode::ErrorUserCanceled);

  std::optional<AppUpdateType> asked;
  play.SetUpdatePrompt([&](AppUpdateType type, std::function<void(bool)> answer) {
    asked = type;
    answer(true);
  });
  // The same info serves a second flow, so a declined request does not use it up.
  auto request = play.StartUpdate(info, AppUpdateOptions::FlexibleAppUpdateOptions());
  // No frame has run since StartUpdate, so the prompt is called from inside it.
  EXPECT_EQ(asked, AppUpdateType::Flexible);
  frames.StepSeconds(1.5);
  EXPECT_EQ(request->Status, AppUpdateStatus::Downloading);
  // The wide range around one half leaves room for frame timing while still proving that progress
  // is gradual.
  EXPECT_GT(request->DownloadProgress, 0.3f);
  EXPECT_LT(request->DownloadProgress, 0.7f);
  ASSERT_TRUE(frames.StepUntil([&] { return request->IsDone; }, 5.0));
  EXPECT_EQ(request->Status, AppUpdateStatus::Downloaded);
  EXPECT_EQ(request->Error, AppUpdateErrorCode::NoError);
  EXPECT_EQ(request->BytesDownloaded, request->TotalBytesToDownload);

  std::optional<AppUpdateErrorCode> completion;
  play.CompleteUpdate([&](AppUpdateErrorCode code) { completion = code; });
  ASSERT_TRUE(frames.StepUntil([&] { return completion.has_value(); }, 1.0));
  EXPECT_EQ(*completion, AppUpdateErrorCode::ErrorUpdateFailed);
}

TEST_F(LocalAppUpdateManagerTest, RefusesAFlowTheInformationDoesNotAllow) {
  LocalAppUpdateManager play;
  AppUpdateInfo info = Query(play);
  auto request = play.StartUpdate(info, AppUpdateOptions::ImmediateAppUpdateOptions());
  // A refused request is already done when StartUpdate returns; no frame is needed and no prompt
  // has been set.
  EXPECT_TRUE(request->IsDone);
  EXPECT_EQ(request->Error, AppUpdateErrorCode::ErrorUpdateNotAllowed);
}

}  // namespace
