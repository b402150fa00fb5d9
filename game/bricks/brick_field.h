#pragma once
// The standing bricks of the wall, kept as data and out of the simulation.
//
// A wall of thousands of bricks as objects costs more to build, and as bodies
// more to step, than everything else of the level together, yet almost none
// of them is ever touched while it stands. So a standing brick is a cell of
// this field (where it stands, its tilt and size, its booster), its block's
// mesh is built from the cells, and a brick becomes a pooled object with a
// BrickScript only when something can touch it:
//  - next to an empty cell (a hole, or outside the picture): it gets a static
//    BoxCollider, so broken bricks land on the wall's edges and pile there as
//    on a wall of real bodies;
//  - within reach of a cutter (the saw blade's trigger sphere), when the game
//    asks for it (collidersNearCutters), so a trigger alone sees every brick
//    the blade touches in the same physics step;
//  - when it breaks.
// The objects thus grow with the wall's edge and what is cut, not its area.
// The field also answers "which standing bricks are near here", which is how
// the blade finds the bricks it cuts each step.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "game/boosters/booster_type.h"

namespace engine {
class SphereCollider;
}

namespace game {

class BrickScript;

// One standing brick of the field.
struct BrickCell {
  // Centre in the world, tilt, and edge in world units.
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float scale = 0.0f;
  BoosterType type = BoosterType::None;
  // Its object, once it has one.
  BrickScript* brick = nullptr;
};

class BrickField : public engine::Component {
 public:
  // Pool the brick objects come from.
  static constexpr const char* kPoolName = "Brick";

  // Whether standing bricks near a cutter get colliders. Off: the blade asks
  // the field itself, and a large blade over the wall would otherwise pair
  // with hundreds of static boxes every step.
  bool collidersNearCutters = false;
  // Extra reach around a cutter in which bricks get their colliders ahead of
  // the touch, world units.
  float cutterMargin = 0.1f;
  // Whether standing bricks next to an empty cell get colliders.
  bool edgeColliders = true;
  // Edge of a combine block in bricks, 0 when the wall is not combined: a
  // brick's object is named after its block.
  int blockSize = 0;

  // Starts an empty field for a picture of width x height cells, `brickSize`
  // world units apart, cell (0, 0) at `origin` (the wall's plane is x-y).
  void Reset(int width, int height, float brickSize, const glm::vec3& origin);
  // Adds a standing brick at cell (x, y); a cell holds one brick.
  void Add(int x, int y, const glm::vec3& position, const glm::quat& rotation, float scale);
  // Marks the standing brick at (x, y) as a booster brick.
  void SetType(int x, int y, BoosterType type);
  // Called once the wall is built: the bricks at the shape's edges get their
  // objects and colliders.
  void Seal();
  // Takes a breaking brick out; its standing neighbours become edge bricks.
  void Remove(BrickScript* brick);

  // A sphere whose touch breaks bricks (the saw blade's trigger).
  void AddCutter(engine::SphereCollider* cutter);
  void RemoveCutter(engine::SphereCollider* cutter);

  // The standing brick at cell (x, y), or null.
  const BrickCell* At(int x, int y) const;
  bool IsStanding(int x, int y) const { return At(x, y) != nullptr; }
  // The object of the standing brick at (x, y), taken from the pool when it
  // has none yet; null when no brick stands there (or the pool is missing).
  BrickScript* Brick(int x, int y);
  // Calls f(x, y, cell) for every standing brick, column by column.
  template <class F>
  void ForEachStanding(F&& f) const {
    for (int x = 0; x < width_; ++x)
      for (int y = 0; y < height_; ++y)
        if (standing_[static_cast<size_t>(IndexOf(x, y))]) f(x, y, cells_[static_cast<size_t>(IndexOf(x, y))]);
  }
  int StandingCount() const { return standingCount_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Where the brick of cell (x, y) stands before its jitter, and the
  // spacing of the cells, world units.
  glm::vec3 CellCenter(int x, int y) const {
    return origin_ + glm::vec3(brickSize_ * static_cast<float>(x), brickSize_ * static_cast<float>(y), 0.0f);
  }
  float BrickSize() const { return brickSize_; }
  // Appends the cells of the standing bricks whose box touches the sphere,
  // row by row from the bottom.
  void QuerySphere(const glm::vec3& center, float radius, std::vector<glm::ivec2>& out) const;
  // Standing bricks that have a collider now (benchmarks, tests).
  int ColliderCount() const { return colliders_; }
  // Bricks of this wall that were given an object so far, standing or broken.
  int ObjectCount() const { return objects_; }

 protected:
  void FixedUpdate() override;

 private:
  bool InRange(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  int IndexOf(int x, int y) const { return y * width_ + x; }
  bool HasEmptyNeighbour(int x, int y) const;
  void GiveCollider(int x, int y);

  int width_ = 0;
  int height_ = 0;
  float brickSize_ = 1.0f;
  int standingCount_ = 0;
  int colliders_ = 0;
  int objects_ = 0;
  // Where cell (0, 0) stands, and the largest brick edge, world units.
  glm::vec3 origin_{0.0f};
  float maxScale_ = 0.0f;
  std::vector<BrickCell> cells_;
  std::vector<uint8_t> standing_;
  std::vector<engine::SphereCollider*> cutters_;
  std::vector<glm::ivec2> near_;
};

}  // namespace game
