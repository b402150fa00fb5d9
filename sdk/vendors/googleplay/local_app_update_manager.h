#pragma once
// The local Play update service. The published version is the one given with
// SetPublishedVersion, else the activated remote value "latest_version", else
// the build's own; an update is available when its version code is higher
// than the installed one. A flow first asks the player through the update
// prompt (an in-game dialog registers one; without one the player declines),
// then "downloads" for a few seconds of real time. Installing is beyond a
// desktop build: CompleteUpdate gives control back with ErrorUpdateFailed.

#include <optional>

#include "engine/core/routine.h"
#include "sdk/vendors/googleplay/app_update_manager.h"

namespace sdk::vendors {

class LocalAppUpdateManager : public AppUpdateManager {
 public:
  // Shows the player the update offer; `answer(true)` accepts.
  using UpdatePrompt = std::function<void(AppUpdateType type, std::function<void(bool accepted)> answer)>;

  static constexpr double kDownloadSeconds = 3.0;
  static constexpr long long kDownloadBytes = 48ll * 1024 * 1024;

  ~LocalAppUpdateManager() override;

  void GetAppUpdateInfo(InfoCallback done) override;
  std::shared_ptr<const AppUpdateRequest> StartUpdate(const AppUpdateInfo& info,
                                                      const AppUpdateOptions& options) override;
  void CompleteUpdate(std::function<void(AppUpdateErrorCode)> done) override;

  void SetPublishedVersion(std::string version) { publishedVersion_ = std::move(version); }
  void SetUpdatePrompt(UpdatePrompt prompt) { prompt_ = std::move(prompt); }
  // The version Play would report as published.
  std::string PublishedVersion() const;

 private:
  engine::Task<> RunFlow(std::shared_ptr<AppUpdateRequest> request, AppUpdateType type);

  std::optional<std::string> publishedVersion_;
  UpdatePrompt prompt_;
  bool downloaded_ = false;
  bool running_ = false;
};

}  // namespace sdk::vendors
