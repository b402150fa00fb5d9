#include "game/hud/star_script.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_particles.h"

namespace game {

// Switches the lit picture and plays the sparks, either at once or as an awaited animation.
engine::Task<> StarScript::SetActive(bool status, bool forceSet) {
  if (on) {
    on->gameObject().SetActive(status);
    engine::Transform& lit = on->transform();
    lit.SetLocalScale(glm::vec3(0.0f));
    if (forceSet) {
      lit.SetLocalScale(glm::vec3(1.0f));
    } else {
      co_await engine::Tweens::Scale(lit, 1.0f, 0.25f).SetEase(engine::Ease::InBounce);
      // Leaves the scale at exactly one once the tween has ended, whatever its last step wrote.
      lit.SetLocalScale(glm::vec3(1.0f));
    }
  }
  if (particle) particle->Play();
  if (!forceSet) co_await engine::WaitForSeconds(0.1f);
}

}  // namespace game
