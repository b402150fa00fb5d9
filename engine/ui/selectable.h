#pragma once
// Base of the controls (buttons, toggles, sliders): the interactable flag and
// the look of the four states. ColorTint tints the target graphic; Scale
// shrinks the element while pressed and springs it back with a small bounce
// on release. A control inside a non-interactable canvas group is inert.

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Graphic;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class Transition { None, ColorTint, Scale };
  enum class State { Normal, Highlighted, Pressed, Disabled };
  struct ColorBlock {
    glm::vec4 normal{1, 1, 1, 1};
    glm::vec4 highlighted{0.96f, 0.96f, 0.96f, 1};
    glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1};
    glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeSeconds = 0.1f;
  };

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  // Interactable, and no canvas group above says otherwise.
  bool IsInteractable() const;
  Graphic* TargetGraphic() const { return target_; }
  void SetTargetGraphic(Graphic* graphic) { target_ = graphic; }
  Transition GetTransition() const { return transition_; }
  void SetTransition(Transition t) { transition_ = t; }
  const ColorBlock& Colors() const { return colors_; }
  void SetColors(const ColorBlock& colors) { colors_ = colors; }
  // Scale while pressed, for the Scale transition.
  float PressedScale() const { return pressedScale_; }
  void SetPressedScale(float scale) { pressedScale_ = scale; }
  State CurrentState() const;
  bool IsPressed() const { return pointerDown_ && pointerInside_; }

  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;
  void OnPointerEnter(PointerEventData& event) override;
  void OnPointerExit(PointerEventData& event) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void ApplyTransition(float deltaSeconds);

  bool interactable_ = true;
  Graphic* target_ = nullptr;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  float pressedScale_ = 0.92f;
  glm::vec4 fadeFrom_{1.0f}, fadeGoal_{1.0f};
  float fadeProgress_ = 1;
  bool pointerDown_ = false;
  bool pointerInside_ = false;
  // The Scale transition: a spring from the base scale.
  glm::vec3 baseScale_{1.0f};
  float scale_ = 1.0f, scaleVelocity_ = 0.0f;
  bool scaling_ = false;
};

}  // namespace engine
