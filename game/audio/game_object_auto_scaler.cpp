#include "game/audio/game_object_auto_scaler.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "engine/platform/screen.h"

namespace game {

void GameObjectAutoScaler::Start() {
  // The game's cameras fill the screen, so the screen's aspect is the camera's.
  float a = engine::Screen::Aspect();
  currentAspect = a;
  float factor = a < referenceAspect ? a / referenceAspect : 1.0f;
  glm::vec3 scale = transform().LocalScale();
  transform().SetLocalScale({scale.x * factor, scale.y * factor, scale.z});
  engine::Log::Debug(engine::Format("camera aspect:{0}", a));
}

}  // namespace game
