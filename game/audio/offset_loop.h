#pragma once
// Scrolls a material's main texture offset from where it starts to `offset`
// over `iterationTimeInSecond` seconds, linearly, starting over forever (the
// conveyor belt's moving surface).

#include <functional>

#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace game {

class OffsetLoop : public engine::Component {
 public:
  glm::vec2 offset{1.0f, 0.0f};
  float iterationTimeInSecond = 5;

  // How to read and write the scrolled texture offset (the renderer's material).
  void SetTextureOffset(std::function<glm::vec2()> read, std::function<void(glm::vec2)> write);
  // The offset written last.
  glm::vec2 CurrentOffset() const { return current_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  std::function<glm::vec2()> read_;
  std::function<void(glm::vec2)> write_;
  glm::vec2 initial_{0.0f};
  glm::vec2 current_{0.0f};
  double elapsed_ = 0;
  bool running_ = false;
};

}  // namespace game
