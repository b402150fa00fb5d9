#pragma once
// A dark layer over its rectangle with a round see-through hole where the
// `hole` element is (a tutorial spotlight). Pointers inside the hole pass
// through to what is shown there; everywhere else the layer blocks them.
// Move or resize the hole element (tweens welcome) and the hole follows.

#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class RectTransform;

class SpotlightOverlay : public Graphic {
 public:
  RectTransform* Hole() const { return hole_; }
  void SetHole(RectTransform* hole) { hole_ = hole; }

  UiTexture* MainTexture() override;
  bool IsRaycastLocationValid(glm::vec2 localPoint) override;

 protected:
  void PopulateMesh(UiMesh& mesh) override;

 private:
  // The hole's rectangle in this element's local space, clipped to it.
  bool HoleRect(UiRect& out);

  RectTransform* hole_ = nullptr;
};

}  // namespace engine
