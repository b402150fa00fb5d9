#pragma once
// Start-up of the executable: the store, the command-line overrides, the
// platform, the scenes, and the main loop.

#include "app/app_options.h"

namespace app {

// Runs the program for the parsed options; returns the process exit code.
int RunGame(const AppOptions& options);

}  // namespace app
