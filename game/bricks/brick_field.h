#pragma once
// The standing bricks of the wall, kept out of the physics simulation.
//
// A wall of thousands of bricks as bodies costs more to step than everything
// else of the level together, yet almost none of them is ever touched while
// it stands. So the standing bricks live in a StaticGrid, and a brick gets a
// static BoxCollider only where something can touch it:
//  - next to an empty cell (a hole, or outside the picture), so broken bricks
//    land on the wall's edges and pile there as on a wall of real bodies;
//  - within reach of a cutter (the saw blade's trigger sphere), when the game
//    asks for it (collidersNearCutters), so a trigger alone sees every brick
//    the blade touches in the same physics step.
// The grid also answers "which standing bricks are near here", which is how
// the blade finds the bricks it cuts each step.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/physics/static_grid.h"

namespace engine {
class SphereCollider;
}

namespace game {

class BrickScript;

class BrickField : public engine::Component {
 public:
  // Edge of a grid cell, in bricks.
  static constexpr float kGridCellBricks = 3.0f;

  // Whether standing bricks near a cutter get colliders. Off: the blade asks
  // the field itself, and a large blade over the wall would otherwise pair
  // with hundreds of static boxes every step.
  bool collidersNearCutters = false;
  // Extra reach around a cutter in which bricks get their colliders ahead of
  // the touch, world units.
  float cutterMargin = 0.1f;
  // Whether standing bricks next to an empty cell get colliders.
  bool edgeColliders = true;

  // Starts an empty field for a picture of width x height cells.
  void Reset(int width, int height, float brickSize);
  // Adds a standing brick at its grid position (the brick's transform gives
  // where it stands).
  void Add(BrickScript* brick);
  // Called once the wall is built: the bricks at the shape's edges get their
  // colliders.
  void Seal();
  // Takes a breaking brick out; its standing neighbours become edge bricks.
  void Remove(BrickScript* brick);

  // A sphere whose touch breaks bricks (the saw blade's trigger).
  void AddCutter(engine::SphereCollider* cutter);
  void RemoveCutter(engine::SphereCollider* cutter);

  // The standing brick at cell (x, y), or null.
  BrickScript* At(int x, int y) const;
  int StandingCount() const { return standing_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Appends the standing bricks whose box touches the sphere.
  void QuerySphere(const glm::vec3& center, float radius, std::vector<BrickScript*>& out) const;
  // Standing bricks that have a collider now (benchmarks, tests).
  int ColliderCount() const { return colliders_; }

 protected:
  void FixedUpdate() override;

 private:
  bool InRange(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  int IndexOf(int x, int y) const { return y * width_ + x; }
  bool HasEmptyNeighbour(int x, int y) const;
  void GiveCollider(BrickScript* brick);

  int width_ = 0;
  int height_ = 0;
  int standing_ = 0;
  int colliders_ = 0;
  std::vector<BrickScript*> cells_;
  engine::StaticGrid grid_;
  std::vector<engine::SphereCollider*> cutters_;
  mutable std::vector<uint32_t> hits_;
  std::vector<BrickScript*> near_;
};

}  // namespace game
