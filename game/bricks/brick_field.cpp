/*
 * Keeps the wall as a grid of plain cells and makes brick objects and colliders only where they
 * are needed. Reset sizes the grid, Add fills it, and Seal then gives colliders to the exposed
 * bricks. Later, Remove exposes the neighbours of a broken brick, while FixedUpdate can prepare
 * bricks near the registered cutters. Both routes go through GiveCollider and Brick, which takes
 * an object from the pool on first use and remembers it in the cell.
 */
#include "game/bricks/brick_field.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/text_format.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "game/bricks/brick_script.h"
#include "game/bricks/pool_manager.h"

namespace game {
namespace {

// Half extents of the world box around a tilted brick of edge `scale`.
glm::vec3 BoundsHalfExtents(const glm::quat& rotation, float scale) {
  // Summing the absolute columns gives the box's extent on each world axis. An edge of 1 turned 45
  // degrees about z gives (0.707 + 0.707) * 0.5 = 0.707 in x and y, and 0.5 in z.
  const glm::mat3 r = glm::mat3_cast(rotation);
  const float half = std::abs(scale) * 0.5f;
  return (glm::abs(r[0]) + glm::abs(r[1]) + glm::abs(r[2])) * half;
}

}  // namespace

void BrickField::Reset(int width, int height, float brickSize, const glm::vec3& origin) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // QuerySphere divides by this size, so zero or less falls back to 1.
  brickSize_ = brickSize > 0 ? brickSize : 1.0f;
  origin_ = origin;
  maxScale_ = 0.0f;
  standingCount_ = 0;
  colliders_ = 0;
  objects_ = 0;
  const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  cells_.assign(count, BrickCell{});
  standing_.assign(count, 0);
}

// Positions outside the grid are ignored, and the first brick at a position wins over later ones.
// `maxScale_` is not lowered on removal, so it stays an upper bound for QuerySphere.
void BrickField::Add(int x, int y, const glm::vec3& position, const glm::quat& rotation, float scale) {
  if (!InRange(x, y)) return;
  const size_t i = static_cast<size_t>(IndexOf(x, y));
  if (standing_[i]) return;
  standing_[i] = 1;
  cells_[i] = BrickCell{position, rotation, scale, BoosterType::None, nullptr};
  maxScale_ = std::max(maxScale_, std::abs(scale));
  ++standingCount_;
}

// The type is kept in the cell so that a brick object made later still gets it; an existing object
// is updated at once.
void BrickField::SetType(int x, int y, BoosterType type) {
  if (!IsStanding(x, y)) return;
  BrickCell& cell = cells_[static_cast<size_t>(IndexOf(x, y))];
  cell.type = type;
  if (cell.brick) cell.brick->type = type;
}

// Call this after the last Add: positions not yet filled count as empty and would give inner
// bricks colliders. In a full 3 x 3 wall only the centre goes without one.
void BrickField::Seal() {
  if (!edgeColliders) return;
  for (int x = 0; x < width_; ++x)
    for (int y = 0; y < height_; ++y)
      if (IsStanding(x, y) && HasEmptyNeighbour(x, y)) GiveCollider(x, y);
}

void BrickField::Remove(BrickScript* brick) {
  const int x = static_cast<int>(brick->position.x);
  const int y = static_cast<int>(brick->position.y);
  if (!IsStanding(x, y)) return;
  const size_t i = static_cast<size_t>(IndexOf(x, y));
  // Ignores an object that is not the one this cell holds, so a stale brick cannot remove another
  // or upset the counts.
  if (cells_[i].brick != brick) return;
  standing_[i] = 0;
  cells_[i].brick = nullptr;
  --standingCount_;
  if (brick->boxCollider) --colliders_;
  if (!edgeColliders) return;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (IsStanding(x + dx, y + dy)) GiveCollider(x + dx, y + dy);
}

// Cutters are held as raw pointers that FixedUpdate follows, so each must be removed before it is
// destroyed.
void BrickField::AddCutter(engine::SphereCollider* cutter) {
  if (cutter && std::find(cutters_.begin(), cutters_.end(), cutter) == cutters_.end()) cutters_.push_back(cutter);
}

void BrickField::RemoveCutter(engine::SphereCollider* cutter) {
  cutters_.erase(std::remove(cutters_.begin(), cutters_.end(), cutter), cutters_.end());
}

