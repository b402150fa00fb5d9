#pragma once
// Google Play's in-app update: whether a newer version is published, and the
// flexible (download in the background, then install) or immediate
// (full-screen) update flows.

#include <functional>
#include <memory>
#include <string>

namespace sdk::vendors {

enum class UpdateAvailability { Unknown, UpdateNotAvailable, UpdateAvailable, DeveloperTriggeredUpdateInProgress };
enum class AppUpdateStatus { Unknown, Pending, Downloading, Downloaded, Installing, Installed, Failed, Canceled };
enum class AppUpdateErrorCode {
  NoError,
  NoErrorPartiallyAllowed,
  ErrorUnknown,
  ErrorApiNotAvailable,
  ErrorInvalidRequest,
  ErrorUpdateUnavailable,
  ErrorUpdateNotAllowed,
  ErrorDownloadNotPresent,
  ErrorUpdateInProgress,
  ErrorInternalError,
  ErrorUserCanceled,
  ErrorUpdateFailed,
  ErrorPlayStoreNotFound,
  ErrorAppNotOwned,
};
enum class AppUpdateType { Flexible, Immediate };

// The members' names ("UpdateAvailable", "ErrorUserCanceled", …).
const char* ToString(UpdateAvailability value);
const char* ToString(AppUpdateStatus value);
const char* ToString(AppUpdateErrorCode value);

struct AppUpdateOptions {
  AppUpdateType type = AppUpdateType::Flexible;
  bool allowAssetPackDeletion = false;

  static AppUpdateOptions FlexibleAppUpdateOptions(bool allowAssetPackDeletion = false) {
    return {AppUpdateType::Flexible, allowAssetPackDeletion};
  }
  static AppUpdateOptions ImmediateAppUpdateOptions(bool allowAssetPackDeletion = false) {
    return {AppUpdateType::Immediate, allowAssetPackDeletion};
  }
};

struct AppUpdateInfo {
  UpdateAvailability updateAvailability = UpdateAvailability::Unknown;
  int updatePriority = 0;
  int clientVersionStalenessDays = -1;  // -1: no update known
  AppUpdateStatus appUpdateStatus = AppUpdateStatus::Unknown;
  int availableVersionCode = 0;
  long long totalBytesToDownload = 0;
  long long bytesDownloaded = 0;
  bool flexibleAllowed = false;
  bool immediateAllowed = false;

  bool IsUpdateTypeAllowed(const AppUpdateOptions& options) const {
    return options.type == AppUpdateType::Flexible ? flexibleAllowed : immediateAllowed;
  }
};

// A running update; the manager updates it every frame until IsDone.
struct AppUpdateRequest {
  bool IsDone = false;
  AppUpdateErrorCode Error = AppUpdateErrorCode::NoError;
  AppUpdateStatus Status = AppUpdateStatus::Pending;
  long long TotalBytesToDownload = 0;
  long long BytesDownloaded = 0;
  float DownloadProgress = 0;  // 0..1
};

class AppUpdateManager {
 public:
  using InfoCallback = std::function<void(bool success, const AppUpdateInfo& info, AppUpdateErrorCode error)>;

  virtual ~AppUpdateManager() = default;
  // Asks Play for the update information; the answer comes on the main thread.
  virtual void GetAppUpdateInfo(InfoCallback done) = 0;
  // Starts a flow; the request reports its progress until it is done.
  virtual std::shared_ptr<const AppUpdateRequest> StartUpdate(const AppUpdateInfo& info,
                                                              const AppUpdateOptions& options) = 0;
  // Installs a downloaded flexible update (Play restarts the app); `done`
  // runs only when control comes back.
  virtual void CompleteUpdate(std::function<void(AppUpdateErrorCode)> done) = 0;

  static AppUpdateManager& Instance();
  static void SetInstance(std::unique_ptr<AppUpdateManager> manager);
};

}  // namespace sdk::vendors
