#pragma once
// A clean world for every test: no objects, no routines, simulated time at
// zero, an empty in-memory store.

#include <gtest/gtest.h>

#include "engine/core/main_loop.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/prefs.h"

namespace testing_support {

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override { Clean(); }
  void TearDown() override { Clean(); }

  static void Clean() {
    engine::World::DestroyAll();
    engine::Routines::StopAll();
    engine::SceneManager::Reset();
    engine::Time::Reset();
    engine::Prefs::OpenInMemory();
  }
};

}  // namespace testing_support
