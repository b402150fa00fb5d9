/*
 * Injects taps, drags, hovering and key presses and checks which UI element answers them. A test
 * builds widgets on the fixture's canvas or on further canvases, then sends pointer events that
 * run one frame apiece, so a press and its release are routed in separate frames. Click listeners
 * add to counters local to the test, and those counters are the main evidence. Positions are in
 * pixels of the 1080×1920 screen, and overlaps are chosen so that one point tells two candidates
 * apart.
 */
#include <gmock/gmock.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/spotlight_overlay.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

class PointerRouting : public testing_ui::UiFixture {
 protected:
  Canvas* canvas = nullptr;
  void SetUp() override {
    // The base set-up destroys the whole world, so the canvas has to be created after it.
    UiFixture::SetUp();
    canvas = UiFactory::CreateCanvas("Canvas", 0, 0);
  }

  // A button of 200×100 centred at a screen point, counting its clicks.
  Button* MakeButton(const std::string& name, Transform* parent, glm::vec2 centre, int* clicks) {
    Button* b = UiFactory::CreateButton(name, parent, name, {0.2f, 0.6f, 1, 1}, {200, 100});
    // Place gets the corner with the smallest coordinates, half the size away from the centre: a
    // centre of {540, 960} gives {440, 910}, and the button spans 440..640 by 910..1010.
    RectTransform::Of(b->gameObject())->Place({0, 0}, centre - glm::vec2(100, 50), {200, 100});
    // The listener keeps the raw pointer, so the counter must outlive any click on the button.
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
};

// The buttons span x 400..600 and 440..640. The tap at 530 lies in both and goes to the later
// sibling, while 420 lies in the lower one alone.
TEST_F(PointerRouting, AClickGoesToTheTopMostOfOverlappingButtons) {
  int below = 0, above = 0;
  MakeButton("Below", &canvas->transform(), {500, 500}, &below);
  MakeButton("Above", &canvas->transform(), {540, 500}, &above);
  TapAt({530, 500});
  EXPECT_EQ(below, 0);
  EXPECT_EQ(above, 1);
  TapAt({420, 500});  // only the lower one is there
  EXPECT_EQ(below, 1);
}

TEST_F(PointerRouting, APopupOnAHigherCanvasBlocksWhatLiesBehindIt) {
  int clicks = 0;
  Button* behind = MakeButton("Play", &canvas->transform(), {540, 960}, &clicks);
  Canvas* popup = UiFactory::CreateCanvas("Popup", 5, 0);
  UiFactory::CreateDim("Dim", &popup->transform());
  UiSystem::UpdateLayout();
  TapAt({540, 960});
  EXPECT_EQ(clicks, 0);
  // Being covered by the dim makes the button not interactable though its own flag is untouched.
  // Visibility does not take the cover into account.
  EXPECT_FALSE(UiSystem::IsInteractable(&behind->gameObject()));
  EXPECT_TRUE(UiSystem::IsVisible(&behind->gameObject()));

  // Once the popup is inactive the same tap gets through, which shows that the popup was the only
  // obstacle.
  popup->gameObject().SetActive(false);
  TapAt({540, 960});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(UiSystem::IsInteractable(&behind->gameObject()));
}

TEST_F(PointerRouting, SortingOrderBeatsCreationOrder) {
  int low = 0, high = 0;
  // The canvas with the higher order is created first, so a rule that favours the latest canvas
  // would pick the wrong button.
  Canvas* top = UiFactory::CreateCanvas("Top", 3, 0);
  Canvas* bottom = UiFactory::CreateCanvas("Bottom", 1, 0);
  MakeButton("High", &top->transform(), {540, 960}, &high);
  MakeButton("Low", &bottom->transform(), {540, 960}, &low);
  TapAt({540, 960});
  EXPECT_EQ(high, 1);
  EXPECT_EQ(low, 0);
}

TEST_F(PointerRouting, GraphicsThatAreNotRaycastTargetsLetClicksThrough) {
  int clicks = 0;
  MakeButton("Button", &canvas->transform(), {540, 960}, &clicks);
  UiImage* overlay = UiFactory::CreateImage("Sparkles", &canvas->transform(), nullptr, {1, 1, 1, 0.5f});
  overlay->Rect()->Stretch();
  overlay->SetRaycastTarget(false);
  // The label's raycast flag is left as created, so this also checks that text lets clicks through
  // by default.
  Text* label = UiFactory::CreateText("Caption", &canvas->transform(), "Tap!", 60);
  label->Rect()->Place({0, 0}, {540, 960}, {400, 200});
  TapAt({540, 960});
  EXPECT_EQ(clicks, 1);

  // Turning the flag back on makes the same image swallow the tap. The count staying at 1 proves
  // that it really covers the button.
  overlay->SetRaycastTarget(true);
  TapAt({540, 960});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, HiddenDisabledAndInertElementsNeverReceiveInput) {
  int clicks = 0;
  Button* b = MakeButton("Button", &canvas->transform(), {540, 960}, &clicks);
  // Three ways to switch the button off are tried in turn. Each of the first two is undone before
  // the next, so a tap tests one cause at a time.
  b->gameObject().SetActive(false);
  TapAt({540, 960});
  b->gameObject().SetActive(true);
  b->SetInteractable(false);
  TapAt({540, 960});
  b->SetInteractable(true);
  // The group sits on the canvas, so its flag has to reach the button through the parent chain.
  auto* group = canvas->gameObject().AddComponent<CanvasGroup>();
  group->SetInteractable(false);
  TapAt({540, 960});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(UiSystem::IsInteractable(&b->gameObject()));

  group->SetInteractable(true);
  TapAt({540, 960});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, ACanvasGroupThatDoesNotBlockRaycastsLetsPointersThrough) {
  int below = 0, above = 0;
  MakeButton("Below", &canvas->transform(), {540, 960}, &below);
  RectTransform* layer = UiFactory::CreateStretched("Layer", &canvas->transform());
  MakeButton("Above", &layer->transform(), {540, 960}, &above);
  // Both buttons share one spot and the upper one would normally win. The group takes its whole
  // layer out of routing, so the tap falls through to the button below.
  layer->gameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  TapAt({540, 960});
  EXPECT_EQ(above, 0);
  EXPECT_EQ(below, 1);
}

TEST_F(PointerRouting, AClickNeedsBothThePressAndTheReleaseOnTheButton) {
  int clicks = 0;
  MakeButton("Button", &canvas->transform(), {540, 960}, &clicks);
  Pointer(PointerAction::Down, {540, 960});
  // The point {900, 300} is well outside the button's 440..640 by 910..1010.
  Pointer(PointerAction::Move, {900, 300});
  Pointer(PointerAction::Up, {900, 300});
  EXPECT_EQ(clicks, 0);
  // The reverse case: a press that began elsewhere does not turn into a click by being released
  // over the button.
  Pointer(PointerAction::Down, {900, 300});
  Pointer(PointerAction::Move, {540, 960});
  Pointer(PointerAction::Up, {540, 960});
  EXPECT_EQ(clicks, 0);
  // Sliding off and back on before release still counts.
  Pointer(PointerAction::Down, {540, 960});
  Pointer(PointerAction::Move, {900, 300});
  Pointer(PointerAction::Move, {545, 965});
  Pointer(PointerAction::Up, {545, 965});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, APressAndReleaseQueuedTogetherIsStillOneClick) {
  int clicks = 0;
  Button* b = MakeButton("Button", &canvas->transform(), {540, 960}, &clicks);
  UiSystem::UpdateLayout();
  // Unlike TapAt, this runs no frame between press and release, so both wait for the same one. The
  // second frame would reveal a click counted twice.
  ASSERT_TRUE(UiSystem::Tap(&b->gameObject()));
  Frames(2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, DraggingAScrollListCancelsThePressOnARow) {
  int clicks = 0;
  ScrollRect* list = UiFactory::CreateScrollList("List", &canvas->transform(), {600, 800});
  RectTransform::Of(list->gameObject())->Place({0, 0}, {240, 400}, {600, 800});
  // Ten rows of 150 need at least 1500 units against a view of 800, which leaves the content room
  // to scroll.
  for (int i = 0; i < 10; ++i) {
    Button* row = UiFactory::CreateButton("Row" + std::to_string(i), &list->Content()->transform(), "Row", {1, 1, 1, 1},
                                          {560, 150});
    row->onClick.AddListener([&clicks] { ++clicks; });
  }
  // The rows need a frame of layout before the position of Row1 can be read.
  Frames(1);
  glm::vec2 start = UiSystem::ScreenRectOf(GameObject::Find("Row1")).center();
  Pointer(PointerAction::Down, start);
  // The drag comes in two moves, as from a finger, and ends 200 above the press.
  Pointer(PointerAction::Move, start + glm::vec2(0, 60));
  Pointer(PointerAction::Move, start + glm::vec2(0, 200));
  Pointer(PointerAction::Up, start + glm::vec2(0, 200));
  EXPECT_EQ(clicks, 0);
  // The content has followed the finger for more than 150 of the 200, so the release can still be
  // over the pressed row. The click must therefore be cancelled by the drag itself, not by leaving
  // the row.
  EXPECT_GT(list->Content()->AnchoredPosition().y, 150.0f);
}

TEST_F(PointerRouting, EnterAndExitFollowTheHoveringMouse) {
  UiImage* a = UiFactory::CreateImage("A", &canvas->transform());
  a->Rect()->Place({0, 0}, {100, 100}, {100, 100});
  auto* trigger = a->gameObject().AddComponent<EventTrigger>();
  int enters = 0, exits = 0;
  trigger->onPointerEnter.AddListener([&](PointerEventData&) { ++enters; });
  trigger->onPointerExit.AddListener([&](PointerEventData&) { ++exits; });
  // Pointer id -1 is the mouse hovering with no button down. The first two moves stay on the image
  // and may raise only one enter between them; the third leaves it.
  Pointer(PointerAction::Move, {100, 100}, -1);
  Pointer(PointerAction::Move, {110, 110}, -1);
  Pointer(PointerAction::Move, {600, 600}, -1);
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 1);
}

TEST_F(PointerRouting, MaskedChildrenAreOnlyHitInsideTheMask) {
  int clicks = 0;
  RectTransform* viewport = UiFactory::CreateRect("Viewport", &canvas->transform());
  // The mask spans 540..840 by 960..1260. The button's centre is relative to the viewport, so on
  // screen it lies on the mask's lower left corner.
  viewport->Place({0, 0}, {540, 960}, {300, 300});
  viewport->gameObject().AddComponent<RectMask2D>();
  MakeButton("Clipped", &viewport->transform(), {0, 0}, &clicks);  // spans 440..640 across the mask's left edge
  UiSystem::UpdateLayout();
  // This point is on the button's rectangle but left of the mask's edge at 540. The next tap, at
  // 600 by 980, is inside both.
  TapAt({500, 960});  // outside the mask
  EXPECT_EQ(clicks, 0);
  TapAt({600, 980});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, ScreenRectsAndVisibilityForAutomation) {
  int clicks = 0;
  Button* b = MakeButton("Shop", &canvas->transform(), {300, 400}, &clicks);
  UiSystem::UpdateLayout();
  UiRect r = UiSystem::ScreenRectOf(GameObject::Find("Shop"));
  EXPECT_EQ(r, (UiRect{200, 350, 200, 100}));
  EXPECT_TRUE(UiSystem::IsVisible(&b->gameObject()));
  // Alpha 0 on the canvas's group hides the button beneath it. It goes back to 1 below, so that
  // the position alone decides the last check.
  canvas->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0);
  EXPECT_FALSE(UiSystem::IsVisible(&b->gameObject()));
  canvas->gameObject().GetComponent<CanvasGroup>()->SetAlpha(1);
  // At x = -500 with a width of 200 the button ends at -300, wholly off the left side of the
  // screen.
  RectTransform::Of(b->gameObject())->SetAnchoredPosition({-500, 350});
  UiSystem::UpdateLayout();
  EXPECT_FALSE(UiSystem::IsVisible(&b->gameObject()));
}

