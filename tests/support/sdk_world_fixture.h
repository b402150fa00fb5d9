#pragma once
// The clean world and fresh services of ServicesWorldTest plus a headless
// loop the test can step.

#include <memory>

#include "engine/core/main_loop.h"
#include "support/services_world_fixture.h"

namespace testing_support {

class SdkWorldTest : public ServicesWorldTest {
 protected:
  void TearDown() override {
    loop_.reset();
    ServicesWorldTest::TearDown();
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
