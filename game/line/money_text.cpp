#include "game/line/money_text.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/bricks/pool_manager.h"

namespace game {

void MoneyText::Fly(float scale, float scaleSeconds, const glm::vec3& target, float moveSeconds) {
  StopCoroutine(routine_);
  routine_ = StartCoroutine(Animate(transform().LocalScale(), glm::vec3(scale), scaleSeconds, transform().Position(),
                                    target, moveSeconds));
}

engine::Task<> MoneyText::Animate(glm::vec3 fromScale, glm::vec3 toScale, float scaleSeconds, glm::vec3 from,
                                  glm::vec3 to, float moveSeconds) {
  float elapsed = 0;
  while (elapsed < moveSeconds) {
    co_await engine::NextFrame();
    elapsed += engine::Time::DeltaTime();
    float grow = scaleSeconds > 0 ? std::min(elapsed / scaleSeconds, 1.0f) : 1.0f;
    float move = std::min(elapsed / moveSeconds, 1.0f);
    // Ease out: quick at first, settling at the end.
    float eased = 1.0f - (1.0f - move) * (1.0f - move);
    transform().SetLocalScale(glm::mix(fromScale, toScale, grow));
    transform().SetPosition(glm::mix(from, to, eased));
  }
  if (auto* pools = ObjectPoolPatternExample::PoolManager::Instance()) pools->ReturnObjectToPool(&gameObject());
}

}  // namespace game
