#pragma once
// One combine block of the wall: the standing bricks of a block of pixels
// drawn as one mesh, built straight from the wall's BrickField cells. Every brick's cube is baked in with all its texture
// coordinates on its own pixel, and the block is drawn with the wall's mask
// material (cut-out over the level's mask texture), so a broken brick
// vanishes from its block when its mask pixel is cleared: the block is built
// once and never rebuilt.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace game {

class BrickField;

class BrickBlock : public engine::Component {
 public:
  // Name of the child that draws the block.
  static std::string CombinedName(const std::string& blockName) { return "_Combined Mesh [" + blockName + "]"; }

  // Builds the block's mesh from the standing bricks of `field` at `cells`
  // (in that order), drawn with `material`. Returns the drawing child, or
  // null when none of them stands.
  engine::GameObject* CombineMeshes(const std::shared_ptr<engine::Material>& material, const BrickField& field,
                                    const std::vector<glm::ivec2>& cells);
  // Bricks baked into the block's mesh.
  int BrickCount() const { return brickCount_; }
  // The child made by CombineMeshes, or null.
  engine::GameObject* CombinedObject() const { return combined_; }
  std::shared_ptr<engine::Mesh> CombinedMesh() const;

 private:
  engine::GameObject* combined_ = nullptr;
  int brickCount_ = 0;
};

}  // namespace game
