/*
 * Checks the pieces that screens are built from: popups that fade a dim and scale a body, buttons
 * that slide in and out, and registries that keep a single instance. Objects are created directly,
 * without a scene builder, and the frame driver advances the tweens. The animation tests look at
 * the state right after a call, part of the way through, or after a little more than half a
 * second, when the movement is over. The slider tests reuse the popup fixture for its tween setup
 * and its driver.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "screens/popups/base_popup.h"
#include "screens/popups/effect_popup.h"
#include "screens/registry/flexible_canvas.h"
#include "screens/registry/static_canvas_controller.h"
#include "screens/widgets/slide_button.h"
#include "support/frame_driver.h"

namespace {

using namespace screens;

class ScreenBasesTest : public ::testing::Test {
 protected:
  // The tween manager is shared by all tests, so the destructor kills what is still running; a
  // leftover tween would otherwise go on into the next test.
  ScreenBasesTest() { engine::TweenManager::Install(); }
  ~ScreenBasesTest() override { engine::TweenManager::KillAll(); }

  // Builds a popup whose dim and optional body are children of its root. The root is returned
  // inactive, so that a test can tell whether opening is what activates it. The type must have the
  // dimpPanel and mainPanel fields of a base popup.
  template <class Popup>
  Popup* MakePopup(bool withBody = true) {
    engine::GameObject* root = engine::GameObject::Create("Popup");
    engine::RectTransform::Of(*root);
    auto* popup = root->AddComponent<Popup>();
    popup->dimpPanel = engine::UiFactory::CreateDim("Dim", &root->transform(), 0.7f);
    if (withBody) popup->mainPanel = &engine::UiFactory::CreateRect("Body", &root->transform())->transform();
    root->SetActive(false);
    return popup;
  }

  testsupport::FrameDriver driver;
};

TEST_F(ScreenBasesTest, APopupFadesItsDimInAndGrowsItsBodyInHalfASecond) {
  auto* popup = MakePopup<BasePopup>();
  popup->SetTargetAlPha(0.6f);
  popup->OpenPopup();
  EXPECT_TRUE(popup->gameObject().ActiveSelf());
  // No frame has run yet: opening itself must put the dim and the body at zero, although the dim
  // was created with 0.7. Otherwise the popup would flash at full size before its animation.
  EXPECT_EQ(popup->dimpPanel->Alpha(), 0.0f);
  EXPECT_EQ(popup->mainPanel->LocalScale(), glm::vec3(0.0f));
  driver.StepSeconds(0.55);
  EXPECT_NEAR(popup->dimpPanel->Alpha(), 0.6f, 1e-4f);
  EXPECT_NEAR(popup->mainPanel->LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(ScreenBasesTest, TheTargetAlphaIsClampedToZeroToOne) {
  auto* popup = MakePopup<BasePopup>();
  popup->SetTargetAlPha(3);
  EXPECT_EQ(popup->targetAlPha(), 1.0f);
  popup->SetTargetAlPha(-1);
  EXPECT_EQ(popup->targetAlPha(), 0.0f);
}

TEST_F(ScreenBasesTest, ClosingDeactivatesThePopupAndRunsItsActionOnce) {
  auto* popup = MakePopup<BasePopup>();
  int closed = 0;
  popup->OpenPopup([&] { ++closed; });
  driver.StepSeconds(0.6);
  popup->ClosePopup();
  // Part of the way through closing, the popup must still be active and its action must still be
  // waiting; both change only when the animation ends.
  driver.StepSeconds(0.3);
  EXPECT_TRUE(popup->gameObject().ActiveSelf());
  EXPECT_EQ(closed, 0);
  driver.StepSeconds(0.3);
  EXPECT_FALSE(popup->gameObject().ActiveSelf());
  EXPECT_EQ(closed, 1);
  // Closing again does not run the old action.
  popup->ClosePopup();
  driver.StepSeconds(0.6);
  EXPECT_EQ(closed, 1);
}

TEST_F(ScreenBasesTest, OpeningAgainWhileClosingKeepsThePopupUp) {
  auto* popup = MakePopup<BasePopup>();
  int closed = 0;
  popup->OpenPopup([&] { ++closed; });
  driver.StepSeconds(0.6);
  popup->ClosePopup();
  driver.StepSeconds(0.2);
  // Reopening 0.2 s into the close must cancel the rest of it. The first action is dropped as
  // well: it is still uncalled after a full second, longer than the close would have needed.
  popup->OpenPopup();
  driver.StepSeconds(1.0);
  EXPECT_TRUE(popup->gameObject().ActiveSelf());
  EXPECT_NEAR(popup->mainPanel->LocalScale().x, 1.0f, 1e-4f);
  EXPECT_EQ(closed, 0);
}

// Without a body, closing does not deactivate the object, so hiding such a popup is left to
// whoever opened it. The close action still runs, and can be used for that.
TEST_F(ScreenBasesTest, APopupWithoutABodyStaysActiveButStillRunsItsCloseAction) {
  auto* popup = MakePopup<BasePopup>(false);
  int closed = 0;
  popup->OpenPopup([&] { ++closed; });
  driver.StepSeconds(0.6);
  popup->ClosePopup();
  driver.StepSeconds(0.6);
  EXPECT_TRUE(popup->gameObject().ActiveSelf());
  EXPECT_EQ(closed, 1);
}

TEST_F(ScreenBasesTest, AnEffectPopupOpensAndClosesLikeTheBase) {
  auto* popup = MakePopup<EffectPopup>();
  popup->EffectOpen();
  driver.StepSeconds(0.6);
  // No target alpha was set here, so the dim fades to the default of 1, not to the 0.7 it was
  // created with.
  EXPECT_NEAR(popup->dimpPanel->Alpha(), 1.0f, 1e-4f);
  popup->EffectClose();
  driver.StepSeconds(0.6);
  EXPECT_FALSE(popup->gameObject().ActiveSelf());
}

class SlideButtonTest : public ScreenBasesTest {
 protected:
  // Builds a row resting at `at` on a 1080 x 1920 canvas. The frame stepped before returning lets
  // the component start, after which originPosition holds the resting coordinate along the slide's
  // axis.
  SlideButton* MakeSlider(Direction direction, float distance, glm::vec2 at = {0, 100}) {
    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
    engine::RectTransform::Of(*canvasObject)->SetSizeDelta({1080, 1920});
    engine::RectTransform* rect = engine::UiFactory::CreateRect("Row", &canvasObject->transform());
    rect->Place({0.5f, 0.5f}, at, {400, 100});
    // Scene data is set before the component wakes, as a scene builder does.
    rect->gameObject().SetActive(false);
    auto* slide = rect->gameObject().AddComponent<SlideButton>();
    slide->direction = direction;
    slide->slideDistance = distance;
    rect->gameObject().SetActive(true);
    driver.Step();
    return slide;
  }
  static float Y(SlideButton* s) { return s->gameObject().GetComponent<engine::RectTransform>()->AnchoredPosition().y; }
  static float X(SlideButton* s) { return s->gameObject().GetComponent<engine::RectTransform>()->AnchoredPosition().x; }
};

TEST_F(SlideButtonTest, ShowSlidesInFromTheHiddenPlaceAndCallsItsActionAtTheEnd) {
  SlideButton* slide = MakeSlider(Direction::DOWN, 300);
  EXPECT_EQ(slide->originPosition, 100);
  int done = 0;
  slide->Show([&] { ++done; });
  // Show jumps to the hidden place at once, before a frame runs: 100 - 300 = -200 for a slider
  // that hides downwards.
  EXPECT_EQ(Y(slide), 100 - 300);
  driver.StepSeconds(0.3);
  EXPECT_EQ(done, 0);
  driver.StepSeconds(0.3);
  EXPECT_EQ(Y(slide), 100);
  EXPECT_EQ(done, 1);
}

TEST_F(SlideButtonTest, ShowOnAShownSliderEndsAtOnceWithoutItsAction) {
  SlideButton* slide = MakeSlider(Direction::UP, 200);
  slide->Show();
  driver.StepSeconds(0.6);
  int done = 0;
  // The returned tween is already inactive and the action is dropped, so callers must not rely on
  // the action to continue when the slider may be shown already.
  engine::Tween again = slide->Show([&] { ++done; });
  EXPECT_FALSE(again.IsActive());
  driver.StepSeconds(0.6);
  EXPECT_EQ(done, 0);
}

// For LEFT and DOWN the component turns slideDistance negative, here 250 into -250. Turning it
// again on a later call would send the row to 40 + 250 = 290 instead of 40 - 250 = -210, which the
// repeated rounds would catch.
TEST_F(SlideButtonTest, ADownOrLeftDistanceTurnsOnlyOnce) {
  SlideButton* slide = MakeSlider(Direction::LEFT, 250, {40, 0});
  for (int i = 0; i < 3; ++i) {
    slide->Hide();
    driver.StepSeconds(0.6);
    EXPECT_EQ(X(slide), 40 - 250);
    slide->Show();
    driver.StepSeconds(0.6);
    EXPECT_EQ(X(slide), 40);
  }
  EXPECT_EQ(slide->slideDistance, -250);
}

TEST_F(SlideButtonTest, ForcedHideIsImmediateAndResetJumpsBack) {
  SlideButton* slide = MakeSlider(Direction::RIGHT, 320, {-44, 0});
  // The last argument forces the hide: one frame is enough to reach -44 + 320 = 276, with no slide
  // to wait for.
  slide->Hide({}, false, true);
  driver.Step();
  EXPECT_EQ(X(slide), -44 + 320);
  EXPECT_FALSE(slide->isShow);
  slide->Hide({}, true, false);
  driver.StepSeconds(0.6);
  EXPECT_EQ(X(slide), -44) << "forceReset puts it back where it rests";
}

TEST_F(ScreenBasesTest, ASecondRegistryDestroysItselfAndTheFirstStays) {
  auto* first = engine::GameObject::Create("A")->AddComponent<StaticCanvasController>();
  engine::GameObject::Create("B")->AddComponent<StaticCanvasController>();
  auto* flexible = engine::GameObject::Create("C")->AddComponent<FlexibleCanvas>();
  engine::GameObject::Create("D")->AddComponent<FlexibleCanvas>();
  // The frame lets the surplus components finish destroying themselves before the registries are
  // looked at.
  driver.Step();
  EXPECT_EQ(StaticCanvasController::Instance(), first);
  // The destroyed component is freed by now; look it up again instead of
  // touching it.
  engine::GameObject* b = engine::GameObject::Find("B");
  EXPECT_TRUE(b == nullptr || b->GetComponent<StaticCanvasController>() == nullptr);
  EXPECT_EQ(FlexibleCanvas::Instance(), flexible);
  engine::GameObject::Destroy(&first->gameObject());
  driver.Step();
  // The registry must clear its instance when it is destroyed, or later callers would get a
  // dangling pointer.
  EXPECT_EQ(StaticCanvasController::Instance(), nullptr);
}

}  // namespace
