#pragma once
// The look of the level scene: materials, textures and the procedural
// meshes of the machine. Built once per scene load.

#include <memory>
#include <string>

#include "engine/render/color.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class ParticleSystem;
class Texture;
class Transform;
}  // namespace engine

namespace app {

struct MachineArt {
  std::shared_ptr<engine::Material> frame;      // dark painted steel of the machine
  std::shared_ptr<engine::Material> trim;       // yellow safety paint
  std::shared_ptr<engine::Material> steel;      // bare polished steel
  std::shared_ptr<engine::Material> arm;        // arm segments
  std::shared_ptr<engine::Material> belt;       // the conveyor's scrolling belt
  std::shared_ptr<engine::Material> rubber;     // rollers and rails
  std::shared_ptr<engine::Material> magnet;     // the red magnet
  std::shared_ptr<engine::Material> ground;     // the floor
  std::shared_ptr<engine::Material> wallBlocks; // standing bricks (cut-out over the mask)
  std::shared_ptr<engine::Material> picture;    // the level picture
  std::shared_ptr<engine::Material> looseBricks;// broken bricks, tinted per brick
  std::shared_ptr<engine::Material> glow;       // additive particles

  static MachineArt Make();
};

// A lit material of colour `hex`.
std::shared_ptr<engine::Material> LitMaterial(const std::string& name, const std::string& hex, float gloss);
// The belt's texture: rubber cleats, one repeat per world unit along u.
std::shared_ptr<engine::Texture> BeltTexture();
// Adds a MeshRenderer drawing `mesh` to a new child of `parent` at `localPosition`.
engine::GameObject* AddPart(const std::string& name, engine::Transform* parent, const glm::vec3& localPosition,
                            std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material);
// A looping spray of sparks (stopped until played).
engine::ParticleSystem* AddSparks(const std::string& name, engine::Transform* parent, const glm::vec3& localPosition,
                                  const engine::Color& a, const engine::Color& b,
                                  const std::shared_ptr<engine::Material>& material);

}  // namespace app
