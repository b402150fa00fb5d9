#pragma once
// Standing bricks of a loaded level as objects, for tests that break them by
// hand: the wall keeps them as cells and gives out an object on demand.

#include <gtest/gtest.h>

#include <vector>

#include "game/bricks/brick_field.h"
#include "game/bricks/brick_script.h"
#include "game/levels/game_controller.h"

namespace testsupport {

// The object of the standing brick at (x, y); fails the test when none stands there.
inline game::BrickScript* BrickAt(game::GameController& controller, int x, int y) {
  game::BrickScript* brick = controller.brickField->Brick(x, y);
  EXPECT_NE(brick, nullptr) << "no standing brick at (" << x << ", " << y << ")";
  return brick;
}

// Every standing brick, column by column, each given its object.
inline std::vector<game::BrickScript*> StandingBricks(game::GameController& controller) {
  std::vector<glm::ivec2> cells;
  controller.brickField->ForEachStanding([&](int x, int y, const game::BrickCell&) { cells.emplace_back(x, y); });
  std::vector<game::BrickScript*> bricks;
  for (const glm::ivec2& c : cells)
    if (game::BrickScript* brick = controller.brickField->Brick(c.x, c.y)) bricks.push_back(brick);
  return bricks;
}

// The object of the first standing brick, column by column (null when none stands).
inline game::BrickScript* FirstStandingBrick(game::GameController& controller) {
  for (int x = 0; x < controller.brickField->Width(); ++x)
    for (int y = 0; y < controller.brickField->Height(); ++y)
      if (controller.brickField->IsStanding(x, y)) return controller.brickField->Brick(x, y);
  return nullptr;
}

}  // namespace testsupport
