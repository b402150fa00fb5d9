#include <emscripten.h>

#include "engine/platform/browser_window.h"

namespace engine {
namespace {

// noopener: the page opened gets no handle on the game's page.
EM_JS(void, OpenTab, (const char* address), { window.open(UTF8ToString(address), "_blank", "noopener"); });

}  // namespace

// The browser itself is there; whether it lets the tab open (a pop-up
// blocker) the page is not told when the tab gets no handle back.
bool OpenInBrowser(const std::string& address) {
  OpenTab(address.c_str());
  return true;
}

}  // namespace engine
