#include "engine/platform/sleep_timeout.h"

#include <SDL.h>

namespace engine {
namespace {
bool g_neverSleep = false;
}  // namespace

void SleepTimeout::SetNeverSleep(bool neverSleep) {
  g_neverSleep = neverSleep;
  // The video subsystem applies the hint when it starts; once it runs, tell it directly.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, neverSleep ? "0" : "1");
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (neverSleep) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
}

bool SleepTimeout::NeverSleep() { return g_neverSleep; }

}  // namespace engine
