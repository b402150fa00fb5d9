#include "engine/ui/ui_sprites.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_texture.h"

namespace engine {
namespace {

// The sprite's alpha at a point given as shares of its width and height (y up).
int AlphaAt(const Sprite& sprite, float x, float y) {
  UiRect r = sprite.PixelRect();
  int px = int(r.x + x * r.width), py = int(r.y + y * r.height);
  const UiTexture& texture = *sprite.Texture();
  return texture.Pixels()[(size_t(py) * texture.Width() + px) * 4 + 3];
}

TEST(UiSprites, TheArrowPointsRightWithAShaftAndAHead) {
  auto arrow = UiSprites::Arrow(64);
  ASSERT_NE(arrow, nullptr);
  struct Case {
    float x, y;
    bool solid;
  } cases[] = {
      {0.15f, 0.5f, true},   // the shaft
      {0.85f, 0.5f, true},   // near the tip
      {0.5f, 0.82f, true},   // the head's upper wing
      {0.3f, 0.82f, false},  // above the shaft
      {0.3f, 0.18f, false},  // below it
      {0.97f, 0.5f, false},  // past the tip
      {0.9f, 0.9f, false},   // a corner
  };
  for (const Case& c : cases)
    EXPECT_EQ(AlphaAt(*arrow, c.x, c.y) > 200, c.solid) << c.x << "," << c.y << ": " << AlphaAt(*arrow, c.x, c.y);
  EXPECT_EQ(UiSprites::Arrow(64), arrow) << "one sprite per size";
}

}  // namespace
}  // namespace engine
