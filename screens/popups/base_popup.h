#pragma once
// Base of the popups that run an action when they close (level complete,
// star popup, settings, rating, notice). The popup object holds this
// component, a dimming image that covers the screen behind the popup (and
// catches every pointer while it shows) and the body that grows in.

#include <functional>

#include "engine/core/component.h"

namespace engine {
class Transform;
class UiImage;
}  // namespace engine

namespace screens {

class BasePopup : public engine::Component {
 public:
  // Scene data.
  engine::UiImage* dimpPanel = nullptr;
  engine::Transform* mainPanel = nullptr;
  // Runs once when the popup has closed; cleared then.
  std::function<void()> onPopupCloseAction;

  float targetAlPha() const { return targetAlPha_; }
  // Alpha the dim fades to; clamped to 0..1.
  void SetTargetAlPha(float alpha);

  // Activates the popup and animates it in; `onPopupCloseAction` runs when it next closes.
  virtual void OpenPopup(std::function<void()> onPopupCloseAction = {});
  // Animates the popup out, deactivates it and runs the stored close action.
  virtual void ClosePopup();

  // Whether the popup object is active (open, opening or closing).
  bool IsOpen() const;
  // Whether it waits for an answer in front of everything (a notice does not).
  virtual bool IsModal() const { return true; }

 private:
  float targetAlPha_ = 1.0f;
};

}  // namespace screens
