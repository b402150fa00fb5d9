/*
 * Runs the desktop loop to its end in one blocking call, then reports the exit code.
 */
#include "engine/platform/frame_driver.h"

#include "engine/core/main_loop.h"

namespace engine {

void FrameDriver::Run(MainLoop& loop, std::function<void(int exitCode)> finished) {
  int code = loop.Run();
  if (finished) finished(code);
}

bool FrameDriver::HostPacesFrames() { return false; }

}  // namespace engine
