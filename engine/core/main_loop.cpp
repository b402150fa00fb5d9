/*
 * Runs the game frame by frame. Run repeats Step until quit_ is set, then Shutdown tears the world
 * down. Step turns the platform's clock into a frame delta, hands it to Time, and drives the world
 * passes, hooks and routines in a fixed order. Hooks sit in one process-wide table, not in the
 * loop, so they can be added before a loop exists and outlive it.
 */
#include "engine/core/main_loop.h"

#include <chrono>
#include <map>
#include <thread>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/app_focus.h"

namespace engine {
namespace {

// Ids only rise and the map is ordered by id, so hooks of one phase run in the order they were
// added.
struct Hooks {
  std::map<int, std::pair<LoopPhase, std::function<void()>>> byId;
  int nextId = 1;
};

Hooks& H() {
  static Hooks hooks;
  return hooks;
}

// Copies the matching hooks before calling them, so a hook may add or remove hooks freely. One
// added meanwhile waits for the phase's next run; one removed meanwhile still runs this time.
void RunHooks(LoopPhase phase) {
  std::vector<std::function<void()>> run;
  for (auto& [id, entry] : H().byId)
    if (entry.first == phase) run.push_back(entry.second);
  for (auto& hook : run) hook();
}

double MonotonicSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

MainLoop* g_current = nullptr;

}  // namespace

FramePlatform::~FramePlatform() { AppFocus::Release(this); }

void FramePlatform::SendToBackground(bool background) {
  // In the background the game stands still, as a phone's app does.
  if (background) AppFocus::Take(this);
  else AppFocus::Release(this);
  World::BroadcastApplicationPause(background);
}

void FramePlatform::Pace(double frameStartSeconds, int targetFps) {
  if (targetFps <= 0) return;
  // A frame begun at 10.000 with a target of 50 has until 10.020; at 10.005 that leaves 0.015 s to
  // sleep. A late frame gives a negative wait and goes straight on.
  double wait = frameStartSeconds + 1.0 / targetFps - NowSeconds();
  if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

double HeadlessPlatform::NowSeconds() { return realtime_ ? MonotonicSeconds() : simulated_; }

void HeadlessPlatform::Pace(double frameStartSeconds, int targetFps) {
  if (realtime_) {
    FramePlatform::Pace(frameStartSeconds, 60);
  } else {
    simulated_ += 1.0 / 60.0;
  }
}

MainLoop::MainLoop(std::unique_ptr<FramePlatform> platform, LoopOptions options)
    : platform_(std::move(platform)), options_(options) {
  g_current = this;
}

MainLoop::~MainLoop() {
  Shutdown();
  if (g_current == this) g_current = nullptr;
}

MainLoop* MainLoop::Current() { return g_current; }

int MainLoop::AddHook(LoopPhase phase, std::function<void()> hook) {
  int id = H().nextId++;
  H().byId.emplace(id, std::make_pair(phase, std::move(hook)));
  return id;
}

void MainLoop::RemoveHook(int id) { H().byId.erase(id); }

void MainLoop::Step() {
  double now = platform_->NowSeconds();
  double delta = lastFrameStart_ < 0 ? options_.headlessFrameSeconds : now - lastFrameStart_;
  // The cast is unchecked, so a platform that answers true to IsHeadless must derive from
  // HeadlessPlatform.
  if (options_.fixedFrameSteps ||
      (platform_->IsHeadless() && !static_cast<HeadlessPlatform&>(*platform_).Realtime()))
    delta = options_.headlessFrameSeconds;
  lastFrameStart_ = now;
  Time::BeginFrame(delta);
  Routines::BeginFrame();

  if (!platform_->PumpEvents()) quit_ = true;
  RunHooks(LoopPhase::FrameStart);
  SceneManager::Tick();

  // Components woken since the last frame start before their first fixed step.
  World::RunStart();
  // Time left over carries to the next frame: with a fixed step of 0.02, a delta of 0.05 runs two
  // steps and keeps 0.01.
  fixedAccumulator_ += Time::DeltaTime();
  const double fixed = Time::FixedDeltaTime();
  int steps = 0;
  // A small epsilon keeps 60 Hz frames at exactly one 60 Hz step each.
  while (fixedAccumulator_ + 1e-7 >= fixed && steps < options_.maxFixedStepsPerFrame) {
    fixedAccumulator_ -= fixed;
    ++steps;
    Time::BeginFixedStep();
    World::RunFixedUpdate();
    RunHooks(LoopPhase::Physics);
    Time::EndFixedStep();
  }
  // Reaching the cap drops the backlog, so one long frame doesn't burden the next ones with
  // catch-up steps.
  if (steps == options_.maxFixedStepsPerFrame) fixedAccumulator_ = 0;

  World::RunStart();  // those added during the fixed steps
  World::RunUpdate();
  RunHooks(LoopPhase::Update);
  Routines::Tick();
  World::RunLateUpdate();
  RunHooks(LoopPhase::LateUpdate);
  RunHooks(LoopPhase::Render);
  platform_->Present();
  World::FlushDestroyed();
  RunHooks(LoopPhase::EndOfFrame);
  Time::EndFrame();
  ++frames_;

  // Limits are tested after a whole frame, so a maxFrames of 0 still runs one.
  if (options_.maxFrames >= 0 && frames_ >= options_.maxFrames) quit_ = true;
  if (options_.maxSeconds >= 0 && Time::GameTime() + Time::kEpsilonSeconds >= options_.maxSeconds) quit_ = true;
  if (!quit_) platform_->Pace(now, targetFps_);
}

int MainLoop::Run() {
  while (!quit_) Step();
  Shutdown();
  return exitCode_;
}

void MainLoop::Quit(int exitCode) {
  quit_ = true;
  exitCode_ = exitCode;
}

void MainLoop::Shutdown() {
  if (shutDown_) return;
  // Set before the callbacks, so a nested call, or the destructor after Run, returns at once.
  shutDown_ = true;
  World::BroadcastApplicationQuit();
  RunHooks(LoopPhase::Quit);
  World::DestroyAll();
  Routines::StopAll();
  RunHooks(LoopPhase::EndOfFrame);
}

}  // namespace engine
