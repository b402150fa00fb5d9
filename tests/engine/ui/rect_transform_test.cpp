/*
 * Layout results are checked as screen rectangles computed by hand from anchors, pivots, offsets
 * and sizes. The usual path is to set properties on a RectTransform, run UiSystem::UpdateLayout
 * and read ScreenRect, which is stale until that call. A second group runs the canvas scaler over
 * several screen sizes and checks both the scale and the canvas size that follows from it.
 * Coordinates start at the lower-left corner with y pointing up.
 */
#include <gmock/gmock.h>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

using testing_ui::UiFixture;

// The canvas is laid out at 1080×1920 with scale 1 before each test, so the expected numbers can
// be read as pixels.
class RectTransformLayout : public UiFixture {
 protected:
  Canvas* canvas = nullptr;
  void SetUp() override {
    UiFixture::SetUp();
    canvas = UiFactory::CreateCanvas("Canvas", 0, 0);
    UiSystem::UpdateLayout();
  }
};

// The tolerance of a hundredth of a pixel absorbs float rounding from anchor fractions and
// scaling.
void ExpectRect(const UiRect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 0.01f);
  EXPECT_NEAR(r.y, y, 0.01f);
  EXPECT_NEAR(r.width, w, 0.01f);
  EXPECT_NEAR(r.height, h, 0.01f);
}

TEST_F(RectTransformLayout, StretchedAnchorsFillTheParentInsetByTheOffsets) {
  RectTransform* panel = UiFactory::CreateRect("Panel", &canvas->transform());
  // The insets come in the order left, bottom, right, top. OffsetMax is measured from the
  // upper-right anchor, so insets of 30 and 40 read back as -30 and -40.
  panel->Stretch(10, 20, 30, 40);
  UiSystem::UpdateLayout();
  ExpectRect(panel->ScreenRect(), 10, 20, 1080 - 40, 1920 - 60);
  EXPECT_EQ(panel->OffsetMin(), glm::vec2(10, 20));
  EXPECT_EQ(panel->OffsetMax(), glm::vec2(-30, -40));
}

TEST_F(RectTransformLayout, PivotDecidesWhichPointTheAnchoredPositionPlaces) {
  RectTransform* a = UiFactory::CreateRect("TopLeft", &canvas->transform());
  a->Place({0, 1}, {40, -60}, {200, 100});
  RectTransform* b = UiFactory::CreateRect("Centre", &canvas->transform());
  b->Place({0.5f, 0.5f}, {0, 0}, {200, 100});
  // SetPivot has to come after Place, which sets the pivot to its anchor argument. The anchored
  // position stays at the centre, so changing the pivot moves the rectangle from {440, 910} to
  // {340, 960}.
  b->SetPivot({1, 0});
  UiSystem::UpdateLayout();
  ExpectRect(a->ScreenRect(), 40, 1920 - 60 - 100, 200, 100);
  // Pivot at the lower right: the rectangle sits left of and above the centre.
  ExpectRect(b->ScreenRect(), 540 - 200, 960, 200, 100);
}

TEST_F(RectTransformLayout, NestedElementsLayOutInsideTheirParent) {
  RectTransform* outer = UiFactory::CreateRect("Outer", &canvas->transform());
  outer->Place({0.5f, 0.5f}, {100, 0}, {400, 400});
  RectTransform* inner = UiFactory::CreateRect("Inner", &outer->transform());
  // The outer square spans 440..840 by 760..1160. These anchors select 640..840 by 760..960 of it,
  // and a size delta of zero makes the child exactly as large as that span.
  inner->SetAnchors({0.5f, 0}, {1, 0.5f});
  inner->SetSizeDelta({0, 0});
  inner->SetAnchoredPosition({0, 0});
  UiSystem::UpdateLayout();
  // The lower-right quarter of the outer square.
  ExpectRect(inner->ScreenRect(), 640 - 200 + 200, 960 - 200, 200, 200);
}

TEST_F(RectTransformLayout, AParentResizeKeepsAnchoredPositionsAndStretchesAnchoredChildren) {
  RectTransform* bar = UiFactory::CreateRect("Bar", &canvas->transform());
  bar->SetAnchors({0, 1}, {1, 1});
  bar->SetPivot({0.5f, 1});
  // With stretched horizontal anchors the size delta is added to the parent's width: 1080 - 40 =
  // 1040, split evenly by the centred pivot, so x starts at 20. Vertically both anchors are at the
  // top, so 120 is the plain height.
  bar->SetSizeDelta({-40, 120});
  bar->SetAnchoredPosition({0, -10});
  // Matching by width keeps the scale at 1 and makes the canvas 2340 high. The bar has to follow
  // the top edge while its stored position stays at -10.
  UiSystem::SetScreenSize(1080, 2340);
  UiSystem::UpdateLayout();
  ExpectRect(bar->ScreenRect(), 20, 2340 - 10 - 120, 1040, 120);
  EXPECT_EQ(bar->AnchoredPosition(), glm::vec2(0, -10));
}

