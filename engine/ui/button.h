#pragma once
// A push button: onClick runs when a press that started on the button is
// released on it (a press dragged away by a scroll list does not count).
// A button with a key role is also pressed from the keyboard or a
// controller: Confirm by Enter, Space or A, Back by Escape or B (the
// phone's back button), when it is the top-most uncovered button with that
// role (UiSystem::PressKeyButton).

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  enum class KeyRole { None, Confirm, Back };

  UiEvent<> onClick;

  KeyRole GetKeyRole() const { return keyRole_; }
  void SetKeyRole(KeyRole role) { keyRole_ = role; }

  void OnPointerClick(PointerEventData& event) override;
  // Runs the click as if tapped, when interactable (keyboard confirm, tests).
  void Press();

 private:
  KeyRole keyRole_ = KeyRole::None;
};

}  // namespace engine
