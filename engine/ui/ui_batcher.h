#pragma once
// Turns the draw list into screen-space triangles grouped into batches: one
// batch per run of graphics that share a texture and a clip rectangle.
// Pure CPU work; the renderer uploads and draws the result.

#include <cstdint>
#include <vector>

#include "engine/ui/ui_mesh.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class UiTexture;

struct UiDrawBatch {
  UiTexture* texture = nullptr;  // null: plain white
  bool clipped = false;
  UiRect clip;                   // pixels, origin lower left
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

struct UiFrame {
  std::vector<UiVertex> vertices;  // positions in pixels
  std::vector<uint32_t> indices;
  std::vector<UiDrawBatch> batches;
  void Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
  }
};

class UiBatcher {
 public:
  // Builds this frame's UI for a screen of the given pixels.
  static void Build(UiFrame& frame, int screenWidth, int screenHeight);
};

}  // namespace engine
