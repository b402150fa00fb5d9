/*
 * Ties a pixel region to its texture and converts positions within it to texture coordinates; a
 * missing texture yields no sprite from the factories.
 */
#include "engine/ui/sprite.h"

namespace engine {

Sprite::Sprite(std::string name, std::shared_ptr<UiTexture> texture, UiRect pixelRect, glm::vec4 border,
               float pixelsPerUnit)
    : name_(std::move(name)),
      texture_(std::move(texture)),
      rect_(pixelRect),
      border_(border),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f) {}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<UiTexture> texture, glm::vec4 border) {
  if (!texture) return nullptr;
  UiRect rect{0, 0, float(texture->Width()), float(texture->Height())};
  // Copied before the texture pointer is moved away below.
  std::string name = texture->Name();
  return std::make_shared<Sprite>(std::move(name), std::move(texture), rect, border);
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view relativePath, glm::vec4 border) {
  return FromTexture(UiTexture::Load(relativePath), border);
}

glm::vec2 Sprite::Uv(glm::vec2 fraction) const {
  if (!texture_) return fraction;
  float w = float(texture_->Width()), h = float(texture_->Height());
  // Flips y, as the region counts down from the top row. With y 16 and height 32 in a 64-pixel
  // texture, the bottom edge gives 48 / 64 = 0.75.
  return {(rect_.x + fraction.x * rect_.width) / w, (rect_.y + (1.0f - fraction.y) * rect_.height) / h};
}

}  // namespace engine
