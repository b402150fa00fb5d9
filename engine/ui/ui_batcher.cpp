/*
 * Flattens the visible graphics into one vertex and one index buffer in screen space, split into
 * batches that share a texture and clip. Items are taken in draw-list order, culled, meshed,
 * transformed and tinted. Since vertices are already in screen space, graphics with different
 * transforms can share a batch.
 */
#include "engine/ui/ui_batcher.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

void UiBatcher::Build(UiFrame& frame, int screenWidth, int screenHeight) {
  frame.Clear();
  UiRect screen{0, 0, float(screenWidth), float(screenHeight)};
  UiMesh mesh;
  for (const UiSystem::DrawItem& item : UiSystem::CollectDrawList()) {
    if (!item.draw || item.alpha <= 0) continue;
    Graphic* g = item.graphic;
    if (item.clipped && item.clip.IsEmpty()) continue;
    // Off-screen (or clipped away) elements are skipped; the margin leaves
    // room for shadows and outlines reaching past the rectangle.
    const glm::mat4& toScreen = item.toScreen;
    UiRect local = g->Rect()->Rect();
    glm::vec2 lo(1e30f), hi(-1e30f);
    // All four corners are needed because a rotation can make any of them the outermost.
    for (glm::vec2 corner : {local.min(), local.max(), glm::vec2(local.xMin(), local.yMax()), glm::vec2(local.xMax(), local.yMin())}) {
      glm::vec2 p(toScreen * glm::vec4(corner, 0, 1));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    UiRect bounds = UiRect::MinMax(lo.x, lo.y, hi.x, hi.y);
    // Bounds from 100 to 150 grow to 36 to 214, that is 64 on each side.
    UiRect grown{bounds.x - 64, bounds.y - 64, bounds.width + 128, bounds.height + 128};
    if (!grown.Overlaps(item.clipped ? item.clip.Intersect(screen) : screen)) continue;
    g->BuildMesh(mesh);
    if (mesh.indices.empty()) continue;

    UiTexture* texture = g->MainTexture();
    // Compares with the last batch alone to keep the drawing order: textures A, B, A make three
    // batches. Clip rectangles matter only when clipping is on.
    if (frame.batches.empty() || frame.batches.back().texture != texture ||
        frame.batches.back().clipped != item.clipped || (item.clipped && !(frame.batches.back().clip == item.clip))) {
      UiDrawBatch batch;
      batch.texture = texture;
      batch.clipped = item.clipped;
      batch.clip = item.clip;
      batch.firstIndex = uint32_t(frame.indices.size());
      frame.batches.push_back(batch);
    }
    glm::vec4 tint = g->TintColor() * glm::vec4(1, 1, 1, item.alpha);
    bool grey = g->Material() && g->Material()->Shade() == UiShade::Grey;
    auto base = uint32_t(frame.vertices.size());
    for (UiVertex v : mesh.vertices) {
      glm::vec4 p = toScreen * glm::vec4(v.position, 0, 1);
      v.position = glm::vec2(p);
      glm::vec4 c = glm::vec4(v.color) / 255.0f * tint;
      v.color = ToBytes(c);
      // Vertices with another shade keep it; just the normal ones turn grey.
      if (grey && v.extra.x == float(UiShade::Normal)) v.extra.x = float(UiShade::Grey);
      frame.vertices.push_back(v);
    }
    // Mesh indices start at zero, so with 100 vertices already in the frame, index 2 becomes 102.
    for (uint32_t i : mesh.indices) frame.indices.push_back(base + i);
    frame.batches.back().indexCount += uint32_t(mesh.indices.size());
  }
}

}  // namespace engine
