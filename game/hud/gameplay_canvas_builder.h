#pragma once
// The scene data of the gameplay screen: builds the HUD (level, progress bar
// with its threshold line and stars, Next, back, the side booster slots, the
// arm-length slot and the booster offer). Controls a player taps are named for
// automation: "Hud/NextButton", "Hud/BackButton", "BoosterSlot/<Kind>"
// once a slot shows a kind, "BoosterSlot/Length", "BoosterOffer/TakeButton",
// "BoosterOffer/BuyButton".

#include <vector>

namespace engine {
class Transform;
}

namespace game {

class BoosterController;
class CameraController;
class GameplayCanvasController;

namespace ObjectPoolPatternExample {
class PoolManager;
}

struct GameplayCanvasOptions {
  // Milestone fractions, one star each.
  std::vector<float> mileStone{0.3f, 0.6f, 0.9f};
  // The gameplay screen to build into (the screen registry's); without one
  // the HUD makes its own root canvas "Gameplay", inactive.
  engine::Transform* parent = nullptr;
  int sortingOrder = 5;
};

// Builds the HUD ("Hud", filling the gameplay screen) and returns its controller.
GameplayCanvasController* BuildGameplayCanvas(const GameplayCanvasOptions& options = {});

// Connects the HUD to the scene's play loop (each may be null): the pools
// of the booster-brick effects, the booster controller's announcements of
// broken booster bricks, and the camera's focus, which suspends the back
// button and the booster slots. Call before the pools are created.
void ConnectHudToPlayLoop(GameplayCanvasController& hud, ObjectPoolPatternExample::PoolManager* pools,
                          BoosterController* boosters, CameraController* camera);

}  // namespace game
