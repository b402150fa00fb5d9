#pragma once
// A vibration for a run of requests: the first StartVibrate() of a run
// vibrates once; the next one vibrates again only after a pause of 0.5 s.
// The saw's cutting vibration.

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game {

class LoopVibrate : public engine::Component {
 public:
  // Seconds without requests before the next one vibrates again.
  static constexpr float kPauseSeconds = 0.5f;

  bool canVibrate = true;
  engine::RoutineHandle resetRoutine;

  void StartVibrate();

 private:
  engine::Task<> AllowAfter(float seconds);
};

}  // namespace game
