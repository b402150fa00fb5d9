#pragma once
// Draws every broken brick of the level in one instanced batch: a broken
// brick shows its pixel's colour on a plain cube and follows its body until
// it is collected or lost. (Standing bricks are drawn by their blocks.)

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/color.h"

namespace engine {
class InstancedMeshRenderer;
class Material;
class Mesh;
}  // namespace engine

namespace game {

class BrickScript;

class FallingBricks : public engine::Component {
 public:
  // Scene data: the cube and the material tinted by each brick's colour.
  std::shared_ptr<engine::Mesh> mesh;
  std::shared_ptr<engine::Material> material;

  // Starts drawing a broken brick in `color`.
  void Add(BrickScript* brick, const engine::Color& color);
  // Bricks being drawn (still in play).
  int DrawnCount() const { return static_cast<int>(live_.size()); }
  // The broken bricks still in play, as of the last frame.
  std::vector<BrickScript*> InPlay() const;
  // Whether the brick is drawn now, and in which colour.
  bool IsDrawn(const BrickScript* brick) const;
  engine::Color ColorOf(const BrickScript* brick) const;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  struct Entry {
    BrickScript* brick;
    int index;
  };
  engine::InstancedMeshRenderer* batch_ = nullptr;
  std::vector<Entry> live_;
};

}  // namespace game
