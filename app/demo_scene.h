#pragma once
// A small scene that shows the renderer at work (a pixel-picture wall of
// instanced bricks, a conveyor, a spinning saw, sparks and coin bursts). It
// is the default content until the game's own scenes are registered.

#include "engine/core/scene.h"

namespace app {

// The name the builder is registered under.
inline constexpr const char* kDemoSceneName = "Demo";

// Fills `scene` with the demo.
void BuildDemoScene(engine::Scene& scene);

}  // namespace app
