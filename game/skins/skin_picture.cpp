/*
 * Paints a skin's pictures in software: a shape is a function giving a signed distance in pixels,
 * and a float canvas turns those distances into soft-edged colour. Paint picks the bucket or
 * crusher painter, which lays shapes from back to front so that later ones cover the roots of
 * earlier ones. A locked picture is painted in full and flattened to one colour at the end, so its
 * contour matches the unlocked one. The canvas then becomes 8-bit pixels in a sprite. The arm
 * texture takes a separate path and sets its pixels directly.
 */
#include "game/skins/skin_picture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_texture.h"

namespace game {
namespace {

using glm::vec2;
using glm::vec4;
constexpr float kPi = 3.14159265f;
const vec4 kInk{0.16f, 0.14f, 0.30f, 1};
const vec4 kSilhouette{0.23f, 0.25f, 0.38f, 1};

// Signed distance in pixels: negative inside.
using Shape = std::function<float(vec2)>;

// Shapes capture their parameters by value, because the returned function outlives the call that
// made it.
Shape Circle(vec2 c, float r) {
  return [=](vec2 p) { return glm::length(p - c) - r; };
}

// `half` includes the rounded corner: with half 92 and radius 26 the corner arcs are centred 66
// from the middle on both axes, and the point 92 to the right gives 26 + 0 - 26 = 0, on the edge.
Shape Box(vec2 c, vec2 half, float radius) {
  return [=](vec2 p) {
    vec2 q = glm::abs(p - c) - half + radius;
    return glm::length(glm::max(q, vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  };
}

// `r` reaches the corners, not the sides: radius 104 with 6 sides puts the sides 104 * cos(30
// degrees), about 90, from the centre. The half step in the angle aims the normals at the middles
// of the sides, so a corner lies at `rotationDegrees`.
Shape Polygon(vec2 c, float r, int sides, float rotationDegrees) {
  return [=](vec2 p) {
    float apothem = r * std::cos(kPi / sides);
    float d = -1e9f;
    for (int i = 0; i < sides; ++i) {
      float a = glm::radians(rotationDegrees) + (i + 0.5f) * 2 * kPi / sides;
      d = std::max(d, glm::dot(p - c, vec2(std::cos(a), std::sin(a))) - apothem);
    }
    return d;
  };
}

// A disc whose rim has `teeth` hooked teeth `depth` deep.
Shape Saw(vec2 c, float r, int teeth, float depth) {
  return [=](vec2 p) {
    vec2 d = p - c;
    float phase = (std::atan2(d.y, d.x) + kPi) / (2 * kPi) * teeth;
    // f runs from 0 to 1 across a tooth, so the rim slides from r to r - depth and then jumps
    // back, which makes the hook. With r 80, depth 12 and 18 teeth it falls from 80 to 68 over 20
    // degrees.
    float f = phase - std::floor(phase);
    return glm::length(d) - (r - depth * f);
  };
}

// A quad given by four corners in order (convex).
Shape Quad(vec2 a, vec2 b, vec2 c, vec2 d) {
  // Either winding: the edge normals are turned to point away from the centre.
  vec2 centre = (a + b + c + d) * 0.25f;
  return [=](vec2 p) {
    vec2 pts[4] = {a, b, c, d};
    float out = -1e9f;
    for (int i = 0; i < 4; ++i) {
      vec2 e = pts[(i + 1) % 4] - pts[i];
      // Neighbouring corners must differ, since an edge of length zero has no direction to
      // normalise.
      vec2 n = glm::normalize(vec2(e.y, -e.x));
      if (glm::dot(centre - pts[i], n) > 0) n = -n;
      out = std::max(out, glm::dot(p - pts[i], n));
    }
    return out;
  };
}

Shape Grow(Shape s, float by) {
  return [=](vec2 p) { return s(p) - by; };
}

vec4 Shade(vec4 c, float k) { return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a}; }

class Canvas {
 public:
  Canvas() : pixels_(size_t(SkinPicture::kSize) * SkinPicture::kSize, vec4(0)) {}

  // Paints `shape` with a top-to-bottom gradient from `top` to `bottom`.
  void Fill(const Shape& shape, vec4 top, vec4 bottom) {
    // The shapes are distances, so a block whose centre lies further out than
    // its half-diagonal has no pixel inside and is skipped whole.
    const int n = SkinPicture::kSize;
    constexpr int kBlock = 8;
    // The half-diagonal of an 8-pixel block is about 5.66; the extra pixel leaves room for the
    // soft edge, which reaches half a pixel beyond the shape.
    constexpr float kReach = kBlock * 0.7072f + 1.0f;
    for (int by = 0; by < n; by += kBlock)
      for (int bx = 0; bx < n; bx += kBlock) {
        if (shape(vec2(bx + kBlock * 0.5f, by + kBlock * 0.5f)) > kReach) continue;
        // There is no bounds check here: the loops stay inside the picture because kSize (256) is
        // a multiple of kBlock.
        for (int y = by; y < by + kBlock; ++y) {
          // The gradient spans the whole picture, not the shape, so a small shape shows only a
          // narrow slice of it.
          vec4 color = glm::mix(top, bottom, float(y) / (n - 1));
          for (int x = bx; x < bx + kBlock; ++x) {
            // A pixel centre on the edge is half covered, one 0.25 outside gets 0.25, and one half
            // a pixel inside is full.
            float coverage = std::clamp(0.5f - shape(vec2(x + 0.5f, y + 0.5f)), 0.0f, 1.0f);
            if (coverage > 0) Blend(pixels_[size_t(y) * n + x], color, coverage);
          }
        }
      }
  }
  void Fill(const Shape& shape, vec4 color) { Fill(shape, color, color); }
  // The shape in `color` with a dark outline and a soft lighter top.
  void Solid(const Shape& shape, vec4 color, float outline = 6) {
    // The outline lies outside the shape and adds to its size: a circle of radius 24 with outline
    // 5 takes up 29 pixels. It has to be painted first, or it would cover the fill.
    Fill(Grow(shape, outline), kInk);
    Fill(shape, Shade(color, 1.15f), Shade(color, 0.82f));
  }

  std::shared_ptr<engine::Sprite> ToSprite(const std::string& name) const {
    const int n = SkinPicture::kSize;
    auto texture = engine::UiTexture::Create(name, n, n);
    auto& out = texture->Pixels();
    for (size_t i = 0; i < pixels_.size(); ++i)
      for (int k = 0; k < 4; ++k) out[i * 4 + k] = uint8_t(std::lround(std::clamp(pixels_[i][k], 0.0f, 1.0f) * 255));
    texture->MarkChanged();
    return engine::Sprite::FromTexture(texture);
  }

  // Every painted pixel in one flat colour (the locked look).
  void Flatten(vec4 color) {
    // Alpha survives, so the soft edges and the faint ground shadow stay as they were painted.
    for (auto& p : pixels_) p = vec4(glm::vec3(color), p.a * color.a);
  }

 private:
  // Source-over with straight alpha: colours are weighted by their alpha and divided by the
  // resulting one. Paint at half coverage on an empty pixel gives alpha 0.5 with the full paint
  // colour, not a darkened one. The early return avoids dividing by zero.
  static void Blend(vec4& dst, vec4 src, float coverage) {
    float a = src.a * coverage;
    float outA = a + dst.a * (1 - a);
    if (outA <= 0) return;
    glm::vec3 rgb = (glm::vec3(src) * a + glm::vec3(dst) * dst.a * (1 - a)) / outA;
    dst = vec4(rgb, outA);
  }

  std::vector<vec4> pixels_;
};

// Pixels are y down; the picture's centre is at (128, 128).
void PaintBucket(Canvas& c, const SkinLook& look) {
  const vec2 o(128, 124);
  Shape housing;
  switch (look.Bucket()) {
    case BucketShape::Box: housing = Box(o, vec2(92, 92), 26); break;
    case BucketShape::Hex:
    case BucketShape::Crown: housing = Polygon(o, 104, 6, 0); break;
    default: housing = Circle(o, 98); break;
  }
  c.Fill(Box(vec2(128, 238), vec2(78, 8), 8), vec4(0, 0, 0, 0.18f));
  if (look.Bucket() == BucketShape::Spiked) {
    // Half the look's teeth, but at least six: 18 teeth give 9 spikes, 8 give 6. The spikes start
    // 86 from the centre, so the housing of radius 98 painted later hides their roots.
    int spikes = std::max(6, look.teeth / 2);
    for (int i = 0; i < spikes; ++i) {
      float a = 2 * kPi * i / spikes - kPi / 2;
      vec2 dir(std::cos(a), std::sin(a)), side(-dir.y, dir.x);
      c.Solid(Quad(o + dir * 86.0f + side * 16.0f, o + dir * 122.0f + side * 5.0f, o + dir * 122.0f - side * 5.0f,
                   o + dir * 86.0f - side * 16.0f),
              look.trim, 5);
    }
  }
  if (look.Bucket() == BucketShape::Crown) {
    for (int i = 0; i < 5; ++i) {
      // With y down, negative angles point up: the five balls sit at -150, -120, -90, -60 and -30
      // degrees, over the top of the housing.
      float a = glm::radians(-150.0f + 30.0f * i);
      c.Solid(Circle(o + vec2(std::cos(a), std::sin(a)) * 108.0f, 15), look.accent, 5);
    }
  }
  if (look.Bucket() == BucketShape::Ring) {
    c.Solid(Circle(o, 58), look.body);
  } else {
    c.Solid(housing, look.body);
    if (look.Bucket() == BucketShape::Box) {
      c.Solid(Box(o + vec2(0, -96), vec2(104, 16), 10), look.trim, 5);
      c.Solid(Box(o + vec2(0, 96), vec2(104, 11), 8), look.trim, 5);
    }
    if (look.Bucket() == BucketShape::Twin) c.Fill(Circle(o, 74), Shade(look.trim, 1.1f), Shade(look.trim, 0.85f));
  }
  // The blade, the guard ring of a Ring bucket and the hub.
  c.Fill(Grow(Saw(o, 80, 18, 12), 5), kInk);
  c.Fill(Saw(o, 80, 18, 12), Shade(look.blade, 1.1f), Shade(look.blade, 0.75f));
  c.Fill(Circle(o, 60), Shade(look.blade, 0.88f), Shade(look.blade, 0.7f));
  if (look.Bucket() == BucketShape::Ring) {
    // The distance to a circle of radius 92 less a half-width makes a band: ink from 81 to 103,
    // then colour from 86 to 98. Capturing by reference is enough because Fill uses the shape only
    // during the call.
    c.Fill([&](vec2 p) { return std::abs(glm::length(p - o) - 92) - 11; }, kInk);
    c.Fill([&](vec2 p) { return std::abs(glm::length(p - o) - 92) - 6; }, Shade(look.trim, 1.2f), Shade(look.trim, 0.8f));
  }
  c.Solid(Circle(o, 24), look.accent, 5);
  c.Fill(Circle(o + vec2(-7, -8), 7), vec4(1, 1, 1, 0.55f));
}

void PaintCrusher(Canvas& c, const SkinLook& look) {
  c.Fill(Box(vec2(128, 240), vec2(100, 8), 8), vec4(0, 0, 0, 0.18f));
  // Hopper, side plate, base.
  c.Solid(Quad(vec2(28, 34), vec2(228, 34), vec2(186, 92), vec2(70, 92)), look.trim, 5);
  c.Solid(Box(vec2(128, 150), vec2(104, 68), 18), look.body);
  c.Solid(Box(vec2(128, 214), vec2(116, 14), 8), look.trim, 5);
  // Held between 6 and 16 so that the teeth stay apart at this size: a look with 30 teeth is drawn
  // with 16.
  const int teeth = std::max(6, std::min(16, look.teeth));
  for (float x : {84.0f, 172.0f}) {
    vec2 r(x, 146);
    switch (look.Crusher()) {
      case CrusherTeeth::Saw: c.Solid(Saw(r, 46, teeth, 10), look.blade, 5); break;
      case CrusherTeeth::Stud:
        for (int i = 0; i < teeth; ++i) {
          float a = 2 * kPi * i / teeth;
          c.Solid(Circle(r + vec2(std::cos(a), std::sin(a)) * 36.0f, 9), look.blade, 4);
        }
        break;
      default: {
        // Spikes are longer and thinner than the default teeth. Both narrow to 70% at the tip, so
        // a default tooth goes from 9 to 6.3 on either side of its axis.
        float length = look.Crusher() == CrusherTeeth::Spike ? 50 : 44;
        float width = look.Crusher() == CrusherTeeth::Spike ? 5 : 9;
        for (int i = 0; i < teeth; ++i) {
          float a = 2 * kPi * i / teeth;
          vec2 dir(std::cos(a), std::sin(a)), side(-dir.y, dir.x);
          c.Solid(Quad(r + dir * 28.0f + side * width, r + dir * length + side * width * 0.7f,
                       r + dir * length - side * width * 0.7f, r + dir * 28.0f - side * width),
                  look.blade, 4);
        }
      }
    }
    // Painted after the teeth: the core of radius 34 hides their roots, which start at 28.
    c.Solid(Circle(r, 34), Shade(look.body, 0.78f), 5);
    c.Solid(Circle(r, 11), look.accent, 4);
  }
  c.Fill(Box(vec2(128, 104), vec2(84, 5), 5), vec4(glm::vec3(look.accent), 0.9f));
}

// Any type but Crusher is painted as a bucket. The sprite's name holds the type and the locked
// state, not the look, so different looks share a name. Each call paints anew.
std::shared_ptr<engine::Sprite> Paint(SkinType type, const SkinLook& look, bool locked) {
  Canvas canvas;
  if (type == SkinType::Crusher) PaintCrusher(canvas, look);
  else PaintBucket(canvas, look);
  if (locked) canvas.Flatten(kSilhouette);
  return canvas.ToSprite(std::string("skin ") + std::string(ToString(type)) + (locked ? " locked" : ""));
}

}  // namespace

std::shared_ptr<engine::Sprite> SkinPicture::Unlocked(SkinType type, const SkinLook& look) {
  return Paint(type, look, false);
}

std::shared_ptr<engine::Sprite> SkinPicture::Locked(SkinType type, const SkinLook& look) {
  return Paint(type, look, true);
}

std::shared_ptr<engine::Texture> SkinPicture::ArmTexture(const SkinLook& look) {
  constexpr int kW = 64, kH = 16;
  auto texture = std::make_shared<engine::Texture>(kW, kH);
  texture->SetName("arm skin");
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // Diagonal bands 8 pixels wide, repeating every 16. Both sides of the texture are multiples
      // of 16, so the stripes continue across a repeat.
      bool stripe = ((x + y) / 8) % 2 == 0;
      engine::Color c = stripe ? look.body : look.trim;
      float edge = (y == 0 || y == kH - 1) ? 0.7f : 1.0f;
      texture->SetPixel(x, y, {c.r * edge, c.g * edge, c.b * edge, 1});
    }
  texture->Apply();
  return texture;
}

}  // namespace game