const BrickCell* BrickField::At(int x, int y) const {
  if (!InRange(x, y)) return nullptr;
  const size_t i = static_cast<size_t>(IndexOf(x, y));
  return standing_[i] ? &cells_[i] : nullptr;
}

// May return null for a standing brick when the pool yields no object. The cell is then left
// unchanged, so a later call tries again.
BrickScript* BrickField::Brick(int x, int y) {
  if (!IsStanding(x, y)) return nullptr;
  BrickCell& cell = cells_[static_cast<size_t>(IndexOf(x, y))];
  if (cell.brick) return cell.brick;
  auto* pools = ObjectPoolPatternExample::PoolManager::Instance();
  auto* po = pools ? pools->GetObjectFromPool(kPoolName, cell.position, cell.rotation) : nullptr;
  BrickScript* brick = po ? po->gameObject().GetComponent<BrickScript>() : nullptr;
  if (!brick) return nullptr;
  brick->SetPosition(x, y, width_, height_);
  brick->type = cell.type;
  brick->transform().SetLocalScale(glm::vec3(cell.scale));
  brick->SetField(this);
  if (blockSize > 0) {
    // With a block size of 16, the brick at (35, 7) belongs to block (2, 0) and is named "2 0".
    const int bx = x / blockSize, by = y / blockSize;
    brick->blockPosition = glm::vec2(static_cast<float>(bx), static_cast<float>(by));
    brick->gameObject().SetName(engine::Format("{0} {1}", bx, by));
  }
  cell.brick = brick;
  ++objects_;
  return brick;
}

// Appends to `out` without clearing it.
void BrickField::QuerySphere(const glm::vec3& center, float radius, std::vector<glm::ivec2>& out) const {
  if (radius < 0 || standingCount_ == 0) return;
  // A brick's box reaches at most half its diagonal beyond its centre, and
  // its centre stands on its grid point (in x and y).
  const float reach = radius + maxScale_ * 0.8660254f;
  auto cell = [&](float world, float from) { return (world - from) / brickSize_; };
  // Rounding outwards keeps bricks at the rim. With a brick size of 0.5, origin 0, centre 2 and
  // reach 0.6, the columns run from floor(2.8) = 2 to ceil(5.2) = 6.
  const int x0 = std::max(0, static_cast<int>(std::floor(cell(center.x - reach, origin_.x))));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(cell(center.x + reach, origin_.x))));
  const int y0 = std::max(0, static_cast<int>(std::floor(cell(center.y - reach, origin_.y))));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(cell(center.y + reach, origin_.y))));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const BrickCell* c = At(x, y);
      if (!c) continue;
      const glm::vec3 half = BoundsHalfExtents(c->rotation, c->scale);
      // The clamp finds the box point nearest to the centre, so `d` is zero when the centre lies
      // inside the box.
      const glm::vec3 d = center - glm::clamp(center, c->position - half, c->position + half);
      if (glm::dot(d, d) <= radius * radius) out.emplace_back(x, y);
    }
}

void BrickField::FixedUpdate() {
  if (!collidersNearCutters) return;
  for (engine::SphereCollider* cutter : cutters_) {
    if (!cutter->isActiveAndEnabled()) continue;
    const engine::Transform& t = cutter->transform();
    glm::vec3 scale = glm::abs(t.LossyScale());
    float radius = cutter->Radius() * std::max({scale.x, scale.y, scale.z}) + cutterMargin;
    // QuerySphere appends, so the shared buffer must be emptied for each cutter.
    near_.clear();
    QuerySphere(t.TransformPoint(cutter->Center()), radius, near_);
    for (const glm::ivec2& c : near_) GiveCollider(c.x, c.y);
  }
}

// Diagonal neighbours count, and so do positions beyond the grid, which makes the wall's border
// always exposed.
bool BrickField::HasEmptyNeighbour(int x, int y) const {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if ((dx || dy) && !IsStanding(x + dx, y + dy)) return true;
  return false;
}

// Repeated calls are harmless: a brick that has its collider is skipped, which keeps `colliders_`
// in step with the decrement in Remove.
void BrickField::GiveCollider(int x, int y) {
  BrickScript* brick = Brick(x, y);
  if (!brick || brick->boxCollider) return;
  brick->EnsureCollider();
  ++colliders_;
}

}  // namespace game
