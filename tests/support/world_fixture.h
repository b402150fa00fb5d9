#pragma once
// A clean world for tests that create objects and run frames.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/main_loop.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/prefs.h"
#include "sdk/services/utilities/singleton.h"

class WorldTest : public testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    loop_.reset();
    Reset();
  }
  static void Reset() {
    engine::World::DestroyAll();
    engine::Routines::StopAll();
    engine::Time::Reset();
    engine::SceneManager::Reset();
    engine::Prefs::OpenInMemory();
    sdk::SingletonRegistry::ResetAll();
  }
  // Runs `frames` headless frames of 1/60 s.
  void Frames(int frames) {
    if (!loop_) loop_ = std::make_unique<engine::MainLoop>(std::make_unique<engine::HeadlessPlatform>(false),
                                                          engine::LoopOptions{});
    for (int i = 0; i < frames; ++i) loop_->Step();
  }

  std::unique_ptr<engine::MainLoop> loop_;
};
