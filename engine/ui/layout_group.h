#pragma once
// Automatic layout of an element's active children: in a column, in a row or
// in a grid, with padding, spacing and alignment. With `fitContent` the
// element also grows or shrinks to hold them (a scroll list's content).
// Children sit with their anchors at the upper left of the element; a
// LayoutElement on a child gives it a preferred size or keeps it out.

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/text_layout.h"

namespace engine {

class RectTransform;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutElement : public Component {
 public:
  // Negative means "not set": the child's current size counts.
  float PreferredWidth() const { return preferredWidth_; }
  void SetPreferredWidth(float w) { preferredWidth_ = w; }
  float PreferredHeight() const { return preferredHeight_; }
  void SetPreferredHeight(float h) { preferredHeight_ = h; }
  bool IgnoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool value) { ignoreLayout_ = value; }

 private:
  float preferredWidth_ = -1, preferredHeight_ = -1;
  bool ignoreLayout_ = false;
};

class LayoutGroup : public Component {
 public:
  Padding GetPadding() const { return padding_; }
  void SetPadding(Padding padding) { padding_ = padding; }
  TextAnchor ChildAlignment() const { return alignment_; }
  void SetChildAlignment(TextAnchor alignment) { alignment_ = alignment; }
  bool FitContent() const { return fitContent_; }
  void SetFitContent(bool value) { fitContent_ = value; }

  // Sizes the element to its content (when fitting); the UI system calls it
  // before laying out the element itself.
  virtual void FitSelf() = 0;
  // Places the children inside the element's rectangle.
  virtual void ArrangeChildren() = 0;

 protected:
  std::vector<RectTransform*> LayoutChildren();
  glm::vec2 PreferredSize(RectTransform* child);
  // Puts a child's upper-left corner at (x, y below the top) with a size.
  static void PlaceChild(RectTransform* child, float x, float yFromTop, glm::vec2 size);

  Padding padding_;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool fitContent_ = false;
};

// A column (vertical) or a row (horizontal) of children.
class LinearLayoutGroup : public LayoutGroup {
 public:
  explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}
  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing) { spacing_ = spacing; }
  // Children stretched across the other axis.
  bool ControlCrossSize() const { return controlCross_; }
  void SetControlCrossSize(bool value) { controlCross_ = value; }

  void FitSelf() override;
  void ArrangeChildren() override;

 private:
  float ContentLength();
  bool vertical_;
  float spacing_ = 0;
  bool controlCross_ = true;
};

class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

// Cells of one size, filled row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
 public:
  glm::vec2 CellSize() const { return cellSize_; }
  void SetCellSize(glm::vec2 size) { cellSize_ = size; }
  glm::vec2 Spacing() const { return spacing_; }
  void SetSpacing(glm::vec2 spacing) { spacing_ = spacing; }
  // Columns per row; 0 fits as many as the width holds.
  int ColumnCount() const { return columns_; }
  void SetColumnCount(int columns) { columns_ = columns; }

  void FitSelf() override;
  void ArrangeChildren() override;

 private:
  int Columns();
  glm::vec2 cellSize_{200.0f};
  glm::vec2 spacing_{0.0f};
  int columns_ = 0;
};

}  // namespace engine
