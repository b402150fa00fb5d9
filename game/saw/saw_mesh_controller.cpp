/*
 * Picks the blade mesh for a level from a sorted table.
 */
#include "game/saw/saw_mesh_controller.h"

#include "engine/render/mesh_filter.h"

namespace game {

void SawMeshController::UpdateMesh(int level) {
  if (!meshFilter) return;
  // Keys ascend, so the last match wins: with keys 1, 5 and 10, level 7 ends on 5.
  for (const auto& [from, mesh] : meshDic)
    if (from <= level) meshFilter->SetSharedMesh(mesh);
}

}  // namespace game
