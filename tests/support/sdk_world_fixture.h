#pragma once
// The clean world of WorldTest plus forgotten singletons and a headless loop
// the test can step.

#include <memory>

#include "sdk/services/utilities/singleton.h"
#include "support/world_fixture.h"

namespace testing_support {

class SdkWorldTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    sdk::SingletonRegistry::ResetAll();
  }
  void TearDown() override {
    loop_.reset();
    sdk::SingletonRegistry::ResetAll();
    WorldTest::TearDown();
  }
  // Runs `frames` headless frames of 1/60 s.
  void Frames(int frames) {
    if (!loop_)
      loop_ = std::make_unique<engine::MainLoop>(std::make_unique<engine::HeadlessPlatform>(false),
                                                 engine::LoopOptions{});
    for (int i = 0; i < frames; ++i) loop_->Step();
  }

  std::unique_ptr<engine::MainLoop> loop_;
};

}  // namespace testing_support
