#pragma once
// Feeds SDL's events into Input: mouse, touch (fingers), keyboard and game
// controllers. The window platform calls HandleEvent for every SDL event it
// polls; nothing SDL appears in this header.

namespace engine {

class SdlInput {
 public:
  // Starts SDL's game-controller subsystem and opens the pads already
  // attached (pads attached later open on their SDL event).
  static void Open();
  // Closes the pads.
  static void Close();
  // Translates one event (an `SDL_Event*`); true when it was an input event.
  static bool HandleEvent(const void* sdlEvent);
};

}  // namespace engine
