/*
 * Runs the privacy notice's two buttons: one opens the policy page, the other runs the continue
 * action that SetContinueCallBack stored.
 */
#include "screens/startup/privacy_popup.h"

#include "engine/core/game_object.h"
#include "engine/platform/url_opener.h"
#include "engine/ui/button.h"
#include "sdk/services/startup/game_sdk_settings.h"

namespace screens {

void PrivacyPopup::Start() {
  if (privacyBtn) privacyBtn->onClick.AddListener([this] { PrivacyOnclick(); });
  if (continueBtn) continueBtn->onClick.AddListener([this] { ContinueOnclick(); });
}

void PrivacyPopup::PrivacyOnclick() { engine::UrlOpener::Open(sdk::GameSDKSettings::policyUrl); }

void PrivacyPopup::ContinueOnclick() {
  // Taken out and cleared before the call, so a second click finds nothing to run and an action
  // set during the call is kept.
  std::function<void()> callback = std::move(continueCallBack);
  continueCallBack = nullptr;
  if (callback) callback();
}

void PrivacyPopup::Show() { gameObject().SetActive(true); }
void PrivacyPopup::Hide() { gameObject().SetActive(false); }
bool PrivacyPopup::IsShown() const { return gameObject().ActiveSelf(); }

}  // namespace screens
