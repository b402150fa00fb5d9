#pragma once
// Builds the 3D model of a skin from its look: the housing of a bucket (the
// saw's blade stays the scene's own and gets the skin's tint) or a whole
// crusher with its two toothed rollers. Each model is a few objects with
// one merged mesh per colour, so a skin costs a handful of draws.
//
// Model space: the bucket's origin is the blade's centre, the blade faces -z
// (towards the camera) and has a radius of about 0.5; the crusher's origin is
// the mouth of its hopper, with the rollers (turning about z) 0.65 below.

#include <memory>
#include <string>

#include "game/skins/skin_look.h"

namespace engine {
class GameObject;
class Material;
class Transform;
}  // namespace engine

namespace game {

class SkinModelBuilder {
 public:
  // The housing of a bucket skin under `parent` at its local origin.
  static engine::GameObject* BuildBucket(const SkinLook& look, engine::Transform* parent, const std::string& name);
  // A crusher skin (housing and turning rollers) under `parent` at its local origin.
  static engine::GameObject* BuildCrusher(const SkinLook& look, engine::Transform* parent, const std::string& name);
  // The lit material of one of the look's colours.
  static std::shared_ptr<engine::Material> LitMaterial(const engine::Color& color, float gloss,
                                                       const engine::Color& emission = {0, 0, 0, 1});
};

}  // namespace game
