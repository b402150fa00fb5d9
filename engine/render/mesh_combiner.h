#pragma once
// Merges the meshes under an object into one, so a block of many bricks is
// drawn in one call per material. The children stay (with their colliders
// and bodies); only their renderers are switched off.

#include <string>

#include "engine/core/component.h"

namespace engine {

class GameObject;

class MeshCombiner : public Component {
 public:
  // Gathers the meshes of the enabled renderers below this object (not its
  // own), merges them into one mesh in this object's space with one
  // sub-mesh per distinct material (in order of first appearance), puts it
  // on a new child "_Combined Mesh [<name>]" and disables the gathered
  // renderers. A child without a mesh is skipped with a warning. A previous
  // combined child is replaced. Returns the new child, or null when there
  // was nothing to combine.
  GameObject* CombineMeshes();
  // The child made by the last CombineMeshes, or null.
  GameObject* CombinedObject() const { return combined_; }

  static std::string CombinedName(const std::string& parentName) { return "_Combined Mesh [" + parentName + "]"; }

 private:
  GameObject* combined_ = nullptr;
};

}  // namespace engine
