#pragma once
// A scrolling view: the content moves inside the viewport when dragged (or
// with the mouse wheel), keeps gliding after release (inertia) and springs
// back when pulled past an edge (Elastic) or stops at the edges (Clamped).
// Put a RectMask2D on the viewport to clip the content.

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  // The scroll position changed; the argument is the normalized position.
  UiEvent<glm::vec2> onValueChanged;

  RectTransform* Content() const { return content_; }
  void SetContent(RectTransform* content) { content_ = content; }
  // The visible area; this element when not set.
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
  bool Horizontal() const { return horizontal_; }
  void SetHorizontal(bool value) { horizontal_ = value; }
  bool Vertical() const { return vertical_; }
  void SetVertical(bool value) { vertical_ = value; }
  MovementType GetMovementType() const { return movement_; }
  void SetMovementType(MovementType type) { movement_ = type; }
  // Seconds-ish for the elastic spring back.
  float Elasticity() const { return elasticity_; }
  void SetElasticity(float value) { elasticity_ = value; }
  bool Inertia() const { return inertia_; }
  void SetInertia(bool value) { inertia_ = value; }
  // The fraction of velocity left after one second.
  float DecelerationRate() const { return deceleration_; }
  void SetDecelerationRate(float value) { deceleration_ = value; }
  // Canvas units per wheel step.
  float ScrollSensitivity() const { return sensitivity_; }
  void SetScrollSensitivity(float value) { sensitivity_ = value; }
  // Canvas units per second.
  glm::vec2 Velocity() const { return velocity_; }
  void SetVelocity(glm::vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {0, 0}; }
  bool IsDragging() const { return dragging_; }

  // 0 at the left / bottom, 1 at the right / top of the scrollable range.
  glm::vec2 NormalizedPosition();
  void SetNormalizedPosition(glm::vec2 position);
  float VerticalNormalizedPosition() { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y);
  float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float x);

  void OnInitializePotentialDrag(PointerEventData& event) override;
  void OnBeginDrag(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnEndDrag(PointerEventData& event) override;
  void OnScroll(PointerEventData& event) override;

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  // Content bounds and view bounds in the viewport's local space.
  UiRect ContentBounds();
  UiRect ViewBounds();
  // How far the content must move (from `delta` away) to be back in bounds.
  glm::vec2 CalculateOffset(glm::vec2 delta);
  void SetContentPosition(glm::vec2 position);
  glm::vec2 LocalPoint(glm::vec2 screenPoint);

  RectTransform* content_ = nullptr;
  RectTransform* viewport_ = nullptr;
  bool horizontal_ = false, vertical_ = true;
  MovementType movement_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float deceleration_ = 0.135f;
  float sensitivity_ = 60.0f;
  glm::vec2 velocity_{0.0f};
  bool dragging_ = false;
  glm::vec2 pointerStart_{0.0f}, contentStart_{0.0f}, previousPosition_{0.0f};
  glm::vec2 lastNormalized_{-1.0f};
};

}  // namespace engine
