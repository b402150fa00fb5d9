#pragma once
// The rectangle of a UI element, a component beside the object's Transform.
//
// The rectangle is laid out inside the parent's rectangle: the anchors are
// fractions of the parent rectangle, the pivot a fraction of this one.
// anchoredPosition is the pivot's offset from the anchor reference point,
// sizeDelta what the size adds to the span between the anchors. The
// Transform's local x and y are kept equal to that layout, so tweens and code
// may move either: a change of the local position is read back as a change of
// the anchored position. Units are canvas units (the canvas scaler turns them
// into pixels); y grows upwards.

#include <array>
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
 public:
  glm::vec2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(glm::vec2 v);
  glm::vec2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(glm::vec2 v);
  // Both anchors at once.
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  glm::vec2 Pivot() const { return pivot_; }
  void SetPivot(glm::vec2 v);
  glm::vec2 AnchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 v);
  glm::vec2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(glm::vec2 v);
  // Lower-left corner relative to the lower-left anchor.
  glm::vec2 OffsetMin() const;
  void SetOffsetMin(glm::vec2 v);
  // Upper-right corner relative to the upper-right anchor.
  glm::vec2 OffsetMax() const;
  void SetOffsetMax(glm::vec2 v);
  // Fills the parent, inset by the given margins (canvas units).
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  // Anchors and pivot at one point of the parent, with a fixed size.
  void Place(glm::vec2 anchorAndPivot, glm::vec2 anchoredPosition, glm::vec2 size);
  // Size along one axis (0 = x, 1 = y), keeping the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // The rectangle in this element's local space (the pivot at 0, 0).
  UiRect Rect() const;
  glm::vec2 Size() const { return Rect().size(); }
  // The parent's local rectangle (zero when the parent has none).
  UiRect ParentRect() const;
  // The four corners in world space (pixels for a screen canvas), counter-
  // clockwise from the lower left.
  std::array<glm::vec3, 4> WorldCorners() const;
  // Axis-aligned bounds of the corners on the screen, in pixels.
  UiRect ScreenRect() const;
  // The same in the root canvas's units.
  UiRect CanvasRect() const;
  // The canvas this element belongs to (the nearest one above, or on it).
  Canvas* GetCanvas() const;
  // Whether a screen point (pixels) falls inside the rectangle.
  bool ContainsScreenPoint(glm::vec2 screenPoint) const;
  // Converts a screen point (pixels) into this element's local space.
  glm::vec2 ScreenToLocal(glm::vec2 screenPoint) const;

  // Writes the layout into the Transform's local position: after a change of
  // the parent's size, or to pick up a move of the Transform.
  void ApplyLayout();

  // The RectTransform of an object, or one added to it.
  static RectTransform* Of(GameObject& object);

 protected:
  void Awake() override;

 private:
  glm::vec2 AnchorReference() const;
  void Absorb();

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 anchoredPosition_{0.0f};
  glm::vec2 sizeDelta_{100.0f};
  // What was last written into the Transform, and under which parent.
  glm::vec2 appliedLocal_{0.0f};
  const Transform* appliedParent_ = nullptr;
  bool applied_ = false;
};

}  // namespace engine
