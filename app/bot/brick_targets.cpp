/*
 * Scores the wall's bricks against the blade's position and returns the cell with the lowest
 * score. Choose turns the arm's reach into a clipped rectangle of cells and visits it ring by
 * ring. Skipped cells and the memory of an empty search carry over between calls until Forget
 * clears both.
 */
#include "app/bot/brick_targets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "game/bricks/brick_field.h"
#include "game/levels/game_controller.h"

namespace app::bot {
namespace {

// How much a brick above the blade counts against it, per unit of height.
constexpr float kAbovePenalty = 0.6f;

}  // namespace

void BrickTargets::Skip(const glm::ivec2& cell) { skipped_.insert({cell.x, cell.y}); }

std::optional<glm::ivec2> BrickTargets::Choose(game::GameController& controller, const glm::vec3& point,
                                        const Reach& reach) {
  game::BrickField* field = controller.brickField;
  if (!field || field->StandingCount() == 0 || controller.size <= 0) return std::nullopt;
  if (emptyAt_ == field->StandingCount() && emptyReach_ == reach.distance) return std::nullopt;
  const float size = controller.size;
  const glm::vec3 origin = controller.startPoint ? controller.startPoint->Position() : controller.transform().Position();
  // The cells the arm can reach at all, clipped to the wall.
  auto cell = [&](float world, float from) { return static_cast<int>(std::floor((world - from) / size + 0.5f)); };
  // The 0.5 added before the floor picks the nearest cell centre: with size 0.25 and origin 0, x =
  // 0.3 gives floor(1.7), cell 1.
  const int minX = std::max(0, cell(reach.root.x - reach.distance, origin.x));
  const int maxX = std::min(field->Width() - 1, cell(reach.root.x + reach.distance, origin.x));
  const int minY = std::max(0, cell(reach.root.y - reach.distance, origin.y));
  const int maxY = std::min(field->Height() - 1, cell(reach.root.y + reach.distance, origin.y));
  // Not clipped, since the blade may be outside the wall; the ring loops test the bounds instead.
  const int cx = cell(point.x, origin.x), cy = cell(point.y, origin.y);

  std::optional<glm::ivec2> best;
  float bestScore = 0;
  auto consider = [&](int x, int y) {
    ++cellsVisited_;
    const game::BrickCell* brick = field->At(x, y);
    if (!brick || skipped_.count({x, y})) return;
    const glm::vec3 p = brick->position;
    if (glm::distance(p, reach.root) > reach.distance) return;
    // A brick 1 unit straight above scores 1 + 0.6 = 1.6, so one 1.5 units below wins with 1.5.
    float score = glm::distance(glm::vec2(p), glm::vec2(point)) + kAbovePenalty * std::max(0.0f, p.y - point.y);
    if (!best || score < bestScore) {
      best = glm::ivec2(x, y);
      bestScore = score;
    }
  };
  // Every brick of ring r lies at least (r - 1) cells from the blade, and a
  // score is never below that distance.
  const int maxRing = std::max({cx - minX, maxX - cx, cy - minY, maxY - cy});
  for (int r = 0; r <= maxRing; ++r) {
    if (best && static_cast<float>(r - 1) * size > bestScore) break;
    const int x0 = cx - r, x1 = cx + r, y0 = cy - r, y1 = cy + r;
    for (int x = std::max(x0, minX); x <= std::min(x1, maxX); ++x) {
      if (y0 >= minY && y0 <= maxY) consider(x, y0);
      if (r > 0 && y1 >= minY && y1 <= maxY) consider(x, y1);
    }
    // Starts and ends one cell inside the rows above, which already covered the corners, so no
    // cell is considered twice.
    for (int y = std::max(y0 + 1, minY); y <= std::min(y1 - 1, maxY); ++y) {
      if (x0 >= minX && x0 <= maxX) consider(x0, y);
      if (r > 0 && x1 >= minX && x1 <= maxX) consider(x1, y);
    }
  }
  // Skipped cells can cause an empty result too, which is why Forget also resets emptyAt_.
  if (!best) {
    emptyAt_ = field->StandingCount();
    emptyReach_ = reach.distance;
  }
  return best;
}

}  // namespace app::bot
