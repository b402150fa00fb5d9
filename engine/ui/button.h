#pragma once
// A push button: onClick runs when a press that started on the button is
// released on it (a press dragged away by a scroll list does not count).

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;

  void OnPointerClick(PointerEventData& event) override;
  // Runs the click as if tapped, when interactable (keyboard confirm, tests).
  void Press();
};

}  // namespace engine
