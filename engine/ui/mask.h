#pragma once
// Clipping: children of a masked element draw (and take pointers) only
// inside its rectangle. Mask uses the element's graphic (shown or not);
// RectMask2D needs none. Both clip to the screen-aligned bounds of the
// rectangle (a scissor rectangle).

#include "engine/core/component.h"

namespace engine {

class Mask : public Component {
 public:
  // Whether the element's own graphic is drawn.
  bool ShowMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool value) { showMaskGraphic_ = value; }

 private:
  bool showMaskGraphic_ = true;
};

class RectMask2D : public Component {};

}  // namespace engine
