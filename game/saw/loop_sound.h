#pragma once
// A sound that keeps playing while something keeps asking for it: each
// StartSound() plays it (at the effects volume) if it is not playing and
// pushes its stop 0.25 s further out. The saw's cutting sound.

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class AudioSource;
}

namespace game {

class LoopSound : public engine::Component {
 public:
  // Seconds the sound goes on after the last request.
  static constexpr float kHoldSeconds = 0.25f;

  // Scene data; unset: an AudioSource on this object.
  engine::AudioSource* source = nullptr;
  engine::RoutineHandle stopRoutine;

  void StartSound();

 protected:
  void Awake() override;

 private:
  engine::Task<> StopAfter(float seconds);
};

}  // namespace game
