/*
 * Gives each render test freshly reset engine globals, which matters because worlds, routines,
 * time and settings are shared by the whole process.
 */
#pragma once
// A clean world with the null renderer, for the render tests.

#include <gtest/gtest.h>

#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/prefs.h"
#include "engine/platform/screen.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"

class RenderTest : public testing::Test {
 protected:
  void SetUp() override {
    // Cleaning first removes what a test without this fixture left behind. Initialize has to
    // follow, since Clean resets the renderer.
    Clean();
    engine::Renderer::Initialize(engine::RenderBackend::Null);
  }
  void TearDown() override { Clean(); }

 private:
  static void Clean() {
    engine::World::DestroyAll();
    engine::Routines::StopAll();
    engine::Time::Reset();
    engine::SceneManager::Reset();
    engine::Prefs::OpenInMemory();
    engine::Renderer::Reset();
    engine::Screen::Reset();
    engine::RenderSettings::Reset();
  }
};
