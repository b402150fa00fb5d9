#include "engine/ui/ui_sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

namespace engine {
namespace {

// Every procedural sprite lives in one shared atlas, so panels, circles and
// plain images draw in one batch. Each region's edge pixels are repeated into
// a margin around it, so filtering at a region's edge never picks up a
// neighbour.
constexpr int kMargin = 2;

// A shelf packer: regions fill a row from left to right, and the tallest in the row decides where
// the next row starts. Nothing is ever given back.
struct SharedAtlas {
  std::shared_ptr<UiTexture> texture = UiTexture::Create("ui sprites", 512, 512);
  int x = 0, y = 0, shelf = 0;

  // Gives the corner of the inner region, inside its margin. In a 512 atlas a circle of 128 takes
  // 132 with margins, so three fit a row (396) and the fourth, reaching 528, starts a new row at y
  // = 132.
  bool Allocate(int w, int h, int& outX, int& outY) {
    int fullW = w + 2 * kMargin, fullH = h + 2 * kMargin;
    for (int attempt = 0; attempt < 2; ++attempt) {
      int size = texture->Width();
      if (x + fullW > size) {
        x = 0;
        y += shelf;
        shelf = 0;
      }
      if (y + fullH <= size && fullW <= size) {
        outX = x + kMargin;
        outY = y + kMargin;
        x += fullW;
        shelf = std::max(shelf, fullH);
        return true;
      }
      // At this size the atlas stops growing, and Paint falls back to a texture of the sprite's
      // own.
      if (size >= 2048) return false;
      // Grow: regions keep their pixel places, so their sprites stay valid.
      std::vector<uint8_t> old = texture->Pixels();
      texture->Resize(size * 2, size * 2);
      // Rows are twice as long after the resize, so each must move: with size 512, row 1 goes from
      // byte 2048 to byte 4096.
      for (int row = 0; row < size; ++row)
        std::copy_n(old.begin() + size_t(row) * size * 4, size * 4, texture->Pixels().begin() + size_t(row) * size * 8);
      // Packing goes on below the old square, over the full new width.
      x = 0;
      y = size;
      shelf = 0;
    }
    return false;
  }
};

SharedAtlas& Atlas() {
  static SharedAtlas atlas;
  return atlas;
}

// A white sprite whose alpha is `coverage(x, y)` sampled at pixel centres.
std::shared_ptr<Sprite> Paint(const std::string& name, int w, int h, const std::function<float(float, float)>& coverage,
                              glm::vec4 border = {}) {
  SharedAtlas& atlas = Atlas();
  int ox = 0, oy = 0;
  std::shared_ptr<UiTexture> texture;
  if (atlas.Allocate(w, h, ox, oy)) {
    texture = atlas.texture;
  } else {
    // Sized to include the margin, so the loop below can write it the same way as in the atlas.
    texture = UiTexture::Create(name, w + 2 * kMargin, h + 2 * kMargin);
    ox = oy = kMargin;
  }
  int stride = texture->Width();
  auto& pixels = texture->Pixels();
  auto at = [&](int px, int py) { return &pixels[(size_t(py) * stride + px) * 4]; };
  for (int y = -kMargin; y < h + kMargin; ++y)
    for (int x = -kMargin; x < w + kMargin; ++x) {
      // Margin pixels take the coverage of the nearest edge pixel: x = -2 and x = -1 both sample
      // column 0.
      int sx = std::clamp(x, 0, w - 1), sy = std::clamp(y, 0, h - 1);
      uint8_t* p = at(ox + x, oy + y);
      // Even clear pixels are white, so filtering between them and opaque ones changes only alpha
      // and leaves no dark fringe.
      p[0] = p[1] = p[2] = 255;
      p[3] = uint8_t(std::clamp(coverage(sx + 0.5f, sy + 0.5f), 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  // Must follow the pixel writes: the renderer uploads again only when it sees a new version.
  texture->MarkChanged();
  return std::make_shared<Sprite>(name, texture, UiRect{float(ox), float(oy), float(w), float(h)}, border);
}

// Signed distance to a rounded rectangle centred in a w×h area (negative inside).
float RoundedDistance(float x, float y, float w, float h, float r) {
  // How far the point lies beyond the straight part of each side, that is, past the centre of the
  // corner arc. When both are positive the hypotenuse measures to that centre; otherwise the
  // nearer side decides.
  float qx = std::abs(x - w * 0.5f) - (w * 0.5f - r);
  float qy = std::abs(y - h * 0.5f) - (h * 0.5f - r);
  float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// The key must hold every parameter that changes the picture, or two different shapes would share
// a sprite. Callers clamp first, so RoundedRect(0) and RoundedRect(1) both use "rounded1".
std::shared_ptr<Sprite> Cached(const std::string& key, const std::function<std::shared_ptr<Sprite>()>& make) {
  static std::map<std::string, std::shared_ptr<Sprite>> cache;
  auto& slot = cache[key];
  if (!slot) slot = make();
  return slot;
}

}  // namespace

std::shared_ptr<Sprite> UiSprites::White() {
  return Cached("white", [] { return Paint("ui white", 4, 4, [](float, float) { return 1.0f; }); });
}

std::shared_ptr<Sprite> UiSprites::RoundedRect(int r) {
  r = std::clamp(r, 1, 256);
  return Cached("rounded" + std::to_string(r), [r] {
    // For r = 32 the sprite is 68 wide with borders of 34, so the borders meet in the middle. The
    // distance uses radius 33, and 0.5 minus it gives a one-pixel soft edge: the middle of a
    // side's outermost pixel lies at -0.5, so its coverage is a full 1.
    int size = 2 * r + 4;
    float b = float(r + 2);
    return Paint("ui rounded rect", size, size, [=](float x, float y) {
      return 0.5f - RoundedDistance(x, y, float(size), float(size), float(r) + 1.0f);
    }, {b, b, b, b});
  });
}

std::shared_ptr<Sprite> UiSprites::RoundedFrame(int r, int thickness) {
  r = std::clamp(r, 1, 256);
  // A frame thicker than its radius is cut to the radius.
  thickness = std::clamp(thickness, 1, r);
  return Cached("frame" + std::to_string(r) + "_" + std::to_string(thickness), [r, thickness] {
    int size = 2 * r + 4;
    float b = float(r + 2);
    return Paint("ui rounded frame", size, size, [=](float x, float y) {
      float d = RoundedDistance(x, y, float(size), float(size), float(r) + 1.0f);
      // The first term fades the outer edge, the second the inner one. With thickness 6, a
      // distance of -0.5 gives 1, -6 gives 0.5 and -7 falls below 0, which Paint clamps to clear.
      return std::min(0.5f - d, 0.5f + d + thickness);
    }, {b, b, b, b});
  });
}

std::shared_ptr<Sprite> UiSprites::Circle(int d) {
  d = std::clamp(d, 4, 1024);
  return Cached("circle" + std::to_string(d), [d] {
    float c = d * 0.5f;
    // The radius is one pixel short of half the size, so the soft edge fits inside: with d = 128
    // coverage falls from 1 at 62.5 to 0 at 63.5.
    return Paint("ui circle", d, d, [=](float x, float y) { return 0.5f - (std::hypot(x - c, y - c) - (c - 1.0f)); });
  });
}

std::shared_ptr<Sprite> UiSprites::Ring(int d, int thickness) {
  d = std::clamp(d, 4, 1024);
  return Cached("ring" + std::to_string(d) + "_" + std::to_string(thickness), [d, thickness] {
    float c = d * 0.5f;
    return Paint("ui ring", d, d, [=](float x, float y) {
      float dist = std::hypot(x - c, y - c) - (c - 1.0f);
      return std::min(0.5f - dist, 0.5f + dist + thickness);
    });
  });
}

std::shared_ptr<Sprite> UiSprites::InverseCircle(int d) {
  d = std::clamp(d, 4, 1024);
  return Cached("inverse" + std::to_string(d), [d] {
    float c = d * 0.5f;
    // A soft rim of a few pixels, as a spotlight's edge.
    return Paint("ui inverse circle", d, d, [=](float x, float y) {
      // Rises from 0 at six pixels inside the rim to 1 at it: with d = 256 it is 0 at 122, 0.5 at
      // 125 and 1 at 128. The corners go above 1 and are clamped by Paint.
      return (std::hypot(x - c, y - c) - (c - 6.0f)) / 6.0f;
    });
  });
}

std::shared_ptr<Sprite> UiSprites::SoftCircle(int d) {
  d = std::clamp(d, 4, 1024);
  return Cached("soft" + std::to_string(d), [d] {
    float c = d * 0.5f;
    return Paint("ui soft circle", d, d, [=](float x, float y) {
      float t = std::clamp(1.0f - std::hypot(x - c, y - c) / c, 0.0f, 1.0f);
      // Squaring makes the glow fall off faster near the centre and fade gently at the rim:
      // halfway out it is 0.25.
      return t * t;
    });
  });
}

std::shared_ptr<Sprite> UiSprites::Arrow(int size) {
  size = std::clamp(size, 8, 512);
  return Cached("arrow" + std::to_string(size), [size] {
    const float s = float(size), c = s * 0.5f;
    // Signed distance (negative inside) to a convex polygon, as the largest
    // distance to its edges' lines: exact inside, close enough for the edge.
    auto convex = [](float x, float y, const std::vector<glm::vec2>& corners) {
      float d = -1e9f;
      for (size_t i = 0; i < corners.size(); ++i) {
        glm::vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
        glm::vec2 edge = glm::normalize(b - a);
        glm::vec2 outward(-edge.y, edge.x);
        d = std::max(d, glm::dot(glm::vec2(x, y) - a, outward));
      }
      return d;
    };
    // Corners run clockwise as drawn (y up), so each edge's outward side is on its left.
    const std::vector<glm::vec2> shaft = {{0.08f * s, c - 0.14f * s}, {0.08f * s, c + 0.14f * s},
                                          {0.56f * s, c + 0.14f * s}, {0.56f * s, c - 0.14f * s}};
    const std::vector<glm::vec2> head = {{0.46f * s, c - 0.40f * s}, {0.46f * s, c + 0.40f * s}, {0.94f * s, c}};
    return Paint("ui arrow", size, size, [=](float x, float y) {
      return 0.5f - std::min(convex(x, y, shaft), convex(x, y, head));
    });
  });
}

std::shared_ptr<Sprite> UiSprites::VerticalGradient(int h) {
  h = std::clamp(h, 2, 1024);
  return Cached("gradient" + std::to_string(h), [h] {
    // Row 0 is the top: opaque there, clear at the bottom.
    return Paint("ui gradient", 4, h, [=](float, float y) { return 1.0f - y / h; });
  });
}

}  // namespace engine
