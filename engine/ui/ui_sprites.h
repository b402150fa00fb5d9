#pragma once
// Sprites drawn in code: plain white, rounded rectangles (9-sliced, so one
// sprite serves every panel and button size), circles, rings and soft glows,
// all white with anti-aliased edges so a Graphic's colour tints them. They
// share one atlas texture, so they batch together.

#include <memory>

#include "engine/ui/sprite.h"

namespace engine {

class UiSprites {
 public:
  static std::shared_ptr<Sprite> White();
  // A 9-sliced rounded rectangle with corners of `radiusPixels`.
  static std::shared_ptr<Sprite> RoundedRect(int radiusPixels = 32);
  // A 9-sliced rounded frame: only the border, `thicknessPixels` wide.
  static std::shared_ptr<Sprite> RoundedFrame(int radiusPixels = 32, int thicknessPixels = 6);
  static std::shared_ptr<Sprite> Circle(int diameterPixels = 128);
  static std::shared_ptr<Sprite> Ring(int diameterPixels = 128, int thicknessPixels = 10);
  // Opaque around a clear disc (the hole of a spotlight).
  static std::shared_ptr<Sprite> InverseCircle(int diameterPixels = 256);
  // A round glow fading out from the centre (particles, highlights).
  static std::shared_ptr<Sprite> SoftCircle(int diameterPixels = 64);
  // A bold arrow pointing right, a shaft and a head, in a square (a "from → to" sign).
  static std::shared_ptr<Sprite> Arrow(int sizePixels = 64);
  // A vertical white-to-transparent gradient (gloss, shading).
  static std::shared_ptr<Sprite> VerticalGradient(int heightPixels = 64);
};

}  // namespace engine
