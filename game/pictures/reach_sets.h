#pragma once
// The reach sets of the catalogue: for each arm length, which grid positions
// its saw can touch. This stands in for sweeping a trigger of the arm's reach
// over a test wall in an editor scene.

#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "game/levels/list_position.h"
#include "game/levels/picture.h"
#include "game/levels/wall_layout.h"

namespace game {

// For every segment count from the layout's base to its maximum, the
// positions of `bricks` (the test wall) that an arm of that many segments
// reaches, in the order of `bricks`. Stops after the first set that holds
// the whole test wall: longer arms would only repeat it.
std::map<int, ListPosition> BuildReachSets(const WallLayout& layout,
                                                 const std::vector<glm::vec2>& bricks);

// Every distinct position that is a brick in at least one of the pictures,
// column by column (x, then y): the test wall the reach sets are taken on.
std::vector<glm::vec2> UnionOfBricks(const std::vector<const Picture*>& pictures);

}  // namespace game
