#pragma once
// Scene-wide look: ambient light, the sky gradient behind Skybox cameras,
// distance fog, and the sun used when the scene has no Light.

#include <glm/glm.hpp>

#include "engine/render/color.h"

namespace engine {

struct RenderSettings {
  // Hemisphere ambient: surfaces facing up get the sky colour, facing down the ground colour.
  Color ambientSky{0.62f, 0.66f, 0.78f, 1};
  Color ambientGround{0.40f, 0.36f, 0.38f, 1};
  // The background gradient, by view direction: zenith, horizon, below.
  Color skyTop{0.42f, 0.66f, 0.93f, 1};
  Color skyHorizon{0.86f, 0.92f, 0.98f, 1};
  Color skyBottom{0.93f, 0.87f, 0.80f, 1};
  // Linear fog towards fogColor between the two distances (world units).
  bool fog = false;
  Color fogColor{0.86f, 0.92f, 0.98f, 1};
  float fogStart = 20.0f;
  float fogEnd = 80.0f;
  // Shadows of opaque things from the sun, drawn within `shadowDistance`
  // world units of each camera; `shadowStrength` 1 leaves only ambient light
  // in shadow, 0 draws none.
  bool shadows = true;
  float shadowStrength = 0.85f;
  float shadowDistance = 30.0f;
  int shadowResolution = 1024;  // texels per side of the shadow map
  // The sun when no Light component is enabled: direction it shines along.
  glm::vec3 defaultSunDirection{0.35f, -0.75f, 0.55f};
  Color defaultSunColor{1.0f, 0.96f, 0.9f, 1};
  float defaultSunIntensity = 1.0f;

  // The settings in force (scenes set them while they build).
  static RenderSettings& Current();
  // Back to the defaults (tests, scene loads that want a clean slate).
  static void Reset();
};

}  // namespace engine
