#pragma once
// The two steering axes the saw follows. Any number of sources feed it —
// the on-screen joystick, the keyboard, the --autoplay bot, an automation
// script — and it reads their sum, each axis clamped to [-1, 1]. It sits on
// the joystick's panel: while the panel is hidden (during a camera focus)
// it reads 0, as a hidden joystick would; so it does while its gate is shut.
//
//   steering->AddSource([joystick] { return joystick->Direction(); });
//   steering->SetHeld({1, 0});   // a bot holding full right

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace game {

class SteeringInput : public engine::Component {
 public:
  using Source = std::function<glm::vec2()>;

  // Adds a source read every time the axes are; returns an id for RemoveSource.
  int AddSource(Source source);
  void RemoveSource(int id);
  // While `open` says no (the level has not started), every source reads 0.
  void SetGate(std::function<bool()> open) { gate_ = std::move(open); }
  // A direction held until changed (bots and scripts); (0, 0) lets go.
  void SetHeld(glm::vec2 direction) { held_ = direction; }
  glm::vec2 Held() const { return held_; }

  // In [-1, 1]; 0 while the component is disabled or its object hidden.
  float Horizontal() const { return Direction().x; }
  float Vertical() const { return Direction().y; }
  glm::vec2 Direction() const;

 private:
  struct Entry {
    int id;
    Source source;
  };
  std::vector<Entry> sources_;
  int nextId_ = 1;
  glm::vec2 held_{0.0f};
  std::function<bool()> gate_;
};

}  // namespace game
