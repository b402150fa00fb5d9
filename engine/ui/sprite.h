#pragma once
// A sprite: a region of a UI texture, with optional 9-slice borders.

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_texture.h"

namespace engine {

class Sprite {
 public:
  // `pixelRect` is in texture pixels with y down from the top row; `border`
  // is (left, bottom, right, top) in pixels.
  Sprite(std::string name, std::shared_ptr<UiTexture> texture, UiRect pixelRect, glm::vec4 border = {},
         float pixelsPerUnit = 100.0f);

  // A whole PNG under the assets folder as a sprite; null when it can't be read.
  static std::shared_ptr<Sprite> Load(std::string_view relativePath, glm::vec4 border = {});
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<UiTexture> texture, glm::vec4 border = {});

  const std::string& Name() const { return name_; }
  const std::shared_ptr<UiTexture>& Texture() const { return texture_; }
  UiRect PixelRect() const { return rect_; }
  glm::vec4 Border() const { return border_; }
  bool HasBorder() const { return border_ != glm::vec4(0.0f); }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  // Size in canvas units at the native resolution.
  glm::vec2 Size() const { return rect_.size() * (100.0f / pixelsPerUnit_); }
  // Texture coordinate of a point given as fractions of the sprite from its
  // lower-left corner.
  glm::vec2 Uv(glm::vec2 fraction) const;

 private:
  std::string name_;
  std::shared_ptr<UiTexture> texture_;
  UiRect rect_;
  glm::vec4 border_;
  float pixelsPerUnit_;
};

}  // namespace engine
