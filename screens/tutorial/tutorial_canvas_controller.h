#pragma once
// The tutorial spotlight: darkens the screen except for a round hole that
// flies to one element, lifts that element above the dark layer and shows a
// tapping hand on it. idle -> focusing (ZoomIn, 1 s) -> focused ->
// releasing (ZoomOut, 1 s) -> idle; a second focus while one is held is refused.
// A focus asked for while a popup is open waits until it has closed, so the
// dark layer never lies over the popup's buttons; a release meanwhile drops it.

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace screens {

class TutorialCanvasController : public engine::Component {
 public:
  // The spotlight is active (the no-internet banner holds still meanwhile).
  static inline bool isShow = false;

  // Scene data.
  engine::RectTransform* unmask = nullptr;   // the hole
  engine::GameObject* irisMask = nullptr;    // the dark layer
  float originScale = 1;
  engine::GameObject* clickAnim = nullptr;   // the tapping hand
  // Run-time state.
  engine::Transform* targetTrans = nullptr;
  engine::RectTransform* unMaskRT = nullptr;
  engine::RectTransform* targetRT = nullptr;
  glm::vec3 _originScale{1.0f};
  glm::vec2 _originSizeDelta{0.0f};
  engine::Transform* previosParent = nullptr;
  int previosSiblingIndex = 0;

  // Focuses `target` with a hole `size` units across.
  void ZoomIn(engine::Transform* target, float size);
  // Releases the focused element back where it came from.
  void ZoomOut();
  // A focus is waiting for a popup to close.
  bool IsWaiting() const { return waitingTarget_ != nullptr; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Focus(engine::Transform* target, float size);

  engine::Transform* waitingTarget_ = nullptr;
  float waitingSize_ = 0;
};

}  // namespace screens
