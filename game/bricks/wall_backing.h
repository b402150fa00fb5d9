#pragma once
// The dark joints behind the standing wall.
//
// Standing bricks are tilted and shrunk a little at random and have no back
// faces, so the seam between two of them can open a line of sight through
// the wall. Drawn without multisampling, a seam far thinner than a pixel
// still takes the whole pixel wherever it crosses the pixel's centre, and
// the sky behind the wall showed as light specks scattered over the picture.
// The backing is one mesh of flat strips just behind the bricks, along the
// rows of standing bricks, drawn with the wall's mask texture (cut-out)
// darkened: a seam shows a joint in the shade of its brick. Where the wall
// ends the strips stop a little inside the bricks, so the picture's outline
// stays as it was. A broken brick's cleared mask pixel takes its piece of
// the backing with it, so the holes cut into the wall stay see-through, and
// nothing is rebuilt.

#include <memory>

#include "engine/core/component.h"

namespace engine {
class GameObject;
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
  // drawn with `material` (its main texture: the wall's mask). Returns false
  // when no brick stands.
  bool Build(const std::shared_ptr<engine::Material>& material, const BrickField& field);
  // Strips in the mesh.
  int StripCount() const { return strips_; }
  std::shared_ptr<engine::Mesh> BackingMesh() const;

 private:
  int strips_ = 0;
};

}  // namespace game