TEST_F(PointerRouting, ASpotlightBlocksEverythingButItsHole) {
  int inHole = 0, outside = 0;
  Button* target = MakeButton("ArmButton", &canvas->transform(), {540, 960}, &inHole);
  MakeButton("Other", &canvas->transform(), {540, 400}, &outside);
  Canvas* tutorial = UiFactory::CreateCanvas("TutorialCanvas", 20, 0);
  RectTransform* overlayRect = UiFactory::CreateStretched("IrisMask", &tutorial->transform());
  auto* overlay = overlayRect->gameObject().AddComponent<SpotlightOverlay>();
  overlay->SetColor({0, 0, 0, 0.75f});
  RectTransform* hole = UiFactory::CreateRect("Unmask", &overlayRect->transform());
  // Only a size is set, and the hole sits in the middle of its parent: 340..740 by 760..1160. The
  // target button lies inside it and the other one, at 350..450 in height, below it.
  hole->SetSizeDelta({400, 400});
  overlay->SetHole(hole);
  UiSystem::UpdateLayout();
  TapAt({540, 400});
  TapAt({540, 960});
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(inHole, 1);
  EXPECT_TRUE(UiSystem::IsInteractable(&target->gameObject()));
  // Dark bands around the hole plus the hole's own quad.
  UiMesh mesh;
  overlay->BuildMesh(mesh);
  // Four bands and the hole's quad make five quads of four vertices, 20 in all. Their areas add up
  // to the full screen.
  EXPECT_EQ(mesh.vertices.size(), 5u * 4);
  EXPECT_NEAR(mesh.Area(), 1080 * 1920, 1.0f);
}

