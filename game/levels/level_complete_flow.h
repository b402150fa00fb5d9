#pragma once
// Where the game opens the level-complete flow. The flow (the popup with the
// stars and the money) belongs to the screens, a layer above the game, so it
// installs itself here; the game's callers (the magnet's auto-completion,
// the HUD's Next) stay unaware of it.

#include <functional>

namespace game {

class LevelCompleteFlow {
 public:
  // Opens the flow for `count` stars reached and `percent` (0..1) broken.
  using SetStarsHandler = std::function<void(int count, float percent)>;

  static void Install(SetStarsHandler handler);
  static void Uninstall();
  static bool IsInstalled();
  // Opens the flow; false (with a log line) when no flow is installed.
  static bool SetStars(int count, float percent);
};

}  // namespace game
