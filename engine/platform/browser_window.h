#pragma once
// Shows a web page to the player: the desktop's browser, or a new tab when
// the game itself runs in a browser. Callers check the address first.

#include <string>

namespace engine {

// Opens `address` (an http(s) address already checked by the caller); false
// when no browser could be started.
bool OpenInBrowser(const std::string& address);

}  // namespace engine
