/*
 * Injects key, pointer, stick and button events into the static Input class and checks what a game
 * would read from it. Events take effect at Input::NewFrame, so the tests inject first, call
 * NewFrame and then query. The state outlives a single test, which is why the fixture resets it on
 * both sides.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "engine/input/input.h"

namespace engine {
namespace {

class InputState : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
};

// The keys are held together; in the expected vector x points right and y points up.
struct SteerCase {
  std::vector<const char*> keys;
  glm::vec2 expected;
};

class KeyboardSteering : public InputState, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(KeyboardSteering, ArrowsAndWasdMakeAVectorOfAtMostUnitLength) {
  for (const char* key : GetParam().keys) Input::InjectKey(key, true);
  // Distinct keys change together in one frame.
  Input::NewFrame();
  glm::vec2 v = Input::SteeringVector();
  EXPECT_NEAR(v.x, GetParam().expected.x, 1e-5f);
  EXPECT_NEAR(v.y, GetParam().expected.y, 1e-5f);
}

// Two full axes give (1, 1) with length 1.414, so scaling to unit length leaves about 0.7071 on
// each.
const float kDiagonal = 1.0f / std::sqrt(2.0f);

// Opposite keys cancel out, and two keys for the same direction count once: left with a still
// gives -1, not -2.
INSTANTIATE_TEST_SUITE_P(Keys, KeyboardSteering,
                         ::testing::Values(SteerCase{{}, {0, 0}}, SteerCase{{"left"}, {-1, 0}},
                                           SteerCase{{"d"}, {1, 0}}, SteerCase{{"w"}, {0, 1}},
                                           SteerCase{{"down"}, {0, -1}}, SteerCase{{"up", "right"}, {kDiagonal, kDiagonal}},
                                           SteerCase{{"a", "s"}, {-kDiagonal, -kDiagonal}},
                                           SteerCase{{"left", "right"}, {0, 0}},
                                           SteerCase{{"left", "a"}, {-1, 0}}));

TEST_F(InputState, KeysAreDownForOneFrameHeldUntilReleasedThenUpForOneFrame) {
  Input::InjectKey("space", true);
  Input::NewFrame();
  EXPECT_TRUE(Input::GetKeyDown("space"));
  EXPECT_TRUE(Input::GetKey("space"));
  EXPECT_TRUE(Input::ConfirmDown());
  // A frame without new events ends the down state but leaves the key held.
  Input::NewFrame();
  EXPECT_FALSE(Input::GetKeyDown("space"));
  EXPECT_TRUE(Input::GetKey("space"));
  Input::InjectKey("space", false);
  Input::NewFrame();
  EXPECT_TRUE(Input::GetKeyUp("space"));
  EXPECT_FALSE(Input::GetKey("space"));
  Input::NewFrame();
  EXPECT_FALSE(Input::GetKeyUp("space"));
}

TEST_F(InputState, APressAndReleaseInOneFrameAreSeenInTwoFrames) {
  // Both changes to one key arrive before a single NewFrame. Applied together they would cancel
  // and the tap would be lost, so the release waits for the next frame. The pointer follows the
  // same rule.
  Input::InjectKey("escape", true);
  Input::InjectKey("escape", false);
  Input::InjectPointer(PointerAction::Down, {10, 10}, 0);
  Input::InjectPointer(PointerAction::Up, {10, 10}, 0);
  Input::NewFrame();
  EXPECT_TRUE(Input::BackDown());
  EXPECT_TRUE(Input::GetMouseButtonDown(0));  // the first touch counts as the left button
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  Input::NewFrame();
  EXPECT_TRUE(Input::GetKeyUp("escape"));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  Input::NewFrame();
  // The touch still counts as a button release one frame after its press and is gone in the frame
  // after that.
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputState, TouchesReportTheirPhasesAndMovement) {
  Input::InjectPointer(PointerAction::Down, {100, 100}, 0);
  Input::NewFrame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, Touch::Phase::Began);
  Input::InjectPointer(PointerAction::Move, {130, 140}, 0);
  // A different pointer id, so this press need not wait for the first finger's move; both show up
  // in the same frame.
  Input::InjectPointer(PointerAction::Down, {500, 500}, 1);
  Input::NewFrame();
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, Touch::Phase::Moved);
  // Movement since the previous frame: (130 - 100, 140 - 100).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(30, 40));
  EXPECT_EQ(Input::GetTouch(1).phase, Touch::Phase::Began);
  Input::NewFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, Touch::Phase::Stationary);
}

TEST_F(InputState, TheLeftStickSteersPastItsDeadZoneAndMergesWithKeys) {
  Input::InjectAxis("leftx", 0.1f);
  Input::NewFrame();
  EXPECT_EQ(Input::SteeringVector(), glm::vec2(0, 0));
  Input::InjectAxis("leftx", 1.0f);
  Input::NewFrame();
  EXPECT_NEAR(Input::SteeringVector().x, 1.0f, 1e-5f);
  Input::InjectAxis("leftx", 0.6f);
  Input::NewFrame();
  // The range beyond the dead zone is stretched to run from 0 to 1, so there is no jump at its
  // edge. With a zone of 0.2, for example, 0.6 would read (0.6 - 0.2) / 0.8 = 0.5.
  EXPECT_NEAR(Input::SteeringVector().x, (0.6f - Input::kStickDeadZone) / (1 - Input::kStickDeadZone), 1e-5f);
  Input::InjectKey("up", true);
  Input::NewFrame();
  // The stick keeps its 0.6 without being injected again. Added to the full upward key it would
  // exceed unit length, so the merged vector is limited.
  EXPECT_LE(glm::length(Input::SteeringVector()), 1.0f + 1e-5f);
  EXPECT_GT(Input::SteeringVector().y, 0.5f);
}

TEST_F(InputState, ControllerButtonsConfirmAndGoBack) {
  // The controller button "a" confirms, while the keyboard key of the same name steers left.
  Input::InjectButton("a", true);
  Input::NewFrame();
  EXPECT_TRUE(Input::ConfirmDown());
  EXPECT_FALSE(Input::BackDown());
  Input::InjectButton("b", true);
  Input::NewFrame();
  // Button "a" is still held, but ConfirmDown reports just the frame of the press.
  EXPECT_FALSE(Input::ConfirmDown());
  EXPECT_TRUE(Input::BackDown());
  Input::InjectButton("dpleft", true);
  Input::NewFrame();
  EXPECT_EQ(Input::SteeringVector(), glm::vec2(-1, 0));
}

}  // namespace
}  // namespace engine
