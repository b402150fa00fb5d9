#include "engine/ui/ui_sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace engine {
namespace {

// A white texture whose alpha is `coverage(x, y)` sampled at pixel centres.
std::shared_ptr<UiTexture> Paint(const std::string& name, int w, int h, const std::function<float(float, float)>& coverage) {
  auto texture = UiTexture::Create(name, w, h);
  auto& pixels = texture->Pixels();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &pixels[(size_t(y) * w + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = uint8_t(std::clamp(coverage(x + 0.5f, y + 0.5f), 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  return texture;
}

// Signed distance to a rounded rectangle centred in a w×h area (negative inside).
float RoundedDistance(float x, float y, float w, float h, float r) {
  float qx = std::abs(x - w * 0.5f) - (w * 0.5f - r);
  float qy = std::abs(y - h * 0.5f) - (h * 0.5f - r);
  float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

std::shared_ptr<Sprite> Cached(const std::string& key, const std::function<std::shared_ptr<Sprite>()>& make) {
  static std::map<std::string, std::shared_ptr<Sprite>> cache;
  auto& slot = cache[key];
  if (!slot) slot = make();
  return slot;
}

}  // namespace

std::shared_ptr<Sprite> UiSprites::White() {
  return Cached("white", [] { return Sprite::FromTexture(Paint("ui white", 4, 4, [](float, float) { return 1.0f; })); });
}

std::shared_ptr<Sprite> UiSprites::RoundedRect(int r) {
  r = std::clamp(r, 1, 256);
  return Cached("rounded" + std::to_string(r), [r] {
    int size = 2 * r + 4;
    auto texture = Paint("ui rounded rect", size, size, [=](float x, float y) {
      return 0.5f - RoundedDistance(x, y, float(size), float(size), float(r) + 1.0f);
    });
    float b = float(r + 2);
    return Sprite::FromTexture(texture, {b, b, b, b});
  });
}

std::shared_ptr<Sprite> UiSprites::RoundedFrame(int r, int thickness) {
  r = std::clamp(r, 1, 256);
  thickness = std::clamp(thickness, 1, r);
  return Cached("frame" + std::to_string(r) + "_" + std::to_string(thickness), [r, thickness] {
    int size = 2 * r + 4;
    auto texture = Paint("ui rounded frame", size, size, [=](float x, float y) {
      float d = RoundedDistance(x, y, float(size), float(size), float(r) + 1.0f);
      return std::min(0.5f - d, 0.5f + d + thickness);
    });
    float b = float(r + 2);
    return Sprite::FromTexture(texture, {b, b, b, b});
  });
}

std::shared_ptr<Sprite> UiSprites::Circle(int d) {
  d = std::clamp(d, 4, 1024);
  return Cached("circle" + std::to_string(d), [d] {
    float c = d * 0.5f;
    return Sprite::FromTexture(Paint("ui circle", d, d, [=](float x, float y) {
      return 0.5f - (std::hypot(x - c, y - c) - (c - 1.0f));
    }));
  });
}

std::shared_ptr<Sprite> UiSprites::Ring(int d, int thickness) {
  d = std::clamp(d, 4, 1024);
  return Cached("ring" + std::to_string(d) + "_" + std::to_string(thickness), [d, thickness] {
    float c = d * 0.5f;
    return Sprite::FromTexture(Paint("ui ring", d, d, [=](float x, float y) {
      float dist = std::hypot(x - c, y - c) - (c - 1.0f);
      return std::min(0.5f - dist, 0.5f + dist + thickness);
    }));
  });
}

std::shared_ptr<Sprite> UiSprites::SoftCircle(int d) {
  d = std::clamp(d, 4, 1024);
  return Cached("soft" + std::to_string(d), [d] {
    float c = d * 0.5f;
    return Sprite::FromTexture(Paint("ui soft circle", d, d, [=](float x, float y) {
      float t = std::clamp(1.0f - std::hypot(x - c, y - c) / c, 0.0f, 1.0f);
      return t * t;
    }));
  });
}

std::shared_ptr<Sprite> UiSprites::VerticalGradient(int h) {
  h = std::clamp(h, 2, 1024);
  return Cached("gradient" + std::to_string(h), [h] {
    // Row 0 is the top: opaque there, clear at the bottom.
    return Sprite::FromTexture(Paint("ui gradient", 4, h, [=](float, float y) { return 1.0f - y / h; }));
  });
}

}  // namespace engine
