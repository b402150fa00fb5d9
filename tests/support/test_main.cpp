/*
 * Sets up GoogleMock, and GoogleTest with it, then runs the tests.
 */
#include <gmock/gmock.h>

#include "engine/core/log.h"

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
