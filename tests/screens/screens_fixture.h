#pragma once
// The level scene with every screen built into it, for the screens'
// scenario tests: taps go through the UI system by object name, frames run
// headless at 60 Hz.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/localization/localization.h"
#include "engine/ui/ui_system.h"
#include "game/audio/audio_manager.h"
#include "game/level_fixture.h"
#include "game/state/playerprefs_manager.h"
#include "screens/build/screen_names.h"
#include "screens/build/screens_builder.h"
#include "screens/registry/static_canvas_controller.h"

namespace screens_testing {

class ScreensTest : public game_testing::LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    engine::UiSystem::Install();
    engine::UiSystem::Reset();
    engine::Input::Reset();
    engine::UiSystem::SetScreenSize(1080, 1920);
    engine::Localization::Reset();
    game::AudioManager::ResetCachedVolumes();
    UsePicture(game_testing::SolidPicture(4, 4));
  }
  void TearDown() override {
    engine::Localization::Reset();
    LevelTest::TearDown();
  }

  // The level scene with the screens, after its first frame.
  game::GameController* LoadScreens() {
    return LoadLevel([](engine::Scene& scene, game::GameController&) { screens::BuildScreens(scene); });
  }

  screens::StaticCanvasController& Registry() { return *screens::StaticCanvasController::Instance(); }

  static engine::GameObject* Find(const std::string& path) { return engine::GameObject::Find(path); }

  // Taps the control as a finger would; fails the test when it can't be tapped.
  void Tap(const std::string& path) {
    engine::GameObject* control = Find(path);
    ASSERT_NE(control, nullptr) << path;
    ASSERT_TRUE(engine::UiSystem::IsInteractable(control)) << path;
    engine::UiSystem::Tap(control);
    Step(3);
  }
};

}  // namespace screens_testing
