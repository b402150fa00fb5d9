/*
 * Keeps a list of input callbacks under ids that are not reused, and polls them on each read.
 */
#include "game/saw/steering_input.h"

#include <algorithm>

#include <glm/common.hpp>

namespace game {

int SteeringInput::AddSource(Source source) {
  sources_.push_back({nextId_, std::move(source)});
  return nextId_++;
}

void SteeringInput::RemoveSource(int id) {
  std::erase_if(sources_, [id](const Entry& e) { return e.id == id; });
}

glm::vec2 SteeringInput::Direction() const {
  if (!isActiveAndEnabled() || (gate_ && !gate_())) return glm::vec2(0.0f);
  glm::vec2 sum = held_;
  for (const Entry& e : sources_)
    if (e.source) sum += e.source();
  // Clamping follows the sum, so full right (1) and half left (-0.5) read 0.5.
  return glm::clamp(sum, glm::vec2(-1.0f), glm::vec2(1.0f));
}

}  // namespace game
