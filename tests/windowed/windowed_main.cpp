// The tests that look at drawn frames: one real window with a GL context
// for the whole program (run under xvfb-run where there is no display).
// Without a window every test skips.

#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/window_platform.h"
#include "engine/render/renderer.h"

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  engine::PhysicsWorld::Configure(engine::PhysicsOptions{1});
  engine::WindowOptions options;
  options.title = "windowed_tests";
  options.vsync = false;
  options.width = 540;
  options.height = 960;
  options.resizable = false;
  auto window = engine::WindowPlatform::Create(options);
  if (window && !engine::Renderer::Initialize(engine::RenderBackend::OpenGL)) window.reset();
  const int result = RUN_ALL_TESTS();
  if (window) engine::Renderer::Shutdown();
  return result;
}
