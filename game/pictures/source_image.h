#pragma once
// A full-resolution picture before it becomes pixel art: premultiplied RGBA
// in [0, 1], rows top-down as fonts and image files give them.

#include <vector>

namespace game {

struct SourceImage {
  int width = 0;
  int height = 0;
  // width * height * 4 floats: r·a, g·a, b·a, a.
  std::vector<float> rgba;

  SourceImage() = default;
  SourceImage(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0.0f) {}
  float* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const float* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

}  // namespace game
