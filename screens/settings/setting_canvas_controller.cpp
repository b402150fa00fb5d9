/*
 * Connects the settings popup's buttons while it is enabled and reports its ad screen, Popup when
 * shown and Main when hidden. The button handlers are added in OnEnable and removed in OnDisable
 * by the ids AddListener returned, so reopening the popup does not stack them.
 */
#include "screens/settings/setting_canvas_controller.h"

#include "engine/platform/url_launcher.h"
#include "engine/ui/button.h"
#include "screens/rating/rate_canvas_controller.h"
#include "screens/registry/static_canvas_controller.h"
#include "sdk/ads/ads_controller.h"
#include "sdk/services/startup/sdk_data_assets.h"

namespace screens {

void SettingCanvasController::OnEnable() {
  sdk::AdsController::Instance().ShowAdScreen(sdk::AdScreenType::Popup);
  if (openRateCanvas) rateBinding_ = openRateCanvas->onClick.AddListener([this] { OpenRateCanvas(); });
  if (closeSettingCanvas) closeBinding_ = closeSettingCanvas->onClick.AddListener([this] { CloseSettingCanvas(); });
}

void SettingCanvasController::OnDisable() {
  sdk::AdsController::Instance().ShowAdScreen(sdk::AdScreenType::Main);
  if (openRateCanvas) openRateCanvas->onClick.RemoveListener(rateBinding_);
  if (closeSettingCanvas) closeSettingCanvas->onClick.RemoveListener(closeBinding_);
}

void SettingCanvasController::OpenRateCanvas() {
  StaticCanvasController* registry = StaticCanvasController::Instance();
  // Without a registry or a rating popup the tap does nothing.
  if (registry && registry->rateCanvasController) registry->rateCanvasController->OpenPopup();
}

void SettingCanvasController::CloseSettingCanvas() {
  // No callback is passed, so closing does not depend on the ad's outcome.
  sdk::AdsController::Instance().ShowInters2(nullptr, "Setting");
  ClosePopup();
}

// The addresses come from the build's own settings asset, never from outside input.
void SettingCanvasController::Term() { engine::UrlLauncher::Open(sdk::SDKDataAssets::Instance().termOfUseUrl); }

void SettingCanvasController::Policy() { engine::UrlLauncher::Open(sdk::SDKDataAssets::Instance().policyUrl); }

}  // namespace screens
