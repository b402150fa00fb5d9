/*
 * Simulates an in-app update on a desktop build, from the availability query through the player's
 * answer and a timed download to the install step. GetAppUpdateInfo compares version codes and
 * fills the info that StartUpdate checks. StartUpdate returns a shared request and starts RunFlow,
 * which writes progress and outcome into that same request frame by frame. Two flags link the
 * calls: running_ keeps a second flow from starting, and downloaded_ tells later queries and
 * CompleteUpdate that a download has ended.
 */
#include "sdk/vendors/googleplay/local_app_update_manager.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/platform/main_thread_dispatcher.h"
#include "engine/platform/network.h"
#include "sdk/vendors/firebase/firebase_remote_config.h"
#include "sdk/vendors/vendor_slot.h"

namespace sdk::vendors {
namespace {

// The position in the table is the only link between a name and its enumerator, so each table must
// keep the enum's order. A negative value cast to size_t becomes a huge index and throws just like
// one past the end.
template <size_t N>
const char* NameOf(const std::array<const char*, N>& names, size_t index, const char* type) {
  if (index >= N) throw std::out_of_range(type);
  return names[index];
}

}  // namespace

const char* ToString(UpdateAvailability value) {
  static constexpr std::array<const char*, 4> names = {"Unknown", "UpdateNotAvailable", "UpdateAvailable",
                                                       "DeveloperTriggeredUpdateInProgress"};
  return NameOf(names, static_cast<size_t>(value), "UpdateAvailability");
}

const char* ToString(AppUpdateStatus value) {
  static constexpr std::array<const char*, 8> names = {"Unknown",    "Pending",   "Downloading", "Downloaded",
                                                       "Installing", "Installed", "Failed",      "Canceled"};
  return NameOf(names, static_cast<size_t>(value), "AppUpdateStatus");
}

const char* ToString(AppUpdateErrorCode value) {
  static constexpr std::array<const char*, 14> names = {
      "NoError",           "NoErrorPartiallyAllowed", "ErrorUnknown",         "ErrorApiNotAvailable",
      "ErrorInvalidRequest", "ErrorUpdateUnavailable", "ErrorUpdateNotAllowed", "ErrorDownloadNotPresent",
      "ErrorUpdateInProgress", "ErrorInternalError",   "ErrorUserCanceled",    "ErrorUpdateFailed",
      "ErrorPlayStoreNotFound", "ErrorAppNotOwned"};
  return NameOf(names, static_cast<size_t>(value), "AppUpdateErrorCode");
}

AppUpdateManager& AppUpdateManager::Instance() { return VendorSlot<AppUpdateManager, LocalAppUpdateManager>::Get(); }

void AppUpdateManager::SetInstance(std::unique_ptr<AppUpdateManager> manager) {
  VendorSlot<AppUpdateManager, LocalAppUpdateManager>::Set(std::move(manager));
}

// RunFlow uses members of this object after it resumes, so its routine must be stopped before they
// are gone.
LocalAppUpdateManager::~LocalAppUpdateManager() { engine::Routines::StopOwner(this); }

std::string LocalAppUpdateManager::PublishedVersion() const {
  // A version set by hand wins even when it is an empty string, because the optional only records
  // that one was set.
  if (publishedVersion_) return *publishedVersion_;
  ConfigValue remote = FirebaseRemoteConfig::Instance().GetValue("latest_version");
  if (remote.Source() == ValueSource::RemoteValue && !remote.StringValue().empty()) return remote.StringValue();
  return engine::Application::Version();
}

// Offline, the info keeps its default values and the callback gets false with ErrorInternalError.
void LocalAppUpdateManager::GetAppUpdateInfo(InfoCallback done) {
  AppUpdateInfo info;
  bool online = engine::Network::IsReachable();
  if (online) {
    int published = engine::Application::VersionCodeOf(PublishedVersion());
    bool newer = published > engine::Application::VersionCode();
    // A running flow outranks the version comparison, so a query made during a download does not
    // offer the same update again.
    info.updateAvailability = running_ ? UpdateAvailability::DeveloperTriggeredUpdateInProgress
                              : newer  ? UpdateAvailability::UpdateAvailable
                                       : UpdateAvailability::UpdateNotAvailable;
    // With code 120 published and 100 installed this gives 120, staleness 0 and 50331648 bytes (48
    // MiB); with 100 on both sides it gives 100, -1 and 0 bytes.
    info.availableVersionCode = newer ? published : engine::Application::VersionCode();
    info.clientVersionStalenessDays = newer ? 0 : -1;
    info.appUpdateStatus = downloaded_ ? AppUpdateStatus::Downloaded : AppUpdateStatus::Unknown;
    info.totalBytesToDownload = newer ? kDownloadBytes : 0;
    info.bytesDownloaded = downloaded_ ? kDownloadBytes : 0;
    info.flexibleAllowed = newer;
    info.immediateAllowed = newer;
  }
  // The lambda holds copies and not this object, so the answer shows the state at the time of the
  // call and can still be delivered after the manager is gone.
  engine::MainThreadDispatcher::Enqueue([done = std::move(done), info, online] {
    if (done) done(online, info, online ? AppUpdateErrorCode::NoError : AppUpdateErrorCode::ErrorInternalError);
  });
}

// A refused start returns a request that is already done, so callers can watch IsDone in every
// case. The running check comes first: during a flow the error is ErrorUpdateInProgress whatever
// the info allows.
std::shared_ptr<const AppUpdateRequest> LocalAppUpdateManager::StartUpdate(const AppUpdateInfo& info,
                                                                           const AppUpdateOptions& options) {
  auto request = std::make_shared<AppUpdateRequest>();
  if (running_) {
    request->IsDone = true;
    request->Error = AppUpdateErrorCode::ErrorUpdateInProgress;
    request->Status = AppUpdateStatus::Failed;
    return request;
  }
  if (!info.IsUpdateTypeAllowed(options)) {
    request->IsDone = true;
    request->Error = AppUpdateErrorCode::ErrorUpdateNotAllowed;
    request->Status = AppUpdateStatus::Failed;
    return request;
  }
  request->TotalBytesToDownload = info.totalBytesToDownload;
  // Set before the routine starts, so that RunFlow's own clearing comes later however early the
  // flow ends.
  running_ = true;
  engine::Routines::Start(this, RunFlow(request, options.type));
  return request;
}

// The request is taken by value so that the coroutine shares ownership and can go on writing to it
// after the caller has dropped its pointer.
engine::Task<> LocalAppUpdateManager::RunFlow(std::shared_ptr<AppUpdateRequest> request, AppUpdateType type) {
  // The dialog may answer after this flow was stopped, so the answer lives on its own.
  auto accepted = std::make_shared<std::optional<bool>>();
  // The prompt may answer at once or many frames later. There is no timeout, so running_ stays
  // true and further starts are refused until it does.
  if (prompt_) prompt_(type, [accepted](bool yes) { *accepted = yes; });
  else *accepted = false;
  auto answered = [accepted] { return accepted->has_value(); };  // named: see engine/core/routine.h
  co_await engine::WaitUntil(answered);
  // The first star goes through the shared pointer, the second reads the optional, which holds a
  // value once the wait has ended.
  if (!**accepted) {
    request->Status = AppUpdateStatus::Canceled;
    request->Error = AppUpdateErrorCode::ErrorUserCanceled;
    request->IsDone = true;
    running_ = false;
    co_return;
  }
  request->Status = AppUpdateStatus::Downloading;
  double elapsed = 0;
  while (elapsed < kDownloadSeconds) {
    co_await engine::NextFrame();
    // Checked in each frame before its time counts. A lost connection ends the flow for good; the
    // next one starts again from zero.
    if (!engine::Network::IsReachable()) {
      request->Status = AppUpdateStatus::Failed;
      request->Error = AppUpdateErrorCode::ErrorUpdateFailed;
      request->IsDone = true;
      running_ = false;
      co_return;
    }
    // Unscaled time keeps the download moving when the game slows or pauses its clock. After 1.5
    // of 3 seconds the progress is 0.5 and 25165824 of 50331648 bytes are reported; the clamp
    // holds the last frame's overshoot at 1.
    elapsed += engine::Time::UnscaledDeltaTime();
    request->DownloadProgress = static_cast<float>(std::min(1.0, elapsed / kDownloadSeconds));
    request->BytesDownloaded = static_cast<long long>(request->DownloadProgress * request->TotalBytesToDownload);
  }
  // Set before the immediate branch, so an immediate flow that ends in ErrorUpdateFailed still
  // counts as downloaded for CompleteUpdate.
  downloaded_ = true;
  running_ = false;
  request->Status = AppUpdateStatus::Downloaded;
  if (type == AppUpdateType::Immediate) {
    // The immediate flow installs at once; a desktop build cannot, so control comes back.
    engine::Log::Warning("googleplay: the update would be installed now; this build cannot install it");
    request->Status = AppUpdateStatus::Failed;
    request->Error = AppUpdateErrorCode::ErrorUpdateFailed;
  }
  request->IsDone = true;
}

// Leaves downloaded_ as it is, so a repeated call gets the same answer: ErrorUpdateFailed after a
// download, ErrorDownloadNotPresent before one.
void LocalAppUpdateManager::CompleteUpdate(std::function<void(AppUpdateErrorCode)> done) {
  AppUpdateErrorCode code = AppUpdateErrorCode::ErrorDownloadNotPresent;
  if (downloaded_) {
    engine::Log::Warning("googleplay: the update would be installed now; this build cannot install it");
    code = AppUpdateErrorCode::ErrorUpdateFailed;
  }
  engine::MainThreadDispatcher::Enqueue([done = std::move(done), code] {
    if (done) done(code);
  });
}

}  // namespace sdk::vendors
