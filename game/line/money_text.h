#pragma once
// The floating "+N$" text the magnet shows for every collected brick: it
// grows to a random size while it flies up and away, then goes back to its
// pool ("TextMoney").

#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game {

class MoneyText : public engine::Component {
 public:
  // What it shows and in which colour (RGBA, 0..1).
  std::string text;
  glm::vec4 color{0.2f, 0.85f, 0.25f, 1.0f};

  // Grows to `scale` over `scaleSeconds` while it moves to `target` over
  // `moveSeconds`; when the move ends it returns to its pool.
  void Fly(float scale, float scaleSeconds, const glm::vec3& target, float moveSeconds);

 private:
  engine::Task<> Animate(glm::vec3 fromScale, glm::vec3 toScale, float scaleSeconds, glm::vec3 from, glm::vec3 to,
                         float moveSeconds);
  engine::RoutineHandle routine_;
};

}  // namespace game
