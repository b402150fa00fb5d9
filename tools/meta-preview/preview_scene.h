#pragma once
// A small level scene for looking at the meta screens: the saw on its arm
// over a conveyor with the crusher at its end, the camera rig of the game,
// the screen registry, a bare main menu and every meta screen.

#include <string>

namespace preview {

struct PreviewScene {
  // Builds the scene into the active scene.
  static void Build();
  // Brings the screen `name` up ("daily", "rewardvideo", "rewardbox",
  // "shop-bucket", "shop-crusher", "tryout", "keepit", "goshop"); false for an unknown name.
  static bool Show(const std::string& name);
  // Prepares what must be true before the scene starts for `name` (the go-to-shop offer).
  static void Prepare(const std::string& name);
};

}  // namespace preview
