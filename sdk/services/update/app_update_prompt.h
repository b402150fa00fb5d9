#pragma once
// The in-game dialog through which the player answers Play's update offer:
// while enabled it is the update service's prompt. A flexible offer can be
// put off ("Later"); an immediate one asks to update now or close.
//
//   prompt->IsShowing();  prompt->Title();  prompt->Accept();  // or Decline()

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "sdk/vendors/googleplay/app_update_manager.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace sdk {

class AppUpdatePrompt : public engine::Component {
 public:
  // The dialog's pieces (scene-wired; any may be missing): shown while an
  // offer waits for the player.
  engine::GameObject* dialog = nullptr;
  engine::Text* titleText = nullptr;
  engine::Text* messageText = nullptr;
  engine::Button* acceptButton = nullptr;
  engine::Button* declineButton = nullptr;
  engine::Text* declineText = nullptr;

  bool IsShowing() const { return static_cast<bool>(answer_); }
  vendors::AppUpdateType Type() const { return type_; }
  std::string Title() const;
  // The remote "update_message".
  std::string Message() const;
  std::string AcceptLabel() const { return "Update"; }
  std::string DeclineLabel() const;

  // The player's answer; the dialog closes.
  void Accept() { Answer(true); }
  void Decline() { Answer(false); }

  // Shows the dialog for an offer of `type`; `answer` gets the player's choice.
  void Show(vendors::AppUpdateType type, std::function<void(bool accepted)> answer);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Answer(bool accepted);
  void ShowDialog(bool visible);

  vendors::AppUpdateType type_ = vendors::AppUpdateType::Flexible;
  std::function<void(bool)> answer_;
};

}  // namespace sdk
