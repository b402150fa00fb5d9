#include "sdk/services/startup/destroy_if_prod.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace sdk {

void DestroyIfProd::Awake() {
  engine::Log::SetConsoleEnabled(false);
  // AppLovin MAX's creative debugger is switched off here too, with the ad layer.
  engine::GameObject::Destroy(&gameObject());
}

}  // namespace sdk
