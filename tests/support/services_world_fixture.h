#pragma once
// WorldTest's clean world and empty store with a fresh set of services: for
// tests above the engine.

#include <memory>

#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "support/fresh_services.h"
#include "support/world_fixture.h"

namespace testing_support {

class ServicesWorldTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    services_ = std::make_unique<testsupport::FreshServices>();
  }
  void TearDown() override {
    WorldTest::TearDown();  // the world's objects go first
    services_.reset();
  }

  // The program quits and starts again over the same store.
  void RestartServices() {
    engine::World::DestroyAll();
    engine::Routines::StopAll();
    services_->Restart();
  }

 private:
  std::unique_ptr<testsupport::FreshServices> services_;
};

}  // namespace testing_support
