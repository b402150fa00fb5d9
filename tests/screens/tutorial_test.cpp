/*
 * Checks the first-launch tutorial and its spotlight on loaded screens. The first touch has to
 * post EndTutorial one time and still reach the game as a held pointer. The spotlight moves a
 * button under the mask while it is focused and has to put it back on release. Both fixtures set
 * the first-open flag before the screens load, then drive the interface with injected touches and
 * stepped time, so an expectation holds only after the step before it has run.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/rect_transform.h"
#include "game/events/event_dispatcher.h"
#include "screens/settings/setting_canvas_controller.h"
#include "screens/registry/flexible_canvas.h"
#include "screens/registry/static_canvas_controller.h"
#include "screens/tutorial/tutorial_canvas_controller.h"
#include "screens_fixture.h"

namespace {

using screens_testing::ScreensTest;

class TutorialTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    game::PlayerprefsManager::SetFirstOpenGame(1);
  }
  void TearDown() override {
    // isShow is static and outlives the screens of a single test, so it is cleared here or the
    // next test could start with a focus marked as shown.
    screens::TutorialCanvasController::isShow = false;
    ScreensTest::TearDown();
  }
  int endTutorials = 0;
  void CountEndTutorial() {
    game::EventDispatcher::Instance()->RegisterListener(
        game::EventID::EndTutorial, game::EventCallback::Make(this, nullptr, [this](const game::EventParam&) { ++endTutorials; }));
  }
};

TEST_F(TutorialTest, TheFirstTouchPostsEndTutorialOnceAndTheTouchStillSteers) {
  LoadScreens();
  Tap(screens::names::kPlayButton);
  // Registered after the tap on Play, so the count covers only what follows it: five steps without
  // a touch leave it at 0.
  CountEndTutorial();
  ASSERT_TRUE(Registry().tutGO->ActiveSelf());
  Step(5);
  EXPECT_EQ(endTutorials, 0);

  engine::UiSystem::InjectPointer(engine::PointerAction::Down, 540, 400);
  Step();
  EXPECT_EQ(endTutorials, 1);
  EXPECT_FALSE(Registry().tutGO->ActiveSelf());
  EXPECT_TRUE(engine::Input::IsPointerHeld(0));
  engine::UiSystem::InjectPointer(engine::PointerAction::Up, 540, 400);
  engine::UiSystem::InjectPointer(engine::PointerAction::Down, 540, 400);
  Step(3);
  EXPECT_EQ(endTutorials, 1);
}

class SpotlightTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    game::PlayerprefsManager::SetFirstOpenGame(1);
    LoadScreens();
    spotlight = screens::FlexibleCanvas::Instance()->tutorialCanvasController;
    target = &Find(screens::names::kShopButton)->transform();
    parent = target->Parent();
    // Parent and sibling index are read before any focus, because ZoomIn reparents the target and
    // these are what a release has to restore.
    sibling = target->SiblingIndex();
  }
  screens::TutorialCanvasController* spotlight = nullptr;
  engine::Transform* target = nullptr;
  engine::Transform* parent = nullptr;
  int sibling = 0;
};

TEST_F(SpotlightTest, FocusLiftsTheElementOverTheDarkLayerAndReleaseBringsItBack) {
  glm::vec3 where = target->Position();
  spotlight->ZoomIn(target, 400);
  EXPECT_TRUE(screens::TutorialCanvasController::isShow);
  EXPECT_EQ(target->Parent(), &spotlight->irisMask->transform());
  EXPECT_NEAR(glm::distance(target->Position(), where), 0.0f, 0.5f);
  StepSeconds(1.1);
  EXPECT_NEAR(spotlight->unMaskRT->SizeDelta().x, 400, 1);
  EXPECT_NEAR(glm::distance(spotlight->unMaskRT->transform().Position(), where), 0.0f, 1.0f);
  // The spotlit element still takes taps through the hole.
  EXPECT_TRUE(engine::UiSystem::IsInteractable(&target->gameObject()));

  spotlight->ZoomOut();
  StepSeconds(1.1);
  EXPECT_FALSE(screens::TutorialCanvasController::isShow);
  EXPECT_FALSE(spotlight->irisMask->ActiveSelf());
  EXPECT_EQ(target->Parent(), parent);
  EXPECT_EQ(target->SiblingIndex(), sibling);
  EXPECT_NEAR(glm::distance(target->Position(), where), 0.0f, 0.5f);
}

TEST_F(SpotlightTest, ASecondFocusIsRefusedAndTheFirstKept) {
  engine::LogCapture log;
  spotlight->ZoomIn(target, 400);
  spotlight->ZoomIn(target, 400);
  engine::Transform* other = &Find(screens::names::kSettingsButton)->transform();
  spotlight->ZoomIn(other, 300);
  // Two refusals from three calls: asking again for the focused target is refused just like asking
  // for another one.
  EXPECT_EQ(log.Count("Tut has focus on a target "), 2);
  EXPECT_TRUE(screens::TutorialCanvasController::isShow);
  EXPECT_EQ(spotlight->targetTrans, target);
  EXPECT_NE(other->Parent(), &spotlight->irisMask->transform());
}

TEST_F(SpotlightTest, AFocusAskedForOverAnOpenPopupWaitsUntilItHasClosed) {
  screens::BasePopup* popup = Registry().settingCanvasController;
  ASSERT_NE(popup, nullptr);
  popup->OpenPopup();
  Step();
  spotlight->ZoomIn(target, 400);
  // Two seconds is well past the 1.1 s allowed elsewhere for a zoom, so it is the popup that holds
  // the focus back and not the animation.
  StepSeconds(2);
  EXPECT_TRUE(spotlight->IsWaiting());
  EXPECT_FALSE(spotlight->irisMask->ActiveSelf());
  EXPECT_EQ(target->Parent(), parent);
  popup->ClosePopup();
  StepSeconds(1);
  EXPECT_FALSE(spotlight->IsWaiting());
  EXPECT_TRUE(spotlight->irisMask->ActiveSelf());
  EXPECT_EQ(target->Parent(), &spotlight->irisMask->transform());

  // A release before the popup closes drops the waiting focus.
  spotlight->ZoomOut();
  // Lets the release finish, so the second scenario starts with no focus and the target back in
  // place.
  StepSeconds(1.1);
  popup->OpenPopup();
  Step();
  spotlight->ZoomIn(target, 400);
  spotlight->ZoomOut();
  popup->ClosePopup();
  StepSeconds(1);
  EXPECT_FALSE(spotlight->irisMask->ActiveSelf());
  EXPECT_FALSE(screens::TutorialCanvasController::isShow);
}

}  // namespace
