/*
 * Gathers the brick cells of several pictures into one test wall and tests each cell against the
 * arm's reach at growing segment counts.
 */
#include "game/pictures/reach_sets.h"

#include <algorithm>
#include <cmath>

namespace game {

std::map<int, ListPosition> BuildReachSets(const WallLayout& layout,
                                                 const std::vector<glm::vec2>& bricks) {
  std::map<int, ListPosition> sets;
  for (int segments = layout.baseSegmentCount; segments <= layout.maxSegmentCount; ++segments) {
    ListPosition& reach = sets[segments];
    for (const glm::vec2& p : bricks) {
      if (layout.CanReach(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)), segments)) {
        reach.lstPos.push_back(p);
      }
    }
    // Comparing sizes is enough because the set is a subset of the wall. With no bricks both sizes
    // are 0, so one empty set is returned.
    if (reach.lstPos.size() == bricks.size()) break;
  }
  return sets;
}

std::vector<glm::vec2> UnionOfBricks(const std::vector<const Picture*>& pictures) {
  int width = 0, height = 0;
  for (const Picture* picture : pictures) {
    width = std::max(width, picture->Width());
    height = std::max(height, picture->Height());
  }
  std::vector<glm::vec2> bricks;
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      bool any = std::any_of(pictures.begin(), pictures.end(), [&](const Picture* picture) {
        // Pictures can differ in size, so the bounds come first and a smaller picture adds nothing
        // outside its own area.
        return x < picture->Width() && y < picture->Height() && picture->IsOpaque(x, y);
      });
      if (any) bricks.emplace_back(static_cast<float>(x), static_cast<float>(y));
    }
  }
  return bricks;
}

}  // namespace game
