/*
 * Drives buttons, toggles, sliders, scroll lists and grids through the widgets' own setters and
 * simulated pointer events, then checks values, listener calls and geometry. The fixture makes a
 * canvas for each test, and widgets are built under it with UiFactory. A pointer position is only
 * meaningful once layout has run, so tests update the layout or run a frame before they press at a
 * computed place. Frames are then stepped to let scaling, tinting, sweeping and scrolling play
 * out. Screen coordinates have y pointing up.
 */
#include <gmock/gmock.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/shine.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

class Controls : public testing_ui::UiFixture {
 protected:
  Canvas* canvas = nullptr;
  void SetUp() override {
    UiFixture::SetUp();
    canvas = UiFactory::CreateCanvas("Canvas", 0, 0);
  }
  // Reads the rectangle the last layout produced, so call UpdateLayout first after creating or
  // moving anything.
  glm::vec2 Centre(Component* c) { return UiSystem::ScreenRectOf(&c->gameObject()).center(); }
};

TEST_F(Controls, AScaleButtonSquashesWhilePressedAndBouncesPastItsSizeOnRelease) {
  Button* b = UiFactory::CreateButton("Play", &canvas->transform(), "PLAY", {0, 1, 0, 1});
  UiSystem::UpdateLayout();
  glm::vec2 at = Centre(b);
  Pointer(PointerAction::Down, at);
  // Ten frames of holding give the squash time to settle at the pressed scale.
  Frames(10);
  EXPECT_NEAR(b->transform().LocalScale().x, b->PressedScale(), 0.01f);
  Pointer(PointerAction::Up, at);
  // The overshoot lasts only a few frames, so the largest scale is tracked frame by frame instead
  // of being sampled once.
  float peak = 0;
  for (int i = 0; i < 20; ++i) {
    Frame();
    peak = std::max(peak, b->transform().LocalScale().x);
  }
  EXPECT_GT(peak, 1.01f);
  Frames(60);
  // Exact on purpose: the bounce must end on 1 itself, or small errors would remain in the
  // button's size.
  EXPECT_EQ(b->transform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(Controls, ColourTintShowsTheDisabledLookOfAnInertButton) {
  UiImage* face = UiFactory::CreateImage("Face", &canvas->transform());
  // The button is added to the object that already holds the image, and its state colours show up
  // as that image's tint.
  auto* b = face->gameObject().AddComponent<Button>();
  b->SetInteractable(false);
  // The tint fades over some frames; it must then match the disabled colour exactly.
  Frames(10);
  EXPECT_EQ(face->TintColor(), b->Colors().disabled);
  b->SetInteractable(true);
  Frames(10);
  EXPECT_EQ(face->TintColor(), b->Colors().normal);
}

TEST_F(Controls, AShineSweepsOnceAcrossItsGraphic) {
  UiImage* face = UiFactory::CreatePanel("Face", &canvas->transform(), {1, 1, 1, 1});
  auto* shine = face->gameObject().AddComponent<Shine>();
  shine->SetDurationSeconds(0.5f);
  UiMesh mesh;
  face->BuildMesh(mesh);
  // The vertex count without a shine is the baseline for the two later checks.
  size_t plain = mesh.vertices.size();
  shine->Play();
  // 15 frames at 60 per second are 0.25 s, half of the 0.5 s sweep.
  Frames(15);
  EXPECT_NEAR(shine->Location(), 0.5f, 0.02f);
  // The same mesh is passed in again, so the counts below hold only if BuildMesh replaces the old
  // contents instead of adding to them.
  face->BuildMesh(mesh);
  ASSERT_EQ(mesh.vertices.size(), 2 * plain);
  // While it plays, the shine doubles the vertices, and its own come last, marked by the shade in
  // `extra.x`.
  EXPECT_EQ(mesh.vertices.back().extra.x, float(UiShade::Shine));
  // 35 frames in all exceed the 30 the sweep needs, so it has stopped and the extra vertices are
  // gone.
  Frames(20);
  EXPECT_FALSE(shine->IsPlaying());
  face->BuildMesh(mesh);
  EXPECT_EQ(mesh.vertices.size(), plain);
}

TEST_F(Controls, ATapFlipsAToggleAndTellsItsListeners) {
  Toggle* toggle = UiFactory::CreateSwitch("SoundToggle", &canvas->transform(), {0, 1, 0, 1});
  std::vector<bool> heard;
  toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
  UiSystem::UpdateLayout();
  TapAt(Centre(toggle));
  TapAt(Centre(toggle));
  // The switch starts off, so two taps report on and then off.
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(toggle->IsOn());
  // Still two entries: the silent setter changed the state without a third call.
  EXPECT_EQ(heard.size(), 2u);
  // The "on" face shows only while on.
  EXPECT_TRUE(toggle->GetGraphic()->enabled());
  toggle->SetIsOn(false);
  EXPECT_FALSE(toggle->GetGraphic()->enabled());
}

TEST_F(Controls, TogglesInAGroupKeepExactlyOneOn) {
  auto* group = canvas->gameObject().AddComponent<ToggleGroup>();
  std::vector<Toggle*> tabs;
  for (int i = 0; i < 3; ++i) {
    Toggle* t = UiFactory::CreateSwitch("Tab" + std::to_string(i), &canvas->transform(), {1, 1, 1, 1});
    // Sets the tabs 200 units apart, so that each has its own centre to tap.
    RectTransform::Of(t->gameObject())->SetAnchoredPosition({0, 200.0f * i});
    t->SetGroup(group);
    tabs.push_back(t);
  }
  tabs[0]->SetIsOn(true);
  // Must follow the moves above, since the taps are aimed by the laid-out rectangles.
  UiSystem::UpdateLayout();
  TapAt(Centre(tabs[2]));
  EXPECT_FALSE(tabs[0]->IsOn());
  EXPECT_TRUE(tabs[2]->IsOn());
  TapAt(Centre(tabs[2]));  // the last one on stays on
  EXPECT_TRUE(tabs[2]->IsOn());
  EXPECT_EQ(group->ActiveToggle(), tabs[2]);
}

TEST_F(Controls, SliderValuesAreClampedAndRoundedForWholeNumbers) {
  Slider* slider = UiFactory::CreateSlider("Volume", &canvas->transform(), {0, 0, 1, 1});
  std::vector<float> heard;
  slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  // The range still ends at 1 here, so 1.5 is cut to 1 and listeners hear the cut value.
  slider->SetValue(1.5f);
  EXPECT_EQ(slider->Value(), 1.0f);
  slider->SetMinValue(0);
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  slider->SetValue(3.4f);
  EXPECT_EQ(slider->Value(), 3.0f);
  // (3 - 0) / (10 - 0) = 0.3, taken from the rounded value and not from the 3.4 that was passed
  // in.
  EXPECT_NEAR(slider->NormalizedValue(), 0.3f, 1e-6f);
  slider->SetValue(3.2f);  // rounds to the same: no news
  // Changing the range and the rounding adds no entry either, because the value 1 stays valid
  // under both.
  EXPECT_EQ(heard, (std::vector<float>{1.0f, 3.0f}));
  // A filled image shows the value as its fill amount; the handle is anchored at it.
  auto* fill = slider->FillRect()->gameObject().GetComponent<UiImage>();
  EXPECT_NEAR(fill->FillAmount(), 0.3f, 1e-6f);
  EXPECT_NEAR(slider->HandleRect()->AnchorMin().x, 0.3f, 1e-6f);
}

TEST_F(Controls, PressingAndDraggingASliderSetsItsValueFromThePointer) {
  Slider* slider = UiFactory::CreateSlider("Volume", &canvas->transform(), {0, 0, 1, 1}, {600, 40});
  RectTransform::Of(slider->gameObject())->Place({0, 0}, {240, 500}, {600, 40});  // 240..840
  UiSystem::UpdateLayout();
  Pointer(PointerAction::Down, {240 + 150, 520});
  // The pointer is 150 along a track of 600, so the value is 150 / 600 = 0.25; the move below
  // reaches 450 / 600 = 0.75.
  EXPECT_NEAR(slider->Value(), 0.25f, 1e-3f);
  Pointer(PointerAction::Move, {240 + 450, 520});
  EXPECT_NEAR(slider->Value(), 0.75f, 1e-3f);
  // Far beyond the right end at 840: the drag keeps control outside the slider, and the value
  // stops at the maximum.
  Pointer(PointerAction::Move, {2000, 520});
  EXPECT_EQ(slider->Value(), 1.0f);
  Pointer(PointerAction::Up, {2000, 520});
  slider->SetInteractable(false);
  // A press at the left end would set 0 on a live slider, so a value still at 1 proves the press
  // was ignored.
  Pointer(PointerAction::Down, {240, 520});
  Pointer(PointerAction::Up, {240, 520});
  EXPECT_EQ(slider->Value(), 1.0f);
}

// A list 800 high with 20 rows of 100, so the content is 2000 high and can scroll by 1200.
class ScrollList : public Controls {
 protected:
  ScrollRect* list = nullptr;
  void SetUp() override {
    Controls::SetUp();
    list = UiFactory::CreateScrollList("List", &canvas->transform(), {600, 800}, 0);
    RectTransform::Of(list->gameObject())->Place({0, 0}, {240, 400}, {600, 800});  // y 400..1200
    for (int i = 0; i < 20; ++i) UiFactory::CreatePanel("Row" + std::to_string(i), &list->Content()->transform(), {1, 1, 1, 1})
        ->Rect()->SetSizeDelta({600, 100});
    Frames(1);
  }
  // Scroll offset of the content: 0 at the top of the list, growing as the content moves up, 1200
  // at the bottom.
  float Y() { return list->Content()->AnchoredPosition().y; }
  // Drags without releasing.
  void Hold(glm::vec2 from, glm::vec2 to, int steps) {
    Pointer(PointerAction::Down, from);
    // Even steps along the line. The cast keeps `i / steps` from being an integer division, and
    // the last step lands on `to`.
    for (int i = 1; i <= steps; ++i) Pointer(PointerAction::Move, from + (to - from) * (float(i) / steps));
  }
  void Drag(glm::vec2 from, glm::vec2 to, int steps) {
    Hold(from, to, steps);
    Pointer(PointerAction::Up, to);
  }
};

TEST_F(ScrollList, ContentFitsItsRowsAndStartsAtTheTop) {
  EXPECT_NEAR(list->Content()->Size().y, 2000, 1e-3f);
  EXPECT_NEAR(list->VerticalNormalizedPosition(), 1.0f, 1e-4f);
  // The list spans y 400 to 1200, so the first row touches its upper edge.
  EXPECT_EQ(UiSystem::ScreenRectOf(GameObject::Find("Row0")).yMax(), 1200);
}

TEST_F(ScrollList, ADragMovesTheContentAndInertiaCarriesItOn) {
  Hold({540, 600}, {540, 900}, 6);
  EXPECT_NEAR(Y(), 300, 1e-3f);  // the content stays under the finger
  Pointer(PointerAction::Up, {540, 900});
  // Taken right after the release, so movement beyond it can only come from inertia.
  float released = Y();
  Frames(10);
  EXPECT_GT(Y(), released + 20);
  Frames(300);
  // It comes to rest within the scrollable range.
  EXPECT_LE(Y(), 1200 + 1e-2f);
  // Exactly zero, so the list really stops and doesn't creep on.
  EXPECT_EQ(list->Velocity(), glm::vec2(0.0f));
}

TEST_F(ScrollList, PullingPastTheTopSpringsBackWhenElastic) {
  // At the top already, a downward pull of 300 asks for an offset of -300, which lies outside the
  // range.
  Drag({540, 900}, {540, 600}, 6);
  EXPECT_LT(Y(), 0);
  EXPECT_GT(Y(), -300);  // rubber-banded: it moved less than the finger
  Frames(120);
  EXPECT_NEAR(Y(), 0, 0.5f);
}

TEST_F(ScrollList, AClampedListStopsAtItsEdges) {
  list->SetMovementType(ScrollRect::MovementType::Clamped);
  Drag({540, 900}, {540, 600}, 6);
  EXPECT_NEAR(Y(), 0, 1e-3f);
  list->SetVerticalNormalizedPosition(0);
  // Normalized position 0 is the bottom: 2000 of content less 800 of view leaves 1200.
  EXPECT_NEAR(Y(), 1200, 1e-2f);
}

TEST_F(Controls, GridLayoutFillsRowsFromTheUpperLeft) {
  RectTransform* grid = UiFactory::CreateRect("Grid", &canvas->transform());
  // Pinned to the upper-left corner of the screen with no height of its own; SetFitContent has to
  // supply the height.
  grid->Place({0, 1}, {0, 0}, {1000, 0});
  auto* layout = grid->gameObject().AddComponent<GridLayoutGroup>();
  layout->SetCellSize({300, 200});
  layout->SetSpacing({20, 10});
  layout->SetPadding({10, 10, 10, 10});
  layout->SetFitContent(true);
  for (int i = 0; i < 5; ++i) UiFactory::CreateRect("Cell" + std::to_string(i), &grid->transform());
  UiSystem::UpdateLayout();
  EXPECT_NEAR(grid->Size().y, 10 + 200 + 10 + 200 + 10, 1e-3f);  // three columns fit: two rows
  UiRect cell4 = UiSystem::ScreenRectOf(GameObject::Find("Cell4"));
  // Cell4 is the fifth cell, so it sits in the second row and second column. Its left edge is the
  // padding of 10 plus one cell and gap, 300 + 20. Its top lies 10 + 200 + 10 below the screen's
  // upper edge at 1920.
  EXPECT_NEAR(cell4.x, 10 + 320, 1e-3f);
  EXPECT_NEAR(cell4.yMax(), 1920 - 10 - 210, 1e-3f);
}

}  // namespace
}  // namespace engine
