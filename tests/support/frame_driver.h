#pragma once
// A headless main loop for tests of code that waits in timed routines: every
// Step is one frame of exactly 1/60 s of simulated time. It starts a clean
// world, an empty in-memory store and a fresh set of services; the world's
// objects go before the services do.

#include <functional>
#include <memory>

#include "engine/core/main_loop.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/app_focus.h"
#include "engine/platform/main_thread_dispatcher.h"
#include "engine/platform/prefs.h"
#include "support/fresh_services.h"

namespace testsupport {

class FrameDriver {
 public:
  FrameDriver() {
    engine::World::DestroyAll();
    engine::Routines::StopAll();
    engine::AppFocus::Reset();
    engine::Time::Reset();
    engine::SceneManager::Reset();
    engine::Prefs::OpenInMemory();
    engine::MainThreadDispatcher::RunPending();
    services_ = std::make_unique<FreshServices>();
    loop_ = std::make_unique<engine::MainLoop>(std::make_unique<engine::HeadlessPlatform>(false), engine::LoopOptions{});
    engine::MainThreadDispatcher::Install();
  }
  ~FrameDriver() {
    loop_.reset();
    engine::Routines::StopAll();
    engine::World::DestroyAll();
    services_.reset();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) loop_->Step();
  }
  // The program quits and starts again over the same store: the world and
  // the services start over.
  void RestartServices() {
    engine::Routines::StopAll();
    engine::World::DestroyAll();
    services_->Restart();
  }

  // Steps frames for `seconds` of simulated time.
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
  // Steps until `done` holds, at most `maxSeconds` of simulated time; returns done().
  bool StepUntil(const std::function<bool()>& done, double maxSeconds = 10.0) {
    for (int i = 0; i < static_cast<int>(maxSeconds * 60.0) && !done(); ++i) loop_->Step();
    return done();
  }

 private:
  std::unique_ptr<FreshServices> services_;
  std::unique_ptr<engine::MainLoop> loop_;
};

}  // namespace testsupport
