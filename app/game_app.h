#pragma once
// Start-up of the executable: the store, the command-line overrides, the
// platform, the scenes, and the main loop.

#include "app/app_options.h"

namespace app {

// Runs the program for the parsed options; returns the process exit code.
int RunGame(const AppOptions& options);

}  // namespace app

// Makes a custom level of a picture file's bytes, as a drop on the window
// does; `name` is the file's name ("cat.png"). The browser page's drop zone
// and file button call it (exported from the WebAssembly build).
extern "C" void brickmill_open_picture(const unsigned char* bytes, int size, const char* name);