TEST_F(RectTransformLayout, MovingTheTransformIsReadBackAsAnAnchoredPosition) {
  RectTransform* box = UiFactory::CreateRect("Box", &canvas->transform());
  box->Place({0, 0}, {100, 100}, {50, 50});
  glm::vec3 local = box->transform().LocalPosition();
  box->transform().SetLocalPosition(local + glm::vec3(0, 25, 0));
  // The new position is readable before any layout pass, and it is checked again after one because
  // a layout working from an old anchored position would undo the move.
  EXPECT_EQ(box->AnchoredPosition(), glm::vec2(100, 125));
  UiSystem::UpdateLayout();
  EXPECT_EQ(box->AnchoredPosition(), glm::vec2(100, 125));
  ExpectRect(box->ScreenRect(), 100, 125, 50, 50);
}

// The result spans 100..1030 by 200..1620. If a setter shifted the rectangle instead of moving its
// own corner, the second call would spoil what the first had set.
TEST_F(RectTransformLayout, OffsetSettersMoveOneEdgeOnly) {
  RectTransform* box = UiFactory::CreateRect("Box", &canvas->transform());
  box->Stretch(0, 0, 0, 0);
  box->SetOffsetMin({100, 200});
  box->SetOffsetMax({-50, -300});
  UiSystem::UpdateLayout();
  ExpectRect(box->ScreenRect(), 100, 200, 1080 - 150, 1920 - 500);
}

TEST_F(RectTransformLayout, ReparentingKeepsTheWorldPlace) {
  RectTransform* a = UiFactory::CreateRect("A", &canvas->transform());
  a->Place({0, 0}, {300, 300}, {200, 200});
  RectTransform* b = UiFactory::CreateRect("B", &canvas->transform());
  b->Place({1, 1}, {-100, -100}, {40, 40});
  UiSystem::UpdateLayout();
  UiRect before = b->ScreenRect();
  // The anchors now refer to the new parent, so the anchored position has to be recalculated.
  // Keeping {-100, -100} from the upper-right corner of A at {500, 500} would put the box at {360,
  // 360} instead of {940, 1780}. The layout pass afterwards shows that the new values hold.
  b->transform().SetParent(&a->transform(), true);
  UiSystem::UpdateLayout();
  ExpectRect(b->ScreenRect(), before.x, before.y, before.width, before.height);
}

// A match of 0 fits the reference width and 1 fits its height. The canvas size is the screen size
// divided by the scale, for example 720 / (2/3) = 1080.
struct ScaleCase {
  int width, height;
  float match;
  float scale;
  glm::vec2 canvasSize;
};

class CanvasScaling : public UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaling, FitsTheReferenceResolutionToTheScreen) {
  const ScaleCase& c = GetParam();
  Canvas* canvas = UiFactory::CreateCanvas("Canvas", 0, c.match);
  RectTransform* full = UiFactory::CreateStretched("Full", &canvas->transform());
  // The screen changes after the canvas exists, so the scaler has to react to a new size in the
  // next layout and not just at creation.
  UiSystem::SetScreenSize(c.width, c.height);
  UiSystem::UpdateLayout();
  EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
  EXPECT_NEAR(canvas->Rect()->Size().x, c.canvasSize.x, 0.05f);
  EXPECT_NEAR(canvas->Rect()->Size().y, c.canvasSize.y, 0.05f);
  // Whatever the scale, a stretched element covers the screen's pixels.
  ExpectRect(full->ScreenRect(), 0, 0, float(c.width), float(c.height));
}

// In the second case both axes give 2/3, so the match of 0.5 has nothing to blend. Matching the
// height of 2340 gives 2340 / 1920 = 1.21875, which leaves 1080 / 1.21875 = 886.154 units of
// width.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaling,
    ::testing::Values(ScaleCase{1080, 1920, 0, 1, {1080, 1920}},                 // 9:16, the reference
                      ScaleCase{720, 1280, 0.5f, 2.0f / 3.0f, {1080, 1920}},      // 9:16, smaller
                      ScaleCase{1080, 2340, 0, 1, {1080, 2340}},                 // 9:19.5, match width
                      ScaleCase{1080, 2340, 1, 2340.0f / 1920, {886.154f, 1920}},  // 9:19.5, match height
                      ScaleCase{1440, 3120, 0, 4.0f / 3.0f, {1080, 2340}}));      // 9:19.5, high density

// The reference resolution plays no part in this mode: a factor of 2 halves the 1080×1920 screen
// to 540×960 units.
TEST_F(UiFixture, ConstantPixelSizeCanvasesUseTheirFactor) {
  Canvas* canvas = UiFactory::CreateCanvas("Canvas");
  auto* scaler = canvas->gameObject().GetComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
  scaler->SetScaleFactor(2);
  UiSystem::UpdateLayout();
  EXPECT_EQ(canvas->Rect()->Size(), glm::vec2(540, 960));
}

}  // namespace
}  // namespace engine
