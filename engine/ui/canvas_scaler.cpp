#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasScaler::SetMatchWidthOrHeight(float match) { match_ = std::clamp(match, 0.0f, 1.0f); }

float CanvasScaler::ComputeScale(int pixelWidth, int pixelHeight) const {
  if (mode_ == ScaleMode::ConstantPixelSize) return constantScale_;
  if (reference_.x <= 0 || reference_.y <= 0 || pixelWidth <= 0 || pixelHeight <= 0) return 1.0f;
  if (screenMatch_ == ScreenMatchMode::Expand)
    return std::min(pixelWidth / reference_.x, pixelHeight / reference_.y);
  // A blend in log space, so that matching halfway between a screen twice as
  // wide and one half as high gives 1.
  float logWidth = std::log2(pixelWidth / reference_.x);
  float logHeight = std::log2(pixelHeight / reference_.y);
  return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

}  // namespace engine
