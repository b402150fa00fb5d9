#pragma once
// Offers Google Play's in-app update when remote configuration names a newer
// version ("latest_version") than the running one: the flexible flow
// (download in the background, then install) or the immediate one
// ("force_update_type"). Runs on its own once placed on an object; this
// build's Play update service is the local stand-in, whose offer the player
// answers in the in-game update dialog (AppUpdatePrompt).

#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/component.h"
#include "sdk/services/shared/action_event.h"
#include "sdk/vendors/googleplay/app_update_manager.h"

namespace sdk {

enum class AppUpdateOption { Flexible = 0, Immediate = 1 };

class InAppUpdate : public engine::Component {
 public:
  // Ask Play for the update information when the component starts.
  bool checkForUpdateOnStart = true;
  // After that, decide whether to update.
  bool startUpdateOnStart = true;
  bool dontDestroyOnLoad = true;
  // The flow used when the remote choice does not parse.
  AppUpdateOption appUpdateOption = AppUpdateOption::Flexible;

  ActionEvent<const vendors::AppUpdateInfo&> onAppUpdateInfo;
  ActionEvent<vendors::AppUpdateErrorCode> onAppUpdateError;
  ActionEvent<const vendors::AppUpdateRequest&> onAppUpdateRequest;

  vendors::AppUpdateManager* appUpdateManager = nullptr;
  std::optional<vendors::AppUpdateInfo> appUpdateInfoResult;
  vendors::AppUpdateOptions appUpdateOptions;

  // An option's name ("Flexible", "Immediate") or a number in decimal, as the
  // option of that value (which may be neither); nothing for anything else.
  static std::optional<int> ParseAppUpdateOption(std::string_view text);

 protected:
  void Start() override;

  virtual engine::Task<> CheckForUpdate();
  // The decision: the remote version against the running one.
  virtual engine::Task<> StartUpdate();
  virtual engine::Task<> StartFlexibleUpdate();
  virtual engine::Task<> CompleteFlexibleUpdate();
  virtual engine::Task<> StartImmediateUpdate();

 private:
  engine::Task<> Run();
  void ReportError(vendors::AppUpdateErrorCode code) { onAppUpdateError.Invoke(code); }
};

}  // namespace sdk
