/*
 * Checks that text typed into the tool panel becomes saw tuning, and that unreadable text does no
 * harm. Number parsing is tested alone first; the fixture then wires a panel to a saw and six text
 * fields, and the tests switch the panel on, type into fields and call the change handlers
 * directly. Results are read from the saw, since that is where the handlers write.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/saw/saw_movement.h"
#include "screens/tools/tool_canvas.h"
#include "support/frame_driver.h"

namespace {

using screens::ToolCanvas;

// Whole means that the entire text must be a number, not that it must be an integer: "2.5" passes,
// while "1.5x" fails on its tail and " 3" on its leading space. "nan" is refused as well.
TEST(ToolCanvasFields, ReadOnlyWholeNumbers) {
  struct Case {
    const char* text;
    bool ok;
    float value;
  } cases[] = {{"2.5", true, 2.5f}, {"-1", true, -1}, {"50", true, 50}, {"", false, 0},
               {"abc", false, 0},   {"1.5x", false, 0}, {" 3", false, 0}, {"nan", false, 0}};
  for (const Case& c : cases) {
    float value = 0;
    EXPECT_EQ(screens::ParseNumber(c.text, value), c.ok) << c.text;
    if (c.ok) EXPECT_EQ(value, c.value) << c.text;
  }
}

class ToolCanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saw = engine::GameObject::Create("Saw")->AddComponent<game::SawMovement>();
    engine::GameObject* object = engine::GameObject::Create("Tool");
    // Switched off before the component is added, so that opening the panel happens inside the
    // test, after the saw and the fields are wired.
    object->SetActive(false);
    tool = object->AddComponent<ToolCanvas>();
    tool->sawMovement = saw;
    tool->powerField = Field("Power");
    tool->hardnessField = Field("Hardness");
    tool->movementSpeedField = Field("Speed");
    tool->frictionTimeField = Field("Time");
    tool->increaseFrictionField = Field("Up");
    tool->decreaseFrictionField = Field("Down");
  }
  // The flag is static and outlives the panel; left true, it would carry over into the next test.
  void TearDown() override { ToolCanvas::isUse = false; }
  engine::Text* Field(const char* name) { return engine::GameObject::Create(name)->AddComponent<engine::Text>(); }

  testsupport::FrameDriver driver;
  game::SawMovement* saw = nullptr;
  ToolCanvas* tool = nullptr;
};

TEST_F(ToolCanvasTest, OpeningItTheFirstTimeAppliesTheSharedTuningToTheSaw) {
  ToolCanvas::isUse = false;
  tool->gameObject().SetActive(true);
  EXPECT_TRUE(ToolCanvas::isUse);
  EXPECT_FLOAT_EQ(saw->originFriction, 0.97f);
  EXPECT_FLOAT_EQ(saw->friction, 0.97f);
  EXPECT_FLOAT_EQ(saw->movementSpeed, 2.5f);
  EXPECT_FLOAT_EQ(saw->frictionTime, 0.25f);
  EXPECT_FLOAT_EQ(saw->frictionIncreaseSpeed, 50);
  EXPECT_FLOAT_EQ(saw->frictionDecreaseSpeed, 5);
}

TEST_F(ToolCanvasTest, PowerOverHardnessSetsTheFrictionAndBadFieldsChangeNothing) {
  // The panel is opened before the saw is given its own values, because opening it can write the
  // shared tuning over them.
  tool->gameObject().SetActive(true);
  saw->originFriction = 0.8f;
  saw->friction = 0.3f;
  tool->powerField->SetText("0.5");
  tool->OnPowerChange("");
  EXPECT_FLOAT_EQ(saw->friction, 0.3f) << "only after Init";

  tool->Init();
  tool->powerField->SetText("0.5");
  tool->OnPowerChange("");
  // From an originFriction of 0.8, a power of 0.5 gives 0.4, and below a power read as 0 gives the
  // full 0.8.
  EXPECT_FLOAT_EQ(saw->friction, 0.4f);
  tool->powerField->SetText("oops");
  tool->hardnessField->SetText("2");
  tool->OnPowerChange("");
  EXPECT_FLOAT_EQ(saw->friction, 0.8f) << "a failed power reads 0";
  // A value no earlier step produced, so an unchanged 0.25 shows that unreadable hardness stops
  // the update. Unreadable power does not stop it; it counts as 0.
  saw->friction = 0.25f;
  tool->hardnessField->SetText("oops");
  tool->OnPowerChange("");
  EXPECT_FLOAT_EQ(saw->friction, 0.25f);

  saw->movementSpeed = 1;
  tool->movementSpeedField->SetText("fast");
  tool->OnMovementSpeedChange();
  EXPECT_FLOAT_EQ(saw->movementSpeed, 1);
  tool->movementSpeedField->SetText("3");
  tool->OnMovementSpeedChange();
  EXPECT_FLOAT_EQ(saw->movementSpeed, 3);
}

}  // namespace
