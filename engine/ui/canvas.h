#pragma once
// A screen-space overlay canvas: the root of a tree of UI elements drawn over
// the 3D scene. Canvases draw in ascending sorting order (ties in the order
// they were enabled); inside one canvas, elements draw in hierarchy order. A
// canvas nested in another joins its parent unless it overrides sorting.
// The root canvas's rectangle covers the screen; its Transform sits at the
// screen centre, scaled by the scale factor, so world positions of elements
// are screen pixels (origin lower left, y up).

#include <vector>

#include "engine/core/component.h"

namespace engine {

class RectTransform;

class Canvas : public Component {
 public:
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // A nested canvas that draws on its own, at its own sorting order.
  bool OverrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool value) { overrideSorting_ = value; }

  bool IsRootCanvas() const;
  Canvas* RootCanvas();
  // Pixels per canvas unit (of the root canvas).
  float ScaleFactor();
  // Used when there is no canvas scaler (constant pixel size).
  void SetScaleFactor(float scale) { scaleFactor_ = scale; }
  RectTransform* Rect() const { return rect_; }

  // Sizes a root canvas to a screen of the given pixels.
  void FitScreen(int pixelWidth, int pixelHeight);
  // Enabled canvases, in enable order.
  static const std::vector<Canvas*>& Enabled();
  // Roots and sorting-override canvases in draw order, bottom first.
  static std::vector<Canvas*> DrawOrder();
  // Whether this canvas draws on its own (root, or nested with an override).
  bool DrawsSeparately() const;
  long EnableSerial() const { return enableSerial_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float scaleFactor_ = 1.0f;
  RectTransform* rect_ = nullptr;
  long enableSerial_ = 0;
};

}  // namespace engine
