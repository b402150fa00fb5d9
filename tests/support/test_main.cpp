#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  // Scenes are checked against exact physics outcomes, which only one thread
  // reproduces; the tests of the worker threads ask for them themselves.
  engine::PhysicsWorld::Configure(engine::PhysicsOptions{1});
  return RUN_ALL_TESTS();
}
