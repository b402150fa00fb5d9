/*
 * Keeps a list pairing each broken brick with its instance in one shared batch. Add appends a
 * pair, and LateUpdate then copies each moving brick's pose into the batch and drops bricks that
 * are destroyed or inactive. The queries scan the same list, so they reflect its state after the
 * last of those steps.
 */
#include "game/bricks/falling_bricks.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/instanced_mesh_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "game/bricks/brick_script.h"

namespace game {

void FallingBricks::Awake() {
  if (!mesh) mesh = engine::MeshBuilder::BeveledBox(glm::vec3(1.0f), 0.08f);
  if (!material) material = std::make_shared<engine::Material>(engine::Shader::Lit);
  batch_ = gameObject().AddComponent<engine::InstancedMeshRenderer>();
  batch_->SetMesh(mesh);
  batch_->SetMaterial(material);
}

void FallingBricks::Add(BrickScript* brick, const engine::Color& color) {
  if (!batch_) return;
  // Instance matrices are relative to this object, so the brick's world pose is brought into its
  // local space.
  const glm::mat4 m = transform().WorldToLocalMatrix() * brick->transform().LocalToWorldMatrix();
  live_.push_back({brick, batch_->Add(m, color)});
}

std::vector<BrickScript*> FallingBricks::InPlay() const {
  std::vector<BrickScript*> out;
  out.reserve(live_.size());
  for (const Entry& e : live_) out.push_back(e.brick);
  return out;
}

bool FallingBricks::IsDrawn(const BrickScript* brick) const {
  return std::any_of(live_.begin(), live_.end(), [&](const Entry& e) {
    return e.brick == brick && batch_->IsShown(e.index);
  });
}

engine::Color FallingBricks::ColorOf(const BrickScript* brick) const {
  for (const Entry& e : live_)
    if (e.brick == brick) return batch_->GetColor(e.index);
  return engine::Colors::Clear;
}

void FallingBricks::LateUpdate() {
  const glm::mat4 toLocal = transform().WorldToLocalMatrix();
  // Compacts the list in place and keeps its order: with A, B, C and B gone, C moves to slot 1 and
  // the list shrinks to 2.
  size_t kept = 0;
  for (size_t i = 0; i < live_.size(); ++i) {
    Entry e = live_[i];
    engine::GameObject& go = e.brick->gameObject();
    if (go.IsDestroyed() || !go.ActiveInHierarchy()) {
      // The instance is hidden, not removed, and the other entries keep their stored indexes.
      batch_->SetShown(e.index, false);
      continue;
    }
    // Resting bricks keep their matrix; only moving ones are written.
    if (!e.brick->rb || !e.brick->rb->IsSleeping())
      batch_->SetMatrix(e.index, toLocal * e.brick->transform().LocalToWorldMatrix());
    live_[kept++] = e;
  }
  live_.resize(kept);
}

}  // namespace game
