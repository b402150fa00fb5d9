#pragma once
// Effects applied to a graphic's mesh: a drop shadow and an outline. On a
// Text the outline strokes the glyphs (FreeType stroker); on other graphics
// it draws four offset copies behind.

#include <glm/glm.hpp>

#include "engine/ui/graphic.h"

namespace engine {

class Shadow : public MeshEffect {
 public:
  glm::vec4 EffectColor() const { return color_; }
  void SetEffectColor(const glm::vec4& color) { color_ = color; }
  // Offset in canvas units (x right, y up).
  glm::vec2 EffectDistance() const { return distance_; }
  void SetEffectDistance(glm::vec2 distance) { distance_ = distance; }
  // Multiplies the shadow's alpha by the graphic's.
  bool UseGraphicAlpha() const { return useGraphicAlpha_; }
  void SetUseGraphicAlpha(bool value) { useGraphicAlpha_ = value; }

  void ModifyMesh(UiMesh& mesh, Graphic& graphic) override;

 protected:
  // Puts a tinted, shifted copy of the current vertices before them.
  void PrependCopy(UiMesh& mesh, const Graphic& graphic, glm::vec2 offset);

  glm::vec4 color_{0.0f, 0.0f, 0.0f, 0.5f};
  glm::vec2 distance_{2.0f, -2.0f};
  bool useGraphicAlpha_ = true;
};

class Outline : public Shadow {
 public:
  Outline() { distance_ = {3.0f, 3.0f}; color_ = {0.0f, 0.0f, 0.0f, 1.0f}; }
  // Stroke width in canvas units (the larger of the distance's two parts).
  float Thickness() const { return std::max(std::abs(distance_.x), std::abs(distance_.y)); }

  void ModifyMesh(UiMesh& mesh, Graphic& graphic) override;
};

}  // namespace engine
