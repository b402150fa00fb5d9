/*
 * Moves a texture offset each frame from the value read in Start towards the target, using the
 * functions given to SetTextureOffset. The writer has to be set before Start, or Update stays
 * idle.
 */
#include "game/audio/offset_loop.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace game {

void OffsetLoop::SetTextureOffset(std::function<glm::vec2()> read, std::function<void(glm::vec2)> write) {
  read_ = std::move(read);
  write_ = std::move(write);
}

void OffsetLoop::Start() {
  if (!write_) {
    engine::Log::Warning("offset loop: " + gameObject().Path() + " has no material to scroll");
    return;
  }
  initial_ = read_ ? read_() : glm::vec2(0.0f);
  current_ = initial_;
  elapsed_ = 0;
  running_ = true;
}

void OffsetLoop::Update() {
  if (!running_) return;
  elapsed_ += engine::Time::DeltaTime();
  // A zero or negative iteration time leaves t at 1, which holds the offset at its target.
  float t = 1;
  if (iterationTimeInSecond > 0) {
    // The remainder carries over: 5.2 s of a 5 s loop becomes 0.2 s, so t is 0.04.
    elapsed_ = std::fmod(elapsed_, static_cast<double>(iterationTimeInSecond));
    t = static_cast<float>(elapsed_ / iterationTimeInSecond);
  }
  current_ = initial_ + (offset - initial_) * t;
  write_(current_);
}

}  // namespace game
