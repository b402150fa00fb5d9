#pragma once
// The scene data of the gameplay screen: builds the HUD (level, progress bar
// with its threshold line and stars, Next, back, the side booster slots, the
// arm-length slot and the booster offer) as its own root canvas "Hud",
// inactive until play starts. Controls a player taps are named for
// automation: "Hud/NextButton", "Hud/BackButton", "BoosterSlot/<Kind>"
// once a slot shows a kind, "BoosterSlot/Length", "BoosterOffer/TakeButton",
// "BoosterOffer/BuyButton".

#include <vector>

namespace game {

class GameplayCanvasController;

struct GameplayCanvasOptions {
  // Milestone fractions, one star each.
  std::vector<float> mileStone{0.3f, 0.6f, 0.9f};
  int sortingOrder = 5;
};

// Builds the HUD; the returned controller's object is the screen (inactive).
GameplayCanvasController* BuildGameplayCanvas(const GameplayCanvasOptions& options = {});

}  // namespace game
