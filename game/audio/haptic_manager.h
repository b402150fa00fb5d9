#pragma once
// The short vibration the game gives on cuts and taps, unless the player
// switched vibration off in the settings.

namespace game {

class HapticManager {
 public:
  // Store key of the vibration switch: 1 on (the default), 0 off.
  static constexpr const char* PREF_VIBRATION = "VIBRATION";

  // One short peek vibration when the stored switch is on.
  static void Vibrate();
};

}  // namespace game
