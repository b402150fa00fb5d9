/*
 * Derives a UI element's rectangle from anchors, pivot and size delta, and keeps the Transform's
 * local x and y equal to the resulting position. The anchor, pivot and size setters first absorb
 * outside moves of the Transform into anchoredPosition_, then change their input and call
 * ApplyLayout(), which writes the position and remembers what it wrote and under which parent.
 * Sizes are not cached: Rect() asks the parent's rectangle, which asks its own parent in turn, so
 * a query costs one step per level.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

RectTransform* RectTransform::Of(GameObject& object) {
  if (auto* rt = object.GetComponent<RectTransform>()) return rt;
  return object.AddComponent<RectTransform>();
}

void RectTransform::Awake() {
  if (!applied_) ApplyLayout();
}

UiRect RectTransform::ParentRect() const {
  Transform* parent = transform().Parent();
  if (!parent) return {};
  auto* rt = parent->gameObject().GetComponent<RectTransform>();
  return rt ? rt->Rect() : UiRect{};
}

UiRect RectTransform::Rect() const {
  glm::vec2 parentSize = ParentRect().size();
  // With a parent 800 wide, anchors 0 and 1 and a size delta of -20, the width is 780. Equal
  // anchors cancel the parent's share, leaving the size delta alone as the size.
  glm::vec2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchorReference() const {
  UiRect parent = ParentRect();
  return parent.min() + parent.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

glm::vec2 RectTransform::AnchoredPosition() const {
  // Until the first layout the Transform does not hold this position, so the stored value counts.
  if (!applied_) return anchoredPosition_;
  glm::vec2 local = glm::vec2(transform().LocalPosition());
  // Under a new parent the last written position means nothing, so the offset is measured afresh
  // from the new anchor reference, which keeps the local position.
  if (appliedParent_ != transform().Parent()) return local - AnchorReference();
  // Only the move since the last write is added. A parent's resize shifts the anchor reference
  // without moving the Transform, and must not be read as a move.
  return anchoredPosition_ + (local - appliedLocal_);
}

void RectTransform::Absorb() { anchoredPosition_ = AnchoredPosition(); }

void RectTransform::ApplyLayout() {
  Absorb();
  glm::vec2 local = AnchorReference() + anchoredPosition_;
  glm::vec3 position = transform().LocalPosition();
  transform().SetLocalPosition({local.x, local.y, position.z});
  appliedLocal_ = local;
  appliedParent_ = transform().Parent();
  applied_ = true;
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
  // Must come before the change: after a reparent, absorbing reads the anchor reference, which
  // depends on the old anchors.
  Absorb();
  anchorMin_ = v;
  ApplyLayout();
}

void RectTransform::SetAnchorMax(glm::vec2 v) {
  Absorb();
  anchorMax_ = v;
  ApplyLayout();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  Absorb();
  anchorMin_ = min;
  anchorMax_ = max;
  ApplyLayout();
}

void RectTransform::SetPivot(glm::vec2 v) {
  Absorb();
  pivot_ = v;
  ApplyLayout();
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
  anchoredPosition_ = v;
  // Makes the absorb inside ApplyLayout() keep the value just set, instead of adding a pending
  // Transform move to it.
  applied_ = false;
  ApplyLayout();
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
  Absorb();
  sizeDelta_ = v;
  ApplyLayout();
}

glm::vec2 RectTransform::OffsetMin() const { return AnchoredPosition() - sizeDelta_ * pivot_; }
glm::vec2 RectTransform::OffsetMax() const { return AnchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }

void RectTransform::SetOffsetMin(glm::vec2 v) {
  glm::vec2 change = v - OffsetMin();
  // Read before the size changes, as is the offset above. With pivot 0.5, size delta 100 and
  // position 0, moving the minimum from -50 to -70 gives size delta 120 and position -10, so the
  // maximum stays at 50.
  glm::vec2 position = AnchoredPosition();
  sizeDelta_ -= change;
  SetAnchoredPosition(position + change * (glm::vec2(1.0f) - pivot_));
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
  glm::vec2 change = v - OffsetMax();
  glm::vec2 position = AnchoredPosition();
  sizeDelta_ += change;
  SetAnchoredPosition(position + change * pivot_);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {-(left + right), -(bottom + top)};
  SetAnchoredPosition({left * (1 - pivot_.x) - right * pivot_.x, bottom * (1 - pivot_.y) - top * pivot_.y});
}

void RectTransform::Place(glm::vec2 anchorAndPivot, glm::vec2 anchoredPosition, glm::vec2 size) {
  anchorMin_ = anchorMax_ = pivot_ = anchorAndPivot;
  sizeDelta_ = size;
  SetAnchoredPosition(anchoredPosition);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  glm::vec2 parentSize = ParentRect().size();
  glm::vec2 delta = sizeDelta_;
  // Solves the size formula of Rect() for the size delta along this axis.
  delta[axis] = size - parentSize[axis] * (anchorMax_[axis] - anchorMin_[axis]);
  SetSizeDelta(delta);
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
  UiRect r = Rect();
  glm::mat4 m = transform().LocalToWorldMatrix();
  auto at = [&m](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0, 1)); };
  return {at(r.xMin(), r.yMin()), at(r.xMax(), r.yMin()), at(r.xMax(), r.yMax()), at(r.xMin(), r.yMax())};
}

UiRect RectTransform::ScreenRect() const {
  auto corners = WorldCorners();
  glm::vec2 lo(corners[0]), hi(corners[0]);
  for (auto& c : corners) {
    lo = glm::min(lo, glm::vec2(c));
    hi = glm::max(hi, glm::vec2(c));
  }
  return UiRect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

UiRect RectTransform::CanvasRect() const {
  UiRect screen = ScreenRect();
  Canvas* canvas = GetCanvas();
  float scale = canvas ? canvas->RootCanvas()->ScaleFactor() : 1.0f;
  // A zero scale cannot be divided by; the result is an empty rectangle.
  if (scale <= 0) return {};
  return {screen.x / scale, screen.y / scale, screen.width / scale, screen.height / scale};
}

Canvas* RectTransform::GetCanvas() const { return gameObject().GetComponentInParent<Canvas>(); }

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screenPoint) const {
  return glm::vec2(transform().InverseTransformPoint({screenPoint.x, screenPoint.y, 0}));
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
  glm::vec3 scale = transform().LossyScale();
  // A collapsed axis has no inverse transform, so no point can be inside.
  if (scale.x == 0 || scale.y == 0) return false;
  return Rect().Contains(ScreenToLocal(screenPoint));
}

}  // namespace engine
