#pragma once
// Runs every tween: once a frame in the Update phase after Install(), or by
// hand with Tick() (tests). Tweens are found for killing, completing and
// pausing by target: any address given as SetTarget or SetLink, such as the
// Transform of a transform tween or the component of an accessor tween.

#include <cstddef>

namespace engine {

class TweenManager {
 public:
  // Joins the main loop's Update phase; later calls do nothing.
  static void Install();
  // Advances every tween by `deltaSeconds` of game time (or `unscaledDelta`
  // for those set to unscaled time).
  static void Tick(float deltaSeconds, float unscaledDeltaSeconds);

  // Kills the tweens of `target` (jumping to their end first with
  // `complete`); returns how many.
  static int Kill(const void* target, bool complete = false);
  static void KillAll(bool complete = false);
  // Jumps the tweens of `target` to their end; returns how many.
  static int Complete(const void* target);
  static void Pause(const void* target);
  static void Play(const void* target);
  static bool IsTweening(const void* target);
  // Tweens playing or paused, not counting those inside sequences.
  static size_t ActiveCount();
  // Drops every tween without a callback (tests).
  static void Reset();
};

}  // namespace engine
