/*
 * Connects the update service with the player. While the component is enabled, an offer from the
 * service arrives in Show, which keeps the answer callback and opens the dialog; a button press
 * leads to Answer, which closes it and passes the choice on. The kept callback doubles as the
 * "showing" state.
 */
#include "sdk/services/update/app_update_prompt.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "sdk/services/remote_config/remote_config_manager.h"
#include "sdk/vendors/googleplay/local_app_update_manager.h"

namespace sdk {
namespace {

// Null when the running update service is of another kind; the component then installs no prompt.
vendors::LocalAppUpdateManager* LocalService() {
  return dynamic_cast<vendors::LocalAppUpdateManager*>(&vendors::AppUpdateManager::Instance());
}

}  // namespace

std::string AppUpdatePrompt::Title() const {
  return type_ == vendors::AppUpdateType::Immediate ? "Update required" : "Update available";
}

std::string AppUpdatePrompt::Message() const { return RemoteConfigManager::updateMessage(); }

std::string AppUpdatePrompt::DeclineLabel() const {
  return type_ == vendors::AppUpdateType::Immediate ? "Close" : "Later";
}

void AppUpdatePrompt::Show(vendors::AppUpdateType type, std::function<void(bool)> answer) {
  // A new offer replaces one still open; the old one counts as put off.
  if (answer_) Answer(false);
  type_ = type;
  answer_ = std::move(answer);
  ShowDialog(true);
  engine::Log::Debug(std::string("update: asking the player (") +
                     (type == vendors::AppUpdateType::Immediate ? "immediate" : "flexible") + ")");
}

void AppUpdatePrompt::Answer(bool accepted) {
  // The callback is taken out and cleared before it is called. A second press then finds nothing
  // to answer, and a callback that leads to a new Show does not have its offer wiped afterwards.
  auto answer = std::move(answer_);
  answer_ = nullptr;
  ShowDialog(false);
  if (answer) answer(accepted);
}

void AppUpdatePrompt::ShowDialog(bool visible) {
  if (visible) {
    // Title and decline label depend on type_, so Show must set it before coming here.
    if (titleText) titleText->SetText(Title());
    if (messageText) messageText->SetText(Message());
    if (declineText) declineText->SetText(DeclineLabel());
  }
  if (dialog) dialog->SetActive(visible);
}

void AppUpdatePrompt::Start() {
  if (acceptButton) acceptButton->onClick.AddListener([this] { Accept(); });
  if (declineButton) declineButton->onClick.AddListener([this] { Decline(); });
}

void AppUpdatePrompt::OnEnable() {
  if (auto* service = LocalService())
    service->SetUpdatePrompt([this](vendors::AppUpdateType type, std::function<void(bool)> answer) {
      Show(type, std::move(answer));
    });
}

void AppUpdatePrompt::OnDisable() {
  // Unhooking comes first, so no new offer can arrive through this component while the open one is
  // declined.
  if (auto* service = LocalService()) service->SetUpdatePrompt(nullptr);
  if (answer_) Answer(false);
}

}  // namespace sdk
