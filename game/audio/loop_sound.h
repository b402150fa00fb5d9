#pragma once
// The sawing sound: each contact keeps a looping source playing for another
// quarter second, so it plays while contacts keep coming and stops soon after.

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class AudioSource;
}

namespace game {

class LoopSound : public engine::Component {
 public:
  static constexpr float kHoldSeconds = 0.25f;

  // Scene data.
  engine::AudioSource* source = nullptr;

  // One contact: starts the sound at the effects volume if it is silent.
  void StartSound();

 private:
  engine::Task<> StopLater();

  engine::RoutineHandle routine_;
};

}  // namespace game
