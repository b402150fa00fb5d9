#include "game/bricks/brick_field.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "game/bricks/brick_script.h"

namespace game {
namespace {

// Half extents of the world box around a tilted, scaled brick.
glm::vec3 BoundsHalfExtents(const engine::Transform& t) {
  glm::vec3 half = glm::abs(t.LossyScale()) * 0.5f;
  glm::mat3 r = glm::mat3_cast(t.Rotation());
  glm::vec3 out(0.0f);
  for (int axis = 0; axis < 3; ++axis) out += glm::abs(r[axis]) * half[axis];
  return out;
}

}  // namespace

void BrickField::Reset(int width, int height, float brickSize) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  standing_ = 0;
  colliders_ = 0;
  cells_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), nullptr);
  // Cells of a few bricks a side: the blade's queries cover many bricks, and
  // a wall is one brick deep, so most cells of a query's box are empty.
  grid_ = engine::StaticGrid(brickSize > 0 ? brickSize * kGridCellBricks : 1.0f);
  grid_.Reserve(cells_.size());
}

void BrickField::Add(BrickScript* brick) {
  int x = static_cast<int>(brick->position.x);
  int y = static_cast<int>(brick->position.y);
  if (!InRange(x, y)) return;
  BrickScript*& cell = cells_[static_cast<size_t>(IndexOf(x, y))];
  if (cell) return;
  cell = brick;
  ++standing_;
  brick->SetField(this);
  const engine::Transform& t = brick->transform();
  grid_.Insert(static_cast<uint32_t>(IndexOf(x, y)), t.Position(), BoundsHalfExtents(t));
}

void BrickField::Seal() {
  if (!edgeColliders) return;
  for (int x = 0; x < width_; ++x)
    for (int y = 0; y < height_; ++y)
      if (BrickScript* brick = cells_[static_cast<size_t>(IndexOf(x, y))]; brick && HasEmptyNeighbour(x, y))
        GiveCollider(brick);
}

void BrickField::Remove(BrickScript* brick) {
  int x = static_cast<int>(brick->position.x);
  int y = static_cast<int>(brick->position.y);
  if (!InRange(x, y) || cells_[static_cast<size_t>(IndexOf(x, y))] != brick) return;
  cells_[static_cast<size_t>(IndexOf(x, y))] = nullptr;
  --standing_;
  if (brick->boxCollider) --colliders_;
  grid_.Remove(static_cast<uint32_t>(IndexOf(x, y)));
  if (!edgeColliders) return;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (BrickScript* neighbour = At(x + dx, y + dy)) GiveCollider(neighbour);
}

void BrickField::AddCutter(engine::SphereCollider* cutter) {
  if (cutter && std::find(cutters_.begin(), cutters_.end(), cutter) == cutters_.end()) cutters_.push_back(cutter);
}

void BrickField::RemoveCutter(engine::SphereCollider* cutter) {
  cutters_.erase(std::remove(cutters_.begin(), cutters_.end(), cutter), cutters_.end());
}

BrickScript* BrickField::At(int x, int y) const {
  return InRange(x, y) ? cells_[static_cast<size_t>(IndexOf(x, y))] : nullptr;
}

void BrickField::QuerySphere(const glm::vec3& center, float radius, std::vector<BrickScript*>& out) const {
  hits_.clear();
  grid_.QuerySphere(center, radius, hits_);
  for (uint32_t id : hits_) out.push_back(cells_[id]);
}

void BrickField::FixedUpdate() {
  if (!collidersNearCutters) return;
  for (engine::SphereCollider* cutter : cutters_) {
    if (!cutter->isActiveAndEnabled()) continue;
    const engine::Transform& t = cutter->transform();
    glm::vec3 scale = glm::abs(t.LossyScale());
    float radius = cutter->Radius() * std::max({scale.x, scale.y, scale.z}) + cutterMargin;
    near_.clear();
    QuerySphere(t.TransformPoint(cutter->Center()), radius, near_);
    for (BrickScript* brick : near_) GiveCollider(brick);
  }
}

bool BrickField::HasEmptyNeighbour(int x, int y) const {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if ((dx || dy) && !At(x + dx, y + dy)) return true;
  return false;
}

void BrickField::GiveCollider(BrickScript* brick) {
  if (brick->boxCollider) return;
  brick->EnsureCollider();
  ++colliders_;
}

}  // namespace game
