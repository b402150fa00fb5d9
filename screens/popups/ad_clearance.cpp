/*
 * Turns the ad bands' pixel heights into canvas units and keeps one element between them. A full
 * panel has its top and bottom edges pulled in, while a popup body is shifted and, if need be,
 * shrunk. Place does the work for both: LateUpdate reaches it through Apply, and FitScale calls it
 * early to learn the scale an opening animation should end at. Body mode starts from the position
 * stored by FitPopup, so FitPopup has to run before the body is first moved.
 */
#include "screens/popups/ad_clearance.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "sdk/ads/ads_controller.h"

namespace screens {
namespace {

using engine::RectTransform;
using engine::UiRect;

// The rectangle of `child` in its parent's local space (the parent's pivot at
// 0, 0) for an anchored position; `parent` is the parent's rectangle.
UiRect InParent(const RectTransform& child, const UiRect& parent, glm::vec2 anchoredPosition) {
  // The anchor point lies between the two anchors at the child's pivot. In a parent spanning -500
  // to 500, a 400-wide child with anchors and pivot at 0.5 and position 0 has its anchor at 0 and
  // its left edge at -200.
  glm::vec2 anchor =
      parent.min() + parent.size() * (child.AnchorMin() + (child.AnchorMax() - child.AnchorMin()) * child.Pivot());
  glm::vec2 at = anchor + anchoredPosition;
  glm::vec2 size = parent.size() * (child.AnchorMax() - child.AnchorMin()) + child.SizeDelta();
  return {at.x - child.Pivot().x * size.x, at.y - child.Pivot().y * size.y, size.x, size.y};
}

UiRect Union(const UiRect& a, const UiRect& b) {
  glm::vec2 lo = glm::min(a.min(), b.min());
  glm::vec2 hi = glm::max(a.max(), b.max());
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Pixels per canvas unit of the screen the element is on, and the screen in canvas units.
struct CanvasSpace {
  float pixelsPerUnit = 1;
  glm::vec2 size{0.0f};
};

CanvasSpace SpaceOf(engine::GameObject& object) {
  CanvasSpace space;
  glm::vec2 screen(engine::UiSystem::ScreenSize());
  auto* canvas = object.GetComponentInParent<engine::Canvas>();
  engine::Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
  auto* scaler = root ? root->gameObject().GetComponent<engine::CanvasScaler>() : nullptr;
  if (scaler) space.pixelsPerUnit = scaler->ComputeScale(static_cast<int>(screen.x), static_cast<int>(screen.y));
  // Later code divides by this value, so a scale of zero or less falls back to one pixel per unit.
  if (space.pixelsPerUnit <= 0) space.pixelsPerUnit = 1;
  space.size = screen / space.pixelsPerUnit;
  return space;
}

}  // namespace

AdClearance* AdClearance::FitPopup(engine::Transform* body) {
  if (!body) return nullptr;
  // Reusing the component preserves the first built_. Reading the position again after a shift
  // would take the shifted place for the built one.
  if (auto* existing = body->gameObject().GetComponent<AdClearance>()) return existing;
  RectTransform* rect = RectTransform::Of(body->gameObject());
  auto* clearance = body->gameObject().AddComponent<AdClearance>();
  clearance->fitsBody_ = true;
  clearance->built_ = rect->AnchoredPosition();
  return clearance;
}

float AdClearance::FitScale(engine::Transform* body) {
  auto* clearance = body ? body->gameObject().GetComponent<AdClearance>() : nullptr;
  if (!clearance) return 1;
  // Brings scale_ up to date and moves the body, but leaves its local scale alone for the caller's
  // animation.
  clearance->Place(false);
  return clearance->scale_;
}

void AdClearance::Awake() {
  if (fitsBody_) return;
  RectTransform* panel = RectTransform::Of(gameObject());
  // x keeps the left offset and y the right one; Place writes both back unchanged with each new
  // bottom and top.
  sideOffsets_ = {panel->OffsetMin().x, panel->OffsetMax().x};
}

void AdClearance::LateUpdate() { Apply(); }

void AdClearance::Apply() { Place(true); }

void AdClearance::Place(bool setScale) {
  RectTransform* rect = RectTransform::Of(gameObject());
  CanvasSpace space = SpaceOf(gameObject());
  sdk::AdsController::AdInsets insets = sdk::AdsController::Instance().ScreenAdInsets();
  // With 1.5 pixels per unit, a 150-pixel band gives 100 + 16 = 116 units. Without a band the
  // margin is dropped too.
  float bottom = insets.bottomPixels > 0 ? insets.bottomPixels / space.pixelsPerUnit + kMarginUnits : 0;
  float top = insets.topPixels > 0 ? insets.topPixels / space.pixelsPerUnit + kMarginUnits : 0;
  if (!fitsBody_) {
    rect->SetOffsetMin({sideOffsets_.x, bottom});
    rect->SetOffsetMax({sideOffsets_.y, -top});
    return;
  }

  // The body's parent fills the screen (a popup's root); y grows upwards from its centre.
  UiRect parent{-space.size.x * 0.5f, -space.size.y * 0.5f, space.size.x, space.size.y};
  // Measured from built_, not the current position, so shifts do not add up from frame to frame.
  UiRect extent = InParent(*rect, parent, built_);
  const glm::vec2 pivot = extent.min() + rect->Pivot() * extent.size();
  // The body's rectangle with its pivot at 0, 0, the space InParent expects for the children; the
  // pivot is added back before the union.
  UiRect own{extent.x - pivot.x, extent.y - pivot.y, extent.width, extent.height};
  for (engine::Transform* child : transform().Children()) {
    // Hidden children take no room, so the fit can change when one is switched on or off.
    if (!child->gameObject().ActiveSelf()) continue;
    auto* part = child->gameObject().GetComponent<RectTransform>();
    if (!part) continue;
    UiRect r = InParent(*part, own, part->AnchoredPosition());
    extent = Union(extent, {r.x + pivot.x, r.y + pivot.y, r.width, r.height});
  }

  const float low = parent.y + bottom;
  const float high = parent.max().y - top;
  const float room = std::max(1.0f, high - low);
  // Never enlarges: 1500 units of room for a 2000-unit extent gives 0.75, while a 1000-unit extent
  // stays at 1. The floors of 1 keep the divisors above zero.
  scale_ = std::min({1.0f, room / std::max(1.0f, extent.height), space.size.x / std::max(1.0f, extent.width)});
  // Moved only as far as the bands need; a body that fits stays where it was built.
  float lowest = low - (pivot.y + (extent.y - pivot.y) * scale_);
  float highest = high - (pivot.y + (extent.max().y - pivot.y) * scale_);
  // If the scaled extent spans -900 to 500 and the free area -800 to 960, the shift may be 100 to
  // 460, and 100 is nearest to 0. When the bounds cross, clamp would be undefined, so their
  // midpoint is used.
  float shift = lowest <= highest ? std::clamp(0.0f, lowest, highest) : (lowest + highest) * 0.5f;
  glm::vec2 target = built_ + glm::vec2(0, shift);
  if (glm::distance(rect->AnchoredPosition(), target) > 0.01f) rect->SetAnchoredPosition(target);
  // The open and close animations own the scale while they run.
  engine::Transform& t = transform();
  if (setScale && !engine::TweenManager::IsTweening(&t) && std::abs(t.LocalScale().x - scale_) > 1e-4f)
    t.SetLocalScale({scale_, scale_, 1});
}

}  // namespace screens
