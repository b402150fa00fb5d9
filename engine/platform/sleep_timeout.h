#pragma once
// Whether the display may dim and sleep while the game runs. A window keeps
// the choice for as long as it is open; a headless run has nothing to keep awake.

namespace engine {

class SleepTimeout {
 public:
  // True keeps the display awake (the screen saver is held off).
  static void SetNeverSleep(bool neverSleep);
  static bool NeverSleep();
};

}  // namespace engine
