#pragma once
// The game's focus. A screen that comes over the whole game as another app's
// would (a full-screen ad) takes it; until the last taker gives it back the
// game stands still, as a phone's app does under another screen: game time
// stops (so routines, tweens and physics that run on it wait), every sound
// that plays is paused, and the keyboard, mouse buttons and controller read
// as idle to the game. Real time, and the taker's own UI, go on.
//
//   engine::AppFocus::Take(this);     // the ad is up
//   engine::AppFocus::Release(this);  // the game goes on where it was

namespace engine {

class AppFocus {
 public:
  // Counted per holder: taking twice with one holder holds it once.
  static void Take(const void* holder);
  static void Release(const void* holder);
  // Whether something holds the focus away from the game.
  static bool Taken();
  // Gives the focus back whoever holds it (tests).
  static void Reset();
};

}  // namespace engine
