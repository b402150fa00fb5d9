#pragma once
// A directional light: it shines along its transform's forward (+z) axis.
// The renderer uses the brightest enabled light; without one it uses
// RenderSettings' default sun so that faces still read.

#include "engine/core/component.h"
#include "engine/render/color.h"

namespace engine {

class Light : public Component {
 public:
  Color GetColor() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  float Intensity() const { return intensity_; }
  void SetIntensity(float i) { intensity_ = i; }

  // The light used for drawing this frame, or null.
  static Light* Sun();

  ~Light() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Color color_{1.0f, 0.96f, 0.9f, 1.0f};
  float intensity_ = 1.0f;
};

}  // namespace engine
