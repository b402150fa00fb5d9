/*
 * Finds the segment's renderer once in Awake and swaps the main texture of its material on
 * request.
 */
#include "game/saw/arm_script.h"

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace game {

void ArmScript::Awake() {
  if (!rend) rend = gameObject().GetComponent<engine::MeshRenderer>();
}

void ArmScript::ChangeMatSprite(const std::shared_ptr<engine::Texture>& sprite) {
  // A null picture keeps the one already shown.
  if (!rend || !sprite) return;
  if (std::shared_ptr<engine::Material> material = rend->Material()) material->SetMainTexture(sprite);
}

}  // namespace game
