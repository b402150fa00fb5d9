#pragma once
// One brick of the wall as an object: the cube of one opaque pixel of the
// level picture.
//
// Most standing bricks have no object at all: they are cells of the wall's
// BrickField, drawn by their blocks. A brick is given one of these (from the
// "Brick" pool) only where something can touch it, with a static BoxCollider,
// and when it breaks. Broken, it gets its collider and a dynamic Rigidbody,
// falls from where it stood, and the level's FallingBricks draws it in its
// pixel's colour.

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/physics/physics_types.h"
#include "game/bricks/i_hitable.h"
#include "game/bricks/pool_info.h"
#include "game/boosters/booster_type.h"

namespace engine {
class BoxCollider;
class Rigidbody;
}  // namespace engine

namespace game {

class BrickField;

class BrickScript : public engine::Component, public IHitable {
 public:
  // Tags of a standing and of a broken brick.
  static constexpr const char* kTag = "Brick";
  static constexpr const char* kBrokenTag = "BrokenBrick";

  // Grid position: the pixel (column, row).
  glm::vec2 position{0.0f};
  // Key of the combine block it belongs to.
  glm::vec2 blockPosition{0.0f};
  BoosterType type = BoosterType::None;
  // Held by the brick once it has physics: the collider (standing next to a
  // hole or near the saw, or broken) and the body (broken only).
  engine::BoxCollider* boxCollider = nullptr;
  engine::Rigidbody* rb = nullptr;

  // Edge of the collider relative to the brick's cube: a little inside it,
  // so the jittered bricks of a wall that break together do not start out
  // overlapping (template data).
  float colliderSize = 0.94f;
  // Body of a broken brick (template data).
  float mass = 1.0f;
  float drag = 0.1f;
  float angularDrag = 0.5f;
  engine::PhysicMaterial physicMaterial{0.6f, 0.05f};
  // Fixed steps it has rested on the running belt, and whether the belt now
  // carries it (see Roller).
  int beltRestSteps = 0;
  bool ridesBelt = false;

  // The texture coordinate every vertex of brick (x, y)'s cube gets in its
  // block: ((x + 1) / (W + 1), (y + 1) / (H + 1)) for the level picture's
  // W x H, which nearest sampling always reads inside pixel (x, y).
  static glm::vec2 TexCoordOf(int x, int y, int width, int height);
  // Records the pixel (x, y) of a width x height picture and its texture
  // coordinate.
  void SetPosition(int x, int y, int width, int height);
  // The texture coordinate SetPosition chose.
  glm::vec2 TexCoord() const { return texCoord_; }

  // Breaks the brick: it leaves its block (its mask pixel is cleared), shows
  // itself, falls, and is announced as a possible booster hit.
  void Hit() override;

  // Standing in the wall (not broken yet).
  bool IsStanding() const { return !broken_; }
  // The field it stands in (set by the wall build).
  BrickField* Field() const { return field_; }
  void SetField(BrickField* field) { field_ = field; }
  // Gives the brick its box collider if it has none; it stays static while the
  // brick stands.
  engine::BoxCollider* EnsureCollider();

 private:
  glm::vec2 texCoord_{0.0f};
  bool broken_ = false;
  BrickField* field_ = nullptr;
};

// The pool template of "Brick": a brick object (tag "Brick", layer
// `layer`) with its BrickScript.
ObjectPoolPatternExample::PoolTemplate BrickTemplate(int layer);

}  // namespace game