TEST_F(PointerRouting, ConfirmAndBackKeysPressTheTopMostUncoveredButtonOfTheirRole) {
  int play = 0, claim = 0, close = 0, unmarked = 0;
  MakeButton("Play", &canvas->transform(), {540, 500}, &play)->SetKeyRole(Button::KeyRole::Confirm);
  MakeButton("Plain", &canvas->transform(), {540, 1500}, &unmarked);
  Frame();
  // The key goes down in one frame and up in another, and the release must not press the button
  // again.
  Input::InjectKey("return", true);
  Frame();
  EXPECT_EQ(play, 1);
  Input::InjectKey("return", false);
  Frame();

  // A popup in front: its buttons answer, the menu's behind the dim do not.
  Canvas* popup = UiFactory::CreateCanvas("Popup", 5, 0);
  UiFactory::CreateDim("Dim", &popup->transform());
  MakeButton("Claim", &popup->transform(), {540, 900}, &claim)->SetKeyRole(Button::KeyRole::Confirm);
  Button* closeButton = MakeButton("Close", &popup->transform(), {900, 1400}, &close);
  closeButton->SetKeyRole(Button::KeyRole::Back);
  Frame();
  // Space confirms, so it presses Claim; escape goes back, so it presses Close. Button b of the
  // gamepad then presses Close a second time.
  for (const char* key : {"space", "escape"}) {
    Input::InjectKey(key, true);
    Frame();
    Input::InjectKey(key, false);
    Frame();
  }
  Input::InjectButton("b", true);
  Frame();
  // Play also has the confirm role, but the dim covers it, so its count stays at 1.
  EXPECT_EQ(play, 1);
  EXPECT_EQ(claim, 1);
  EXPECT_EQ(close, 2);
  EXPECT_EQ(unmarked, 0);
  Input::InjectButton("b", false);
  Frame();

  // A switched-off back button is skipped; with none left the key does nothing.
  closeButton->SetInteractable(false);
  EXPECT_EQ(UiSystem::PressKeyButton(Button::KeyRole::Back), nullptr);
  // Hiding the popup uncovers Play, so the gamepad's a button reaches it again and its count goes
  // from 1 to 2.
  popup->gameObject().SetActive(false);
  Input::InjectButton("a", true);
  Frame();
  EXPECT_EQ(play, 2);
  EXPECT_EQ(close, 2);
}

}  // namespace
}  // namespace engine
