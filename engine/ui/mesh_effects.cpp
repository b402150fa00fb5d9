/*
 * Puts tinted, shifted copies of a graphic's mesh ahead of its own vertices, so that the original
 * comes last. Shadow adds one copy through PrependCopy. Outline calls it once per diagonal and
 * gathers the four copies before adding the original once.
 */
#include "engine/ui/mesh_effects.h"

#include "engine/ui/text.h"

namespace engine {

void Shadow::PrependCopy(UiMesh& mesh, const Graphic& graphic, glm::vec2 offset) {
  UiMesh copy = mesh;
  // Vertex alpha is divided by the graphic's alpha below to recover coverage. With both about 0.5,
  // coverage is 1, and an effect alpha of 0.5 yields 0.25, stored as 64.
  float alpha = color_.a * (useGraphicAlpha_ ? graphic.Color().a : 1.0f);
  glm::u8vec4 tint = ToBytes({color_.r, color_.g, color_.b, 1.0f});
  for (UiVertex& v : copy.vertices) {
    v.position += offset;
    // Keep each vertex's own coverage (glyph edges), recoloured.
    float a = v.color.a / 255.0f * (graphic.Color().a > 0 ? 1.0f / graphic.Color().a : 0.0f);
    v.color = glm::u8vec4(tint.r, tint.g, tint.b, uint8_t(std::clamp(a * alpha, 0.0f, 1.0f) * 255 + 0.5f));
    if (v.extra.x == float(UiShade::Shine)) v.color.a = 0;
  }
  copy.Append(mesh);
  mesh = std::move(copy);
}

void Shadow::ModifyMesh(UiMesh& mesh, Graphic& graphic) {
  if (mesh.vertices.empty()) return;
  PrependCopy(mesh, graphic, distance_);
}

void Outline::ModifyMesh(UiMesh& mesh, Graphic& graphic) {
  // A text strokes its glyphs itself.
  if (dynamic_cast<Text*>(&graphic) || mesh.vertices.empty()) return;
  UiMesh original = mesh;
  UiMesh result;
  for (glm::vec2 offset : {glm::vec2(distance_.x, distance_.y), glm::vec2(-distance_.x, distance_.y),
                           glm::vec2(distance_.x, -distance_.y), glm::vec2(-distance_.x, -distance_.y)}) {
    UiMesh copy = original;
    PrependCopy(copy, graphic, offset);
    // PrependCopy leaves the tinted copy first and the original after it; cutting to the original
    // counts keeps just the copy.
    copy.vertices.resize(original.vertices.size());
    copy.indices.resize(original.indices.size());
    result.Append(copy);
  }
  result.Append(original);
  mesh = std::move(result);
}

}  // namespace engine
