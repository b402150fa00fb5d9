/*
 * Rewrites the world rotation in LateUpdate, overriding what parents did during Update.
 */
#include "game/saw/freeze_rotation.h"

#include "engine/core/transform.h"

namespace game {

void FreezeRotation::LateUpdate() { transform().SetEulerAngles(fixRotation); }

}  // namespace game
