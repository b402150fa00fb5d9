#pragma once
// The blade's mesh by saw-size level: bigger saws get a blade with more teeth.

#include <map>
#include <memory>

#include "engine/core/component.h"

namespace engine {
class Mesh;
class MeshFilter;
}  // namespace engine

namespace game {

class SawMeshController : public engine::Component {
 public:
  // Scene data: the blade's mesh holder, and from which size level each
  // mesh applies.
  engine::MeshFilter* meshFilter = nullptr;
  std::map<int, std::shared_ptr<engine::Mesh>> meshDic;

  // Shows the mesh of the largest key not above `level`; with none the mesh
  // stays as it is.
  void UpdateMesh(int level);
};

}  // namespace game
