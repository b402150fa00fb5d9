/*
 * Presses and drags simulated fingers on a Joystick and checks its axes, its knob and whether its
 * base is shown. The base moves to the point where the finger lands, and the axes are the finger's
 * offset from there divided by the 150-pixel radius, limited to unit length. Snapping, the dead
 * zone, single-axis mode and keyboard input then change that result.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "engine/input/input.h"
#include "engine/input/joystick.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_sprites.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

// A joystick area over the lower half of the screen with a 300-unit base
// (radius 150 pixels on the reference screen).
class JoystickTest : public testing_ui::UiFixture {
 protected:
  Joystick* joystick = nullptr;
  RectTransform* base = nullptr;
  void SetUp() override {
    UiFixture::SetUp();
    Canvas* canvas = UiFactory::CreateCanvas("Canvas", 0, 0);
    UiImage* area = UiFactory::CreateImage("JoystickArea", &canvas->transform(), nullptr, {0, 0, 0, 0});
    area->Rect()->SetAnchors({0, 0}, {1, 0.5f});
    // With a zero size delta the area fills exactly the part of the canvas its anchors span.
    area->Rect()->SetSizeDelta({0, 0});
    area->Rect()->SetAnchoredPosition({0, 0});
    base = UiFactory::CreateImage("Base", &area->transform(), UiSprites::Circle(), {1, 1, 1, 0.4f})->Rect();
    base->SetSizeDelta({300, 300});
    RectTransform* knob = UiFactory::CreateImage("Knob", &base->transform(), UiSprites::Circle())->Rect();
    knob->SetSizeDelta({120, 120});
    joystick = area->gameObject().AddComponent<Joystick>();
    joystick->SetBackground(base);
    joystick->SetHandle(knob);
    // Runs a frame once the background and handle are assigned; the tests start from the state
    // this leaves, with the base hidden.
    Frames(1);
  }
  void Press(glm::vec2 at) { Pointer(PointerAction::Down, at); }
  void MoveTo(glm::vec2 at) { Pointer(PointerAction::Move, at); }
};

TEST_F(JoystickTest, TheBaseAppearsWhereTheFingerLandsAndTheAxesFollowIt) {
  EXPECT_FALSE(base->gameObject().ActiveSelf());
  Press({400, 500});
  EXPECT_TRUE(base->gameObject().ActiveSelf());
  EXPECT_EQ(glm::vec2(base->transform().Position()), glm::vec2(400, 500));
  // 75 of 150 pixels is half deflection.
  MoveTo({400 + 75, 500});
  EXPECT_NEAR(joystick->Horizontal(), 0.5f, 1e-4f);
  EXPECT_NEAR(joystick->Vertical(), 0.0f, 1e-4f);
  // Past the radius the vector stays at unit length, and so does the knob.
  MoveTo({400, 500 - 600});
  EXPECT_NEAR(joystick->Vertical(), -1.0f, 1e-4f);
  // The knob's offset is the limited vector times the radius, -1 · 150, although the finger is 600
  // pixels away.
  EXPECT_NEAR(joystick->Handle()->AnchoredPosition().y, -150.0f, 1e-3f);
}

TEST_F(JoystickTest, SmallDeflectionsInsideTheDeadZoneReadZero) {
  joystick->SetDeadZone(0.2f);
  Press({400, 500});
  MoveTo({400 + 12, 500});  // not yet a drag
  MoveTo({400 + 25, 500});  // 25 / 150 < 0.2
  EXPECT_EQ(joystick->Direction(), glm::vec2(0, 0));
  MoveTo({400 + 45, 500});
  // 45 / 150 = 0.3 is reported unchanged. Unlike the stick in Input, the range beyond the dead
  // zone is not stretched, which would give (0.3 - 0.2) / 0.8 = 0.125.
  EXPECT_NEAR(joystick->Horizontal(), 0.3f, 1e-4f);
}

TEST_F(JoystickTest, ReleasingReturnsToZeroAndHidesTheBase) {
  Press({400, 500});
  MoveTo({500, 600});
  EXPECT_NE(joystick->Direction(), glm::vec2(0, 0));
  Pointer(PointerAction::Up, {500, 600});
  EXPECT_EQ(joystick->Direction(), glm::vec2(0, 0));
  EXPECT_EQ(joystick->Handle()->AnchoredPosition(), glm::vec2(0, 0));
  EXPECT_FALSE(base->gameObject().ActiveSelf());
}

// The offset is in pixels from the point where the finger went down.
struct SnapCase {
  glm::vec2 offset;
  glm::vec2 expected;
};

class JoystickSnapping : public JoystickTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(JoystickSnapping, SnappedAxesReadMinusOneZeroOrOne) {
  joystick->SetSnapX(true);
  joystick->SetSnapY(true);
  Press({500, 500});
  MoveTo(glm::vec2(500, 500) + GetParam().offset);
  // Snapped axes are whole numbers, so an exact comparison works. A snapped diagonal such as (1,
  // -1) is longer than 1, so the unit-length limit does not hold in this mode.
  EXPECT_EQ(joystick->Direction(), GetParam().expected);
}

// The last two cases bracket the angle at which the second axis joins in: somewhere between 17°
// and 29°. Changing it within that range keeps these cases passing.
INSTANTIATE_TEST_SUITE_P(Directions, JoystickSnapping,
                         ::testing::Values(SnapCase{{100, 10}, {1, 0}},      // nearly right
                                           SnapCase{{-10, 100}, {0, 1}},     // nearly up
                                           SnapCase{{70, -70}, {1, -1}},     // diagonal
                                           SnapCase{{-100, 30}, {-1, 0}},    // 17° off the axis
                                           SnapCase{{-100, 55}, {-1, 1}}));  // 29° off the axis

TEST_F(JoystickTest, OneAxisModeIgnoresTheOtherAxis) {
  joystick->SetAxisOptions(Joystick::AxisOptions::Horizontal);
  Press({500, 500});
  // The offset (60, 120) gives 0.4 and 0.8, still inside the radius, so x is not scaled down
  // before y is dropped.
  MoveTo({560, 620});
  EXPECT_NEAR(joystick->Horizontal(), 0.4f, 1e-4f);
  EXPECT_EQ(joystick->Vertical(), 0.0f);
}

TEST_F(JoystickTest, KeyboardSteersWhileNoFingerHoldsIt) {
  Input::InjectKey("right", true);
  Frames(1);
  EXPECT_EQ(joystick->Direction(), glm::vec2(1, 0));
  // A finger takes over.
  Press({500, 500});
  MoveTo({500, 500 + 150});
  // The right key is still held here, yet it adds nothing while a finger is down.
  EXPECT_NEAR(joystick->Vertical(), 1.0f, 1e-4f);
  EXPECT_NEAR(joystick->Horizontal(), 0.0f, 1e-4f);
  // Released before the finger lifts; otherwise the keyboard would take over again and the
  // direction would read (1, 0).
  Input::InjectKey("right", false);
  Pointer(PointerAction::Up, {500, 650});
  Frames(1);
  EXPECT_EQ(joystick->Direction(), glm::vec2(0, 0));
}

TEST_F(JoystickTest, ASecondFingerDoesNotTakeTheJoystickAway) {
  Press({400, 500});
  MoveTo({400 + 75, 500});
  // The last argument is the pointer id, so this is another finger while the first stays down.
  Pointer(PointerAction::Down, {900, 300}, 1);
  Pointer(PointerAction::Move, {900, 100}, 1);
  // Following the second finger would mean an offset of (500, -400) and a horizontal value near
  // 0.78.
  EXPECT_NEAR(joystick->Horizontal(), 0.5f, 1e-4f);
  EXPECT_EQ(glm::vec2(base->transform().Position()), glm::vec2(400, 500));
}

}  // namespace
}  // namespace engine
