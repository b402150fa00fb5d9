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

// Makes a custom level of a picture file's bytes, as a drop on the window
// does; `name` is the file's name ("cat.png"). The browser page's drop zone
// and file button call it (exported from the WebAssembly build).
extern "C" void brickmill_open_picture(const unsigned char* bytes, int size, const char* name);
