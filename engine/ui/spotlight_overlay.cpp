/*
 * Builds the dimming mesh and hit test from one shared rectangle, which HoleRect recomputes from
 * the hole's world corners on each call, so nothing is cached. PopulateMesh covers the rest with
 * bands and draws a disc sprite over the hole. IsRaycastLocationValid applies the matching ellipse
 * to pointers.
 */
#include "engine/ui/spotlight_overlay.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_sprites.h"

namespace engine {

UiTexture* SpotlightOverlay::MainTexture() { return UiSprites::White()->Texture().get(); }

// False means no usable hole: unset, inactive or without area. The result is an axis-aligned box,
// so a rotated hole element gives its bounding box.
bool SpotlightOverlay::HoleRect(UiRect& out) {
  if (!hole_ || !hole_->gameObject().ActiveInHierarchy()) return false;
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (const glm::vec3& corner : hole_->WorldCorners()) {
    glm::vec2 p(transform().InverseTransformPoint(corner));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  out = UiRect::MinMax(lo.x, lo.y, hi.x, hi.y);
  return out.width > 0 && out.height > 0;
}

bool SpotlightOverlay::IsRaycastLocationValid(glm::vec2 p) {
  UiRect hole;
  if (!HoleRect(hole)) return true;
  // Scaling by the half size turns the ellipse into a unit circle. In a 200 by 100 hole, an offset
  // of (50, 25) gives (0.5, 0.5), whose dot is 0.5, so the pointer passes through.
  glm::vec2 d = (p - hole.center()) / (hole.size() * 0.5f);
  return glm::dot(d, d) > 1.0f;
}

void SpotlightOverlay::PopulateMesh(UiMesh& mesh) {
  UiRect r = Rect()->Rect();
  if (r.width <= 0 || r.height <= 0) return;
  glm::u8vec4 color = ToBytes(Color());
  auto white = UiSprites::White();
  glm::vec2 w0 = white->Uv({0.5f, 0.5f}), w1 = w0;
  UiRect hole;
  if (!HoleRect(hole) || !hole.Overlaps(r)) {
    mesh.AddRect(r.min(), r.max(), w0, w1, color);
    return;
  }
  // Around the hole: below, above, left and right bands of plain dark.
  float x0 = std::max(hole.xMin(), r.xMin()), x1 = std::min(hole.xMax(), r.xMax());
  float y0 = std::max(hole.yMin(), r.yMin()), y1 = std::min(hole.yMax(), r.yMax());
  // The side bands stop at y0 and y1 because overlapping translucent bands would look darker.
  if (y0 > r.yMin()) mesh.AddRect(r.min(), {r.xMax(), y0}, w0, w1, color);
  if (y1 < r.yMax()) mesh.AddRect({r.xMin(), y1}, r.max(), w0, w1, color);
  if (x0 > r.xMin()) mesh.AddRect({r.xMin(), y0}, {x0, y1}, w0, w1, color);
  if (x1 < r.xMax()) mesh.AddRect({x1, y0}, {r.xMax(), y1}, w0, w1, color);
  // The hole itself: dark corners around a clear, soft-edged disc.
  auto disc = UiSprites::InverseCircle();
  // Fractions use the unclamped hole, so a hole partly outside the layer shows a cut disc, not a
  // squeezed one.
  auto uvAt = [&](float x, float y) { return disc->Uv({(x - hole.xMin()) / hole.width, (y - hole.yMin()) / hole.height}); };
  mesh.AddRect({x0, y0}, {x1, y1}, uvAt(x0, y0), uvAt(x1, y1), color);
}

}  // namespace engine
