#pragma once
// Start-up of the executable: the store, the command-line overrides, the
// platform, the scenes, and the main loop.

#include <functional>

#include "app/app_options.h"

namespace app {

// Runs the program for the parsed options; returns the process exit code.
int RunGame(const AppOptions& options);

// Starts the program and calls `finished` with its exit code once it ended.
// On the desktop that happens before StartGame returns; in a browser page
// the frames run after it, one per animation frame.
void StartGame(const AppOptions& options, std::function<void(int exitCode)> finished);

}  // namespace app
