#pragma once
// The sawing buzz: a run of contacts vibrates once at its start, and again
// only after half a second without contacts.

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game {

class LoopVibrate : public engine::Component {
 public:
  static constexpr float kPauseSeconds = 0.5f;

  bool canVibrate = true;

  // One contact.
  void StartVibrate();

 private:
  engine::Task<> AllowLater();

  engine::RoutineHandle routine_;
};

}  // namespace game
