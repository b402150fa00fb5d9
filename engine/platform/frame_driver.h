#pragma once
// How the platform runs the main loop's frames. A desktop program loops
// until it quits; a browser page must hand control back after every frame
// and is called again at the next animation frame, which also paces it.

#include <functional>

namespace engine {

class MainLoop;

class FrameDriver {
 public:
  // Runs `loop` until it quits and has shut down, then `finished` with the
  // exit code. On the desktop this returns after `finished`; in a browser it
  // returns at once (or never, unwinding to the page) and the frames run later.
  static void Run(MainLoop& loop, std::function<void(int exitCode)> finished);

  // True when the host spaces the frames itself (a browser's animation
  // frames): the loop must never sleep or wait for the display.
  static bool HostPacesFrames();
};

}  // namespace engine
