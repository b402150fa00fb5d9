/*
 * Ends a run after a set number of frames or seconds: a hook at each frame's end asks FrameCounts
 * whether to book the frame, then Count whether to quit.
 */
#include "app/run_limit.h"

#include "app/scenes/startup_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/main_loop.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"
#include "game/levels/game_controller.h"

namespace app {

bool RunLimit::Count(bool frameCounts, double deltaSeconds) {
  if (frameCounts) {
    ++frames_;
    seconds_ += deltaSeconds;
  }
  if (maxFrames_ >= 0 && frames_ >= maxFrames_) return true;
  // Summed frame times can land a hair under the limit; the epsilon saves an extra frame.
  return maxSeconds_ >= 0 && seconds_ + engine::Time::kEpsilonSeconds >= maxSeconds_;
}

bool RunLimit::FrameCounts() {
  const std::string& scene = engine::World::ActiveScene().Name();
  // Latches, so later scenes count too.
  if (scene == game::GameController::kSceneName) levelSceneReached_ = true;
  if (levelSceneReached_) return true;
  if (scene != kStartupSceneName) return false;
  engine::GameObject* notice = engine::GameObject::Find(kPrivacyNoticeName);
  return notice && engine::UiSystem::IsVisible(notice);
}

void RunLimit::Install() {
  // With both limits negative no hook is added, and Uninstall finds hook_ still 0.
  if (maxFrames_ < 0 && maxSeconds_ < 0) return;
  hook_ = engine::MainLoop::AddHook(engine::LoopPhase::EndOfFrame, [this] {
    if (!Count(FrameCounts(), engine::Time::DeltaTime())) return;
    if (engine::MainLoop* loop = engine::MainLoop::Current(); loop && !loop->QuitRequested()) loop->Quit(0);
  });
}

void RunLimit::Uninstall() {
  if (hook_) engine::MainLoop::RemoveHook(hook_);
  hook_ = 0;
}

}  // namespace app
