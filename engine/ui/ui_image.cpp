/*
 * Builds the triangles for an image in its element's local space. PopulateMesh takes the rectangle
 * from DrawingRect, then picks one of three builders by type: a plain quad, a grid of up to nine
 * cells, or a fan for radial fills. Linear fills share the grid builder, which cuts its cells at
 * the fill edge. Texture coordinates and the texture itself both come from Drawn, so the two match
 * even when no sprite is set.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_sprites.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// A point on the square [-1, 1]² seen from its centre at `angle` radians.
glm::vec2 SquareBoundary(float angle) {
  glm::vec2 d(std::cos(angle), std::sin(angle));
  // Dividing by the larger component pushes the point out to the square's edge: 45 degrees gives
  // (1, 1) and 0 degrees gives (1, 0). That component is at least about 0.7, so the division is
  // never by zero.
  return d / std::max(std::abs(d.x), std::abs(d.y));
}

}  // namespace

// Stands in the white sprite for a missing one, so callers need no null check. Code that depends
// on borders or native size tests sprite_ itself.
const Sprite* UiImage::Drawn() const { return sprite_ ? sprite_.get() : UiSprites::White().get(); }

UiTexture* UiImage::MainTexture() { return Drawn()->Texture().get(); }

// The mesh builders rely on this range: above 1 a fill would reach outside the rectangle or sweep
// past a full turn.
void UiImage::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void UiImage::SetNativeSize() {
  if (!sprite_) return;
  Rect()->SetSizeWithCurrentAnchors(0, sprite_->Size().x);
  Rect()->SetSizeWithCurrentAnchors(1, sprite_->Size().y);
}

// Shrinks the rectangle to the sprite's proportions when asked, sharing out the spare room by the
// pivot. Sliced images keep the full rectangle, as their borders already handle stretching.
UiRect UiImage::DrawingRect() {
  UiRect r = Rect()->Rect();
  if (!preserveAspect_ || !sprite_ || type_ == Type::Sliced) return r;
  glm::vec2 size = sprite_->Size();
  if (size.x <= 0 || size.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  float spriteAspect = size.x / size.y, rectAspect = r.width / r.height;
  glm::vec2 pivot = Rect()->Pivot();
  // The sprite is wider than the rectangle, so the width stays and the height shrinks. A 200 by
  // 100 sprite in a 300 by 300 rectangle becomes 300 by 150, and a pivot of 0.5 moves it up by 75.
  if (spriteAspect > rectAspect) {
    float h = r.width / spriteAspect;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  } else {
    float w = r.height * spriteAspect;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  }
  return r;
}

void UiImage::PopulateMesh(UiMesh& mesh) {
  UiRect r = DrawingRect();
  if (r.width <= 0 || r.height <= 0) return;
  glm::u8vec4 color = ToBytes(Color());
  bool sliced = sprite_ && sprite_->HasBorder();
  switch (type_) {
    case Type::Simple:
      AddSimple(mesh, r, color);
      break;
    case Type::Sliced:
      if (sliced) AddSliced(mesh, r, color, false);
      else AddSimple(mesh, r, color);
      break;
    case Type::Filled:
      // An empty fill leaves the mesh without geometry.
      if (fillAmount_ <= 0) return;
      if (fillMethod_ == FillMethod::Radial360) AddRadial(mesh, r, color);
      else AddSliced(mesh, r, color, true);
      break;
  }
}

void UiImage::AddSimple(UiMesh& mesh, const UiRect& r, glm::u8vec4 color) {
  glm::vec2 uv0 = Drawn()->Uv({0, 0});
  glm::vec2 uv1 = Drawn()->Uv({1, 1});
  mesh.AddRect(r.min(), r.max(), uv0, uv1, color);
}

// A 3×3 grid of cells (a single cell without borders); for a horizontal or
// vertical fill every cell is cut at the fill edge, so rounded caps survive.
void UiImage::AddSliced(UiMesh& mesh, const UiRect& r, glm::u8vec4 color, bool clipToFill) {
  float xs[4], ys[4], us[4], vs[4];
  int cells = 1;
  xs[0] = r.xMin(), xs[1] = r.xMax(), ys[0] = r.yMin(), ys[1] = r.yMax();
  us[0] = 0, us[1] = 1, vs[0] = 0, vs[1] = 1;
  if (sprite_ && sprite_->HasBorder()) {
    cells = 3;
    glm::vec4 px = sprite_->Border();
    glm::vec2 spritePx = sprite_->PixelRect().size();
    // Borders run left, bottom, right, top. A 40 pixel border is 40 units at 100 pixels per unit,
    // 20 at 200, and a multiplier of 2 halves it again. The setter keeps the multiplier above
    // zero.
    glm::vec4 b = px * (100.0f / sprite_->PixelsPerUnit()) / ppuMultiplier_;
    // Borders wider than the rectangle shrink together.
    if (b.x + b.z > r.width && b.x + b.z > 0) {
      // Borders of 40 + 40 in a width of 60 are scaled by 0.75 to 30 each, which leaves no middle
      // column.
      float k = r.width / (b.x + b.z);
      b.x *= k, b.z *= k;
    }
    if (b.y + b.w > r.height && b.y + b.w > 0) {
      float k = r.height / (b.y + b.w);
      b.y *= k, b.w *= k;
    }
    xs[0] = r.xMin(), xs[1] = r.xMin() + b.x, xs[2] = r.xMax() - b.z, xs[3] = r.xMax();
    ys[0] = r.yMin(), ys[1] = r.yMin() + b.y, ys[2] = r.yMax() - b.w, ys[3] = r.yMax();
    // Taken from the unscaled pixel borders, so shrunken corners show the whole corner art,
    // squeezed and not cropped.
    us[0] = 0, us[1] = px.x / spritePx.x, us[2] = 1 - px.z / spritePx.x, us[3] = 1;
    vs[0] = 0, vs[1] = px.y / spritePx.y, vs[2] = 1 - px.w / spritePx.y, vs[3] = 1;
  }
  // The filled part of the rectangle.
  UiRect fill = r;
  if (clipToFill && type_ == Type::Filled) {
    if (fillMethod_ == FillMethod::Horizontal) {
      fill.width = r.width * fillAmount_;
      // Filling from the far side moves the start so the end stays fixed: a quarter of a 700 wide
      // bar covers the last 175 units.
      if (fillOrigin_ == Right) fill.x = r.xMax() - fill.width;
    } else {
      fill.height = r.height * fillAmount_;
      if (fillOrigin_ == Top) fill.y = r.yMax() - fill.height;
    }
  }
  for (int j = 0; j < cells; ++j) {
    for (int i = 0; i < cells; ++i) {
      if (cells == 3 && i == 1 && j == 1 && !fillCenter_) continue;
      float x0 = xs[i], x1 = xs[i + 1], y0 = ys[j], y1 = ys[j + 1];
      float u0 = us[i], u1 = us[i + 1], v0 = vs[j], v1 = vs[j + 1];
      // Empty cells are dropped here, which also keeps the divisions below away from zero.
      if (x1 <= x0 || y1 <= y0) continue;
      // Cut the cell to the fill, carrying the texture coordinates along.
      float cx0 = std::max(x0, fill.xMin()), cx1 = std::min(x1, fill.xMax());
      float cy0 = std::max(y0, fill.yMin()), cy1 = std::min(y1, fill.yMax());
      if (cx1 <= cx0 || cy1 <= cy0) continue;
      auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
      // A cut keeps the texture scale: a cell from x 0 to 40 with u from 0 to 0.4, cut at x 10,
      // ends at u 0.1.
      float cu0 = lerp(u0, u1, (cx0 - x0) / (x1 - x0)), cu1 = lerp(u0, u1, (cx1 - x0) / (x1 - x0));
      float cv0 = lerp(v0, v1, (cy0 - y0) / (y1 - y0)), cv1 = lerp(v0, v1, (cy1 - y0) / (y1 - y0));
      glm::vec2 uv0 = Drawn()->Uv({cu0, cv0});
      glm::vec2 uv1 = Drawn()->Uv({cu1, cv1});
      mesh.AddRect({cx0, cy0}, {cx1, cy1}, uv0, uv1, color);
    }
  }
}

// A fan from the centre over the swept part of the rectangle. The sweep is
// measured in the rectangle's own square space, so a quarter fill covers one
// quadrant whatever the aspect.
void UiImage::AddRadial(UiMesh& mesh, const UiRect& r, glm::u8vec4 color) {
  static const float kStart[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
  float start = kStart[std::clamp(fillOrigin_, 0, 3)];
  // Angles grow counter-clockwise with y up, so clockwise is negative.
  float direction = fillClockwise_ ? -1.0f : 1.0f;
  float sweep = fillAmount_ * 2 * kPi;

  // Angles travelled from the start at which the fan needs an edge point: the start, the rectangle
  // corners it passes, and the end. Without the corners a triangle would cut straight across them.
  std::vector<float> travels{0.0f};
  for (int k = 0; k < 4; ++k) {
    float corner = kPi / 4 + k * kPi / 2;
    // Adding two full turns keeps the value positive, since fmod keeps the sign of its input.
    float travel = std::fmod((corner - start) * direction + 4 * kPi, 2 * kPi);
    if (travel > 1e-6f && travel < sweep - 1e-6f) travels.push_back(travel);
  }
  // Corners were found in angle order, which is not the order the sweep meets them. A clockwise
  // quarter from the top gives 0, 45 and 90 degrees: two triangles covering the upper right
  // quadrant.
  std::sort(travels.begin(), travels.end());
  travels.push_back(sweep);

  auto vertex = [&](glm::vec2 square) {
    // One fraction from 0 to 1 sets both position and texture coordinate, so the sprite stays
    // still while the sweep uncovers it. Borders are ignored.
    glm::vec2 fraction = square * 0.5f + 0.5f;
    UiVertex v;
    v.position = r.min() + fraction * r.size();
    v.uv = Drawn()->Uv(fraction);
    v.color = color;
    return v;
  };
  UiVertex centre = vertex({0, 0});
  for (size_t i = 0; i + 1 < travels.size(); ++i) {
    UiVertex a = vertex(SquareBoundary(start + direction * travels[i]));
    UiVertex b = vertex(SquareBoundary(start + direction * travels[i + 1]));
    mesh.AddTriangle(centre, a, b);
  }
}

}  // namespace engine
