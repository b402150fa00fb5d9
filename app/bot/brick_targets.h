#pragma once
// Where the bot steers the saw next: the standing brick nearest the blade
// that the arm can reach, preferring what lies level or below (the wall is
// swept bottom-up, so broken bricks fall through the cleared space).
//
// The search walks the wall's cells in rings around the blade and stops at
// the first ring that cannot hold anything better than the best brick found
// so far, so its cost follows the distance to the next brick, not the size
// of the wall. A search that finds nothing is not repeated until a brick
// breaks or the reach changes.

#include <optional>
#include <set>
#include <utility>

#include <glm/glm.hpp>

namespace game {
class GameController;
}  // namespace game

namespace app::bot {

// Where the blade can cut: within `distance` of the arm's root.
struct Reach {
  glm::vec3 root{0.0f};
  float distance = 0;
};

class BrickTargets {
 public:
  // Bricks the saw could not get closer to; skipped until Forget.
  void Skip(const glm::ivec2& cell);
  void Forget() { skipped_.clear(), emptyAt_ = -1; }
  bool AnySkipped() const { return !skipped_.empty(); }

  // The cell of the best standing brick for a blade at `point`, if any.
  std::optional<glm::ivec2> Choose(game::GameController& controller, const glm::vec3& point, const Reach& reach);

  // Grid cells the last searches looked at (benchmarks).
  long CellsVisited() const { return cellsVisited_; }

 private:
  std::set<std::pair<int, int>> skipped_;
  // When the last search found nothing: the standing count and reach then.
  int emptyAt_ = -1;
  float emptyReach_ = 0;
  long cellsVisited_ = 0;
};

}  // namespace app::bot
