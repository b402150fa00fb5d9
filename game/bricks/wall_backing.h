#pragma once
// The dark joints behind the standing wall.
//
// Standing bricks are tilted and shrunk a little at random and have no back
// faces, so the seam between two of them can open a line of sight through
// the wall. Drawn without multisampling, a seam far thinner than a pixel
// still takes the whole pixel wherever it crosses the pixel's centre, and
// the sky behind the wall showed as light specks scattered over the picture.
//
// The backing is one mesh of flat strips just behind the bricks, along the
// rows of standing bricks, drawn with the wall's mask texture (cut-out)
// darkened: a seam shows a joint in the shade of its brick. Where no brick
// stands next to a brick (the picture's outline, a hole) its strip stops a
// little inside it, so no joint shows beside the wall. A broken brick's
// cleared mask pixel hides its piece at once; the rows around it are rebuilt
// at the end of the frame, a few strips each.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace game {

class BrickField;

class WallBacking : public engine::Component {
 public:
  // Name of the object that carries it.
  static constexpr const char* kObjectName = "_Wall Backing";
  // How far behind the back-most brick corner the backing stands, in brick edges.
  static constexpr float kGapBehind = 0.05f;
  // How far inside its cell the backing stops where no brick stands next to
  // it, in brick edges: a brick shrunk and turned by its jitter, seen at the
  // angle of the wall's sides, still hides it.
  static constexpr float kEdgeInset = 0.1f;
  // Share of its brick's colour a joint shows.
  static constexpr float kJointShade = 0.5f;

  // The backing's material, still without its mask texture: unlit, cut-out,
  // the mask's colours darkened to kJointShade, drawn after the bricks so
  // that the depth test leaves out what they cover.
  static std::shared_ptr<engine::Material> DefaultMaterial();

  // Builds the backing of the standing bricks of `field` on this object,
  // drawn with `material` (its main texture: the wall's mask). The field
  // stays the backing's record of which bricks stand.
  void Build(const std::shared_ptr<engine::Material>& material, const BrickField& field);
  // The brick of cell (x, y) broke (the field no longer holds it): its strip
  // and its neighbours' change at the end of the frame.
  void Remove(int x, int y);

  // A strip, in cells: cell (x, y) spans x - 0.5 .. x + 0.5 and y - 0.5 .. y + 0.5.
  struct Strip {
    float left = 0, right = 0, bottom = 0, top = 0;
  };
  // Every strip, row by row from the bottom (tests).
  std::vector<Strip> Strips() const;
  std::shared_ptr<engine::Mesh> BackingMesh() const { return mesh_; }

 protected:
  void LateUpdate() override;

 private:
  bool Standing(int x, int y) const;
  void BuildRow(int y);
  void UpdateMesh();

  // The field it backs: which bricks stand.
  const BrickField* field_ = nullptr;
  // World units: the cells' spacing, where cell (0, 0) stands and the backing's z.
  float edge_ = 1.0f;
  glm::vec3 origin_{0.0f};
  float depth_ = 0.0f;
  std::vector<std::vector<Strip>> rows_;
  std::vector<uint8_t> changedRows_;
  bool changed_ = false;
  std::shared_ptr<engine::Mesh> mesh_;
};

}  // namespace game
