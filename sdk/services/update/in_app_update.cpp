/*
 * Compares the version named by remote configuration with the running one and, when the remote one
 * is higher, takes the update service through a flexible or an immediate flow. Start launches one
 * coroutine that first fetches the update information and then decides; the second step needs what
 * the first one stored. Replies that come through callbacks land in shared state, which the
 * coroutine waits on. Listeners follow along through the component's events.
 */
#include "sdk/services/update/in_app_update.h"

#include <cctype>
#include <charconv>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "engine/platform/application.h"
#include "sdk/services/remote_config/remote_config_manager.h"
#include "sdk/services/update/app_version.h"

namespace sdk {
namespace {

using vendors::AppUpdateErrorCode;

// Any number other than 0 is named "Immediate", so callers must first rule out values that are
// neither 0 nor 1, as StartUpdate does.
const char* OptionName(int option) { return option == 0 ? "Flexible" : "Immediate"; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

std::string RequestText(const vendors::AppUpdateRequest& request) {
  return engine::Format(
      "[AppUpdate] AppUpdateRequest \nStatus = {0}\nTotalBytesToDownload = {1}\nBytesDownloaded = {2}\n"
      "DownloadProgress = {3}",
      vendors::ToString(request.Status), request.TotalBytesToDownload, request.BytesDownloaded,
      request.DownloadProgress);
}

}  // namespace

// Names must match in letter case: "flexible" falls through to the number parser and gives
// nothing. " Immediate " is trimmed and gives 1, while "7" gives 7, which StartUpdate then turns
// away.
std::optional<int> InAppUpdate::ParseAppUpdateOption(std::string_view text) {
  text = Trim(text);
  if (text == "Flexible") return 0;
  if (text == "Immediate") return 1;
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void InAppUpdate::Start() {
  if (dontDestroyOnLoad) engine::GameObject::DontDestroyOnLoad(&gameObject());
  // Stored before the early return, so the manager is set even when both start flags are off.
  appUpdateManager = &vendors::AppUpdateManager::Instance();
  if (!checkForUpdateOnStart && !startUpdateOnStart) return;
  StartCoroutine(Run());
}

// The check runs even when only startUpdateOnStart is set, because StartUpdate cannot begin a flow
// without the information it fetches. A failed check does not stop the second step; that step
// tests for the missing result itself.
engine::Task<> InAppUpdate::Run() {
  co_await CheckForUpdate();
  if (startUpdateOnStart) co_await StartUpdate();
}

engine::Task<> InAppUpdate::CheckForUpdate() {
  if (!appUpdateManager) {
    engine::Log::Error("[AppUpdate] appUpdateManager Error = ");
    ReportError(AppUpdateErrorCode::NoError);
    co_return;
  }
  struct Answer {
    bool done = false;
    bool success = false;
    vendors::AppUpdateInfo info;
    AppUpdateErrorCode error = AppUpdateErrorCode::NoError;
  };
  // Shared between this coroutine and the callback: a reply that arrives after the coroutine is
  // gone still writes into live memory.
  auto answer = std::make_shared<Answer>();
  appUpdateManager->GetAppUpdateInfo([answer](bool success, const vendors::AppUpdateInfo& info, AppUpdateErrorCode error) {
    *answer = {true, success, info, error};
  });
  auto answered = [answer] { return answer->done; };
  co_await engine::WaitUntil(answered);
  if (!answer->success) {
    engine::Log::Error(std::string("[AppUpdate] AppUpdateInfo Error = ") + vendors::ToString(answer->error));
    ReportError(answer->error);
    co_return;
  }
  const vendors::AppUpdateInfo& info = answer->info;
  // Copied into the member because the answer lasts only as long as this call and its callback. It
  // is set on success only, so a value here means that a check has succeeded.
  appUpdateInfoResult = info;
  engine::Log::Debug(engine::Format(
      "[AppUpdate] AppUpdateInfo \nUpdateAvailability = {0}\nUpdatePriority = {1}\nClientVersionStalenessDays = {2}\n"
      "AppUpdateStatus = {3}\nAvailableVersionCode = {4}\nTotalBytesToDownload = {5}\nBytesDownloaded = {6}",
      vendors::ToString(info.updateAvailability), info.updatePriority, info.clientVersionStalenessDays,
      vendors::ToString(info.appUpdateStatus), info.availableVersionCode, info.totalBytesToDownload,
      info.bytesDownloaded));
  onAppUpdateInfo.Invoke(info);
}

engine::Task<> InAppUpdate::StartUpdate() {
  std::string remoteText = RemoteConfigManager::lastestVersion();
  std::optional<AppVersion> remote = AppVersion::Parse(remoteText);
  if (!remote) {
    engine::Log::Error("[AppUpdate] cant parse remote version");
    co_return;
  }
  std::string currentText = engine::Application::Version();
  std::optional<AppVersion> current = AppVersion::Parse(currentText);
  if (!current) {
    engine::Log::Error("[AppUpdate] cant parse current version");
    co_return;
  }
  // Equal versions stop here too, and so does a remote 1.2 against a running 1.2.0, since the
  // missing component ranks lower.
  if (*remote <= *current) {
    engine::Log::Debug(
        engine::Format("[AppUpdate] version {0} is same or higher, no need update to {1}", currentText, remoteText));
    co_return;
  }
  engine::Log::Debug(engine::Format("[AppUpdate] version {0} OLD, need update to {1}", currentText, remoteText));
  // Tested after the version comparison, so an app that is already up to date ends without an
  // error even if the check failed.
  if (!appUpdateInfoResult) {
    engine::Log::Debug("[AppUpdate] AppUpdateInfo = ");
    ReportError(AppUpdateErrorCode::NoError);
    co_return;
  }

  std::string typeText = RemoteConfigManager::appUpdateType();
  // The component's own setting is the starting value. It survives when the remote text is empty
  // or unreadable, and is replaced by any number that parses, even one that names no flow.
  int option = static_cast<int>(appUpdateOption);
  if (std::optional<int> parsed = ParseAppUpdateOption(typeText)) {
    engine::Log::Debug("[AppUpdate] RemoteConfigManager.appUpdateType = " + typeText);
    option = *parsed;
  } else {
    engine::Log::Error("[AppUpdate] cant parse appUpdateType, remote " + typeText);
  }
  // A number that names no flow starts none.
  if (option != 0 && option != 1) co_return;

  // Kept in the member because both flow methods pass it to the service; it must be set before
  // either of them runs.
  appUpdateOptions = option == 0 ? vendors::AppUpdateOptions::FlexibleAppUpdateOptions(false)
                                 : vendors::AppUpdateOptions::ImmediateAppUpdateOptions(false);
  // The service can rule out a flow for this update, so the chosen one is checked against the
  // fetched information before anything starts.
  if (!appUpdateInfoResult->IsUpdateTypeAllowed(appUpdateOptions)) {
    engine::Log::Error(std::string("[AppUpdate] StartUpdate \nAppUpdateOption = ") + OptionName(option) +
                       "\nIsUpdateTypeAllowed = False");
    ReportError(AppUpdateErrorCode::NoError);
    co_return;
  }
  // The immediate flow is a single request, while the flexible one needs a second call to complete
  // the update after its request has ended.
  if (option == 1) {
    co_await StartImmediateUpdate();
  } else {
    co_await StartFlexibleUpdate();
    co_await CompleteFlexibleUpdate();
  }
}

engine::Task<> InAppUpdate::StartFlexibleUpdate() {
  std::shared_ptr<const vendors::AppUpdateRequest> request =
      appUpdateManager->StartUpdate(*appUpdateInfoResult, appUpdateOptions);
  std::string logged;
  // Polls once per frame. Listeners get the request on each pass, even when nothing changed, but
  // not after IsDone turns true; a request that is done at once raises no progress event.
  while (!request->IsDone) {
    // The player may take a while to answer the offer; repeat the line only when it changes.
    if (std::string text = RequestText(*request); text != logged) {
      engine::Log::Debug(text);
      logged = std::move(text);
    }
    onAppUpdateRequest.Invoke(*request);
    co_await engine::NextFrame();
  }
  if (request->Error != AppUpdateErrorCode::NoError) {
    engine::Log::Error(std::string("[AppUpdate] StartFlexibleUpdate Error = ") + vendors::ToString(request->Error));
    ReportError(request->Error);
  }
}

engine::Task<> InAppUpdate::CompleteFlexibleUpdate() {
  // The shared pointer keeps the slot alive for a late callback. The optional inside tells "no
  // reply yet" from a reply of NoError, which a bare code could not.
  auto result = std::make_shared<std::optional<AppUpdateErrorCode>>();
  appUpdateManager->CompleteUpdate([result](AppUpdateErrorCode code) { *result = code; });
  auto completed = [result] { return result->has_value(); };
  co_await engine::WaitUntil(completed);
  engine::Log::Error(std::string("[AppUpdate] CompleteFlexibleUpdate Error = ") + vendors::ToString(**result));
  ReportError(**result);
}

engine::Task<> InAppUpdate::StartImmediateUpdate() {
  std::shared_ptr<const vendors::AppUpdateRequest> request =
      appUpdateManager->StartUpdate(*appUpdateInfoResult, appUpdateOptions);
  // The lambda holds its own reference to the request. Unlike the flexible flow, this wait raises
  // no progress events.
  auto done = [request] { return request->IsDone; };
  co_await engine::WaitUntil(done);
  engine::Log::Error(std::string("[AppUpdate] StartImmediateUpdate Error = ") + vendors::ToString(request->Error));
  ReportError(request->Error);
}

}  // namespace sdk
