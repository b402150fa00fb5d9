#pragma once
// Grows a button to 1.2 times its size while pressed.

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"

namespace screens {

class BouncyButton : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  glm::vec3 originScale{1.0f};

  void OnPointerDown(engine::PointerEventData& event) override;
  void OnPointerUp(engine::PointerEventData& event) override;
  // Back to the resting size, and no more bouncing.
  void Deactivate();

 protected:
  void Start() override;
};

}  // namespace screens
