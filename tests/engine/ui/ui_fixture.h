#pragma once
// A clean world with a 1080×1920 screen, plus helpers that run frames and
// tap at points, for UI tests.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"

namespace engine::testing_ui {

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }

  static void ResetAll() {
    World::DestroyAll();
    Routines::StopAll();
    Time::Reset();
    SceneManager::Reset();
    Input::Reset();
    UiSystem::Reset();
    UiSystem::SetScreenSize(1080, 1920);
  }

  // One frame as the main loop runs it, at 60 Hz: input, UI routing, updates.
  static void Frame() {
    Time::BeginFrame(1.0 / 60.0);
    Input::NewFrame();
    UiSystem::ProcessInput();
    World::RunStart();
    World::RunUpdate();
    Routines::Tick();
    World::RunLateUpdate();
    World::FlushDestroyed();
    Time::EndFrame();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  static void Pointer(PointerAction action, glm::vec2 at, int id = 0) {
    UiSystem::InjectPointer(action, at.x, at.y, id);
    Frame();
  }
  static void TapAt(glm::vec2 at, int id = 0) {
    Pointer(PointerAction::Down, at, id);
    Pointer(PointerAction::Up, at, id);
  }
};

}  // namespace engine::testing_ui
