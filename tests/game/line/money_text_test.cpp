/*
 * Places money texts in the world and checks where their labels land on a 540 by 960 screen. A
 * label in view sits on its projected point; one whose point lies past a side is pushed back in
 * until its full width shows, at an unchanged height.
 */
#include "game/line/money_text.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "support/frame_driver.h"

namespace {

class MoneyTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetSize(540, 960);
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>()->SetFieldOfView(50);
    labels = engine::UiFactory::CreateCanvas("WorldLabels", -10);
  }
  void TearDown() override { engine::Screen::Reset(); }

  // A money text standing at `world`, its label drawn once.
  engine::Text* LabelAt(glm::vec3 world) {
    engine::GameObject* object = engine::GameObject::Create("TextMoney");
    auto* text = object->AddComponent<game::MoneyText>();
    // Set before the first step, because the label is looked up under this parent afterwards.
    text->labelParent = &labels->transform();
    object->transform().SetPosition(world);
    text->SetText("+12.5$", {0.2f, 0.8f, 0.3f, 1});
    driver.Step(2);
    // Labels from earlier calls stay on the canvas, so the newest one is the last child.
    return labels->transform().Children().back()->gameObject().GetComponent<engine::Text>();
  }

  testsupport::FrameDriver driver;
  engine::Canvas* labels = nullptr;
};

TEST_F(MoneyTextTest, ALabelBoundPastASideOfTheScreenIsDrawnWholeAlongIt) {
  engine::Text* inside = LabelAt({0.5f, 0, 10});
  glm::vec3 shown = engine::Camera::Main()->WorldToScreenPoint({0.5f, 0, 10});
  EXPECT_NEAR(inside->transform().Position().x, shown.x, 0.01f);
  EXPECT_NEAR(inside->transform().Position().y, shown.y, 0.01f);

  float halfWidth = 0;
  for (float x : {-40.0f, 40.0f}) {
    engine::Text* outside = LabelAt({x, 0, 10});
    // PreferredWidth() is in canvas units; the scale factor turns it into the screen pixels that
    // the position uses.
    halfWidth = outside->PreferredWidth() * 0.5f * labels->ScaleFactor();
    float drawnX = outside->transform().Position().x;
    EXPECT_GE(drawnX - halfWidth, 0.0f) << x;
    EXPECT_LE(drawnX + halfWidth, 540.0f) << x;
    EXPECT_NEAR(outside->transform().Position().y, shown.y, 0.01f) << x;
  }
  // A label without width would pass both bounds above, so this makes sure there was text to fit
  // in.
  EXPECT_GT(halfWidth, 10.0f);
}

}  // namespace
