#pragma once
// One segment of the saw arm; the bucket skin in use paints it.

#include <memory>

#include "engine/core/component.h"

namespace engine {
class MeshRenderer;
class Texture;
}  // namespace engine

namespace game {

class ArmScript : public engine::Component {
 public:
  // Scene data; unset: the MeshRenderer on this object.
  engine::MeshRenderer* rend = nullptr;

  // The segment's material shows the skin's arm picture.
  void ChangeMatSprite(const std::shared_ptr<engine::Texture>& sprite);

 protected:
  void Awake() override;
};

}  // namespace game
