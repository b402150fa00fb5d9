/*
 * Marks its own object during Awake, so scene loads spare it.
 */
#include "sdk/services/startup/dont_destroy_on_load.h"

#include "engine/core/game_object.h"

namespace sdk {

void DontDestroyOnLoad::Awake() { engine::GameObject::DontDestroyOnLoad(&gameObject()); }

}  // namespace sdk
