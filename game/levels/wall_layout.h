#pragma once
// Where the wall's bricks stand relative to the saw arm, and how far the arm
// reaches. Shared by the level scene (which places the bricks and builds the
// arm from it) and the level authoring tool (which derives the catalogue's
// reach sets and required arm lengths from it), so both always agree.
// Read from assets/data/WallLayout.json.

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "sdk/services/utilities/singleton.h"

namespace game {

class WallLayout : public sdk::SingletonScriptableObject<WallLayout> {
 public:
  static const char* FileName() { return "WallLayout"; }

  // Edge length of one brick and spacing of the grid, world units
  // (the level controller's `size`).
  float size = 0.1f;
  // From the centre of brick (0, 0) (the wall's start point) to the arm's
  // root, world units. The wall grows along +x (columns) and +y (rows).
  glm::vec3 armRoot{2.0f, -1.6f, -0.4f};
  // World distance between two consecutive arm bones. Segments sit 0.9 units
  // apart in their parent's space, so the arm's root is scaled by
  // segmentLength / 0.9.
  float segmentLength = 0.9f;
  // Segments of the arm as the scene builds it, before any is bought.
  int baseSegmentCount = 4;
  // Longest arm the reach sets are prepared for.
  int maxSegmentCount = 16;
  // Radius of the saw blade's trigger at the smallest saw size, world units.
  float sawRadius = 0.15f;
  // How much of the reach must be left over for a brick to count as in reach,
  // world units. The level scene tilts, shifts and shrinks every brick a
  // little and the arm bends to the steering point only so exactly, so an
  // edge brick that the exact reach just touches would stay out of reach of
  // the level's longest arm and the level could never be finished.
  float reachSpare = 0.02f;

  // How far from the root an arm of `segments` segments cuts: its bones'
  // summed length plus the blade's radius.
  float ReachOf(int segments) const;
  // Centre of brick (column, row) relative to the wall's start point.
  glm::vec3 BrickCentre(int column, int row) const;
  // Whether the blade of an arm of `segments` segments can touch that brick:
  // the brick's cube comes within the arm's reach of the root, with
  // reachSpare to spare.
  bool CanReach(int column, int row, int segments) const;

  // Absent keys keep the built-in values; a value of the wrong kind or out of
  // range throws (the data-asset loader then keeps the built-in values).
  void FromJson(const nlohmann::json& json);
  nlohmann::json ToJson() const;
};

}  // namespace game
