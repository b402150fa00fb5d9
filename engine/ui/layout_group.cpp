/*
 * Measures an element's children and places them in a line or a grid. FitSelf sizes the element
 * from its children, and ArrangeChildren then reads the resulting rectangle, so fitting has to
 * come first. Both steps select children through LayoutChildren, so the measured content matches
 * what is placed.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() {
  std::vector<RectTransform*> out;
  for (Transform* child : transform().Children()) {
    GameObject& o = child->gameObject();
    if (!o.ActiveInHierarchy() || o.IsDestroyed()) continue;
    if (auto* e = o.GetComponent<LayoutElement>(); e && e->isActiveAndEnabled() && e->IgnoreLayout()) continue;
    if (auto* rt = o.GetComponent<RectTransform>()) out.push_back(rt);
  }
  return out;
}

// Each axis falls back to the current size on its own, so an element may set just a width.
glm::vec2 LayoutGroup::PreferredSize(RectTransform* child) {
  glm::vec2 size = child->Rect().size();
  if (auto* e = child->gameObject().GetComponent<LayoutElement>(); e && e->isActiveAndEnabled()) {
    if (e->PreferredWidth() >= 0) size.x = e->PreferredWidth();
    if (e->PreferredHeight() >= 0) size.y = e->PreferredHeight();
  }
  return size;
}

// The anchored position locates the pivot and y points up, hence the minus. A 100 by 40 child with
// a centred pivot, placed at x 10 and 20 below the top, gets (60, -40).
void LayoutGroup::PlaceChild(RectTransform* child, float x, float yFromTop, glm::vec2 size) {
  child->SetAnchors({0, 1}, {0, 1});
  child->SetSizeDelta(size);
  glm::vec2 pivot = child->Pivot();
  child->SetAnchoredPosition({x + pivot.x * size.x, -(yFromTop + (1 - pivot.y) * size.y)});
}

float LinearLayoutGroup::ContentLength() {
  auto children = LayoutChildren();
  float length = vertical_ ? padding_.top + padding_.bottom : padding_.left + padding_.right;
  // Spacing goes between children only: three of 50 with spacing 10 and padding 5 at both ends
  // make 180.
  for (size_t i = 0; i < children.size(); ++i) {
    glm::vec2 size = PreferredSize(children[i]);
    length += vertical_ ? size.y : size.x;
    if (i + 1 < children.size()) length += spacing_;
  }
  return length;
}

void LinearLayoutGroup::FitSelf() {
  if (!fitContent_) return;
  auto* rt = gameObject().GetComponent<RectTransform>();
  if (rt) rt->SetSizeWithCurrentAnchors(vertical_ ? 1 : 0, ContentLength());
}

void LinearLayoutGroup::ArrangeChildren() {
  auto* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  glm::vec2 size = rt->Rect().size();
  auto children = LayoutChildren();
  float content = ContentLength();
  // Relies on the anchors being numbered row by row, three to a row: 5 gives column 2 and row 1,
  // so all the free width and half the free height go before the content.
  int column = int(alignment_) % 3, row = int(alignment_) / 3;
  // Free space along the main axis goes before the first child by alignment.
  float free = (vertical_ ? size.y : size.x) - content;
  // Content longer than the element starts at the padding instead of being shifted out past it.
  float shift = std::max(0.0f, free) * (vertical_ ? row * 0.5f : column * 0.5f);
  float cursor = (vertical_ ? padding_.top : padding_.left) + shift;
  float crossSpace = vertical_ ? size.x - padding_.left - padding_.right : size.y - padding_.top - padding_.bottom;
  for (RectTransform* child : children) {
    glm::vec2 s = PreferredSize(child);
    if (controlCross_) (vertical_ ? s.x : s.y) = crossSpace;
    float crossFree = crossSpace - (vertical_ ? s.x : s.y);
    // Zero when the child is stretched. A child wider than the space gives a negative shift: 40
    // too wide and centred, it hangs over by 20 on both sides.
    float crossShift = crossFree * (vertical_ ? column * 0.5f : row * 0.5f);
    if (vertical_) PlaceChild(child, padding_.left + crossShift, cursor, s);
    else PlaceChild(child, cursor, padding_.top + crossShift, s);
    cursor += (vertical_ ? s.y : s.x) + spacing_;
  }
}

int GridLayoutGroup::Columns() {
  if (columns_ > 0) return columns_;
  auto* rt = gameObject().GetComponent<RectTransform>();
  float width = rt ? rt->Rect().width - padding_.left - padding_.right : 0;
  // n cells need n - 1 gaps, so one spacing is added to the width: 430 with cells of 100 and gaps
  // of 10 gives 440 / 110 = 4. The small term absorbs rounding just below a whole number, and the
  // minimum of 1 keeps callers from dividing by zero.
  return std::max(1, int(std::floor((width + spacing_.x + 1e-3f) / (cellSize_.x + spacing_.x))));
}

void GridLayoutGroup::FitSelf() {
  if (!fitContent_) return;
  auto* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  int count = int(LayoutChildren().size());
  int columns = Columns();
  // Rounds up, so 7 children in 3 columns take 3 rows.
  int rows = (count + columns - 1) / columns;
  float height = padding_.top + padding_.bottom + rows * cellSize_.y + std::max(0, rows - 1) * spacing_.y;
  rt->SetSizeWithCurrentAnchors(1, height);
}

void GridLayoutGroup::ArrangeChildren() {
  auto* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  auto children = LayoutChildren();
  int columns = Columns();
  int count = int(children.size());
  // Two children in a grid of five columns are aligned as a block two wide; an empty grid counts
  // as one column to keep the gap count from going negative.
  int usedColumns = std::min(columns, std::max(count, 1));
  int rows = (count + columns - 1) / std::max(columns, 1);
  glm::vec2 size = rt->Rect().size();
  float gridWidth = usedColumns * cellSize_.x + (usedColumns - 1) * spacing_.x;
  float gridHeight = rows * cellSize_.y + std::max(0, rows - 1) * spacing_.y;
  int column = int(alignment_) % 3, row = int(alignment_) / 3;
  float x0 = padding_.left + std::max(0.0f, size.x - padding_.left - padding_.right - gridWidth) * column * 0.5f;
  float y0 = padding_.top + std::max(0.0f, size.y - padding_.top - padding_.bottom - gridHeight) * row * 0.5f;
  for (int i = 0; i < count; ++i) {
    int c = i % columns, r = i / columns;
    PlaceChild(children[i], x0 + c * (cellSize_.x + spacing_.x), y0 + r * (cellSize_.y + spacing_.y), cellSize_);
  }
}

}  // namespace engine
