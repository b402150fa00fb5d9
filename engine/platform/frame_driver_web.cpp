#include <emscripten.h>

#include "engine/core/main_loop.h"
#include "engine/platform/frame_driver.h"

namespace engine {
namespace {

struct Driven {
  MainLoop* loop = nullptr;
  std::function<void(int)> finished;
};

Driven& D() {
  static Driven driven;
  return driven;
}

void OneFrame() {
  Driven& d = D();
  if (!d.loop) return;
  if (!d.loop->QuitRequested()) d.loop->Step();
  if (!d.loop->QuitRequested()) return;
  emscripten_cancel_main_loop();
  MainLoop* loop = d.loop;
  d.loop = nullptr;
  int code = loop->Run();  // quit already asked: shuts the world down and returns
  auto finished = std::move(d.finished);
  if (finished) finished(code);
}

}  // namespace

void FrameDriver::Run(MainLoop& loop, std::function<void(int exitCode)> finished) {
  D().loop = &loop;
  D().finished = std::move(finished);
  // 0 frames per second: one frame per animation frame. Unwinds to the page,
  // so everything the frames use must outlive this call.
  emscripten_set_main_loop(OneFrame, 0, 1);
}

bool FrameDriver::HostPacesFrames() { return true; }

}  // namespace engine
