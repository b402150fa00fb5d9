#pragma once
// Scales a root canvas to the screen. With ScaleWithScreenSize the canvas is
// laid out for a reference resolution (portrait 1080×1920) and scaled to the
// screen, matching its width (0), its height (1) or a blend between them;
// or, with ScreenMatchMode::Expand, by whichever of the two is smaller, so
// the whole reference area always fits (the width on tall phones, the
// height on screens wider than the reference).

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

  ScaleMode UiScaleMode() const { return mode_; }
  void SetUiScaleMode(ScaleMode mode) { mode_ = mode; }
  glm::vec2 ReferenceResolution() const { return reference_; }
  void SetReferenceResolution(glm::vec2 size) { reference_ = size; }
  ScreenMatchMode GetScreenMatchMode() const { return screenMatch_; }
  void SetScreenMatchMode(ScreenMatchMode mode) { screenMatch_ = mode; }
  float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);
  // The factor for ConstantPixelSize.
  float ScaleFactor() const { return constantScale_; }
  void SetScaleFactor(float scale) { constantScale_ = scale; }

  // Pixels per canvas unit on a screen of the given pixels.
  float ComputeScale(int pixelWidth, int pixelHeight) const;

 private:
  ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
  ScreenMatchMode screenMatch_ = ScreenMatchMode::MatchWidthOrHeight;
  glm::vec2 reference_{1080.0f, 1920.0f};
  float match_ = 0.0f;
  float constantScale_ = 1.0f;
};

}  // namespace engine
