#pragma once
// Keeps a screen's controls clear of the banners and MRECs shown with it.
// The ad layer tells how tall the bands along the top and bottom edges are
// that the current ad screen's banners and MRECs take (AdsController::
// ScreenAdInsets); this component keeps its element out of them, every frame:
//
// - on a panel that fills its parent (the main menu's lower panel) it pulls
//   the panel's bottom and top edges in by the bands and a margin, so what is
//   anchored to its bottom rides above a bottom banner;
// - on a popup's body (FitPopup) it leaves the body where it was built when
//   that is clear of the bands, and otherwise moves it into the free area
//   between them, scaled down when the body and its direct children would not
//   fit there: no button of a popup is ever under an MREC or a banner.

#include "engine/core/component.h"

#include <glm/glm.hpp>

namespace engine {
class Transform;
}  // namespace engine

namespace screens {

class AdClearance : public engine::Component {
 public:
  // Canvas units left between an ad band and the screen's controls.
  static constexpr float kMarginUnits = 16;

  // Keeps a popup's body clear of the bands (added once; later calls find it).
  static AdClearance* FitPopup(engine::Transform* body);
  // The scale a popup's body should open to: its fit, or 1 without a clearance.
  static float FitScale(engine::Transform* body);

  // Applies the current bands at once (also done every frame).
  void Apply();
  float Scale() const { return scale_; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  // Moves the element clear of the bands; a body's scale only with `setScale`.
  void Place(bool setScale);

  bool fitsBody_ = false;
  glm::vec2 built_{0.0f};        // a body's anchored position as built
  glm::vec2 sideOffsets_{0.0f};  // a panel's own left and right margins, kept
  float scale_ = 1;
};

}  // namespace screens
