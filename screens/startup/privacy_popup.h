#pragma once
// The first-run privacy notice: a link to the privacy policy and a
// continue button whose action runs once.

#include <functional>

#include "engine/core/component.h"

namespace engine {
class Button;
}

namespace screens {

class PrivacyPopup : public engine::Component {
 public:
  engine::Button* privacyBtn = nullptr;
  engine::Button* continueBtn = nullptr;
  std::function<void()> continueCallBack;

  // Replaces the continue action.
  void SetContinueCallBack(std::function<void()> callback) { continueCallBack = std::move(callback); }
  // Opens the privacy policy in the browser.
  void PrivacyOnclick();
  // Runs the continue action once and forgets it.
  void ContinueOnclick();

  void Show();
  void Hide();
  bool IsShown() const;

 protected:
  void Start() override;
};

}  // namespace screens
