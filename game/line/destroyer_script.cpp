/*
 * Deactivates whatever collides with it, while trigger contacts are only logged.
 */
#include "game/line/destroyer_script.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collision.h"

namespace game {

void DestroyerScript::OnCollisionEnter(const engine::Collision& collision) {
  engine::Log::Debug("Collide");
  // Switched off, not destroyed, so the object can be activated again.
  collision.gameObject().SetActive(false);
}

void DestroyerScript::OnTriggerEnter(engine::Collider&) { engine::Log::Debug("trigger"); }

}  // namespace game
