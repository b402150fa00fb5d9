/*
 * UI hierarchies are turned into a UiFrame of vertices and batches, and the tests check how many
 * batches come out, in what order and with what clipping and colours. Build runs the layout and
 * then the batcher over all canvases into the shared frame. Graphics can share a batch when their
 * texture and clip rectangle agree, so the batch counts show when state changes are needed.
 */
#include <gmock/gmock.h>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_batcher.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_sprites.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

class Batching : public testing_ui::UiFixture {
 protected:
  UiFrame frame;
  void Build() {
    // The layout has to come first, because the batcher works from the rectangles it produces.
    UiSystem::UpdateLayout();
    UiBatcher::Build(frame, 1080, 1920);
  }
};

TEST_F(Batching, GraphicsSharingATextureDrawInOneBatchInHierarchyOrder) {
  Canvas* canvas = UiFactory::CreateCanvas("Canvas", 0, 0);
  for (int i = 0; i < 3; ++i) {
    UiImage* image = UiFactory::CreatePanel("Panel" + std::to_string(i), &canvas->transform(), {1, 1, 1, 1}, 20);
    image->Rect()->Place({0, 0}, {100.0f + i * 10, 100}, {200, 200});
  }
  Build();
  ASSERT_EQ(frame.batches.size(), 1u);
  // Each panel is cut into nine quads of six indices, so three of them give 162.
  EXPECT_EQ(frame.batches[0].indexCount, 3u * 9 * 6);  // three 9-sliced panels
  // The later sibling's vertices come later: it draws on top.
  EXPECT_LT(frame.vertices.front().position.x, frame.vertices.back().position.x);
}

// The canvas with order 2 is created first, so drawing in creation order would put red before
// blue. The group's alpha of 0.5 is multiplied into the vertex colour: 0.5 × 255 = 127.5, stored
// as 128.
TEST_F(Batching, CanvasesDrawInSortingOrderAndGroupsFadeTheirGraphics) {
  Canvas* top = UiFactory::CreateCanvas("Top", 2, 0);
  Canvas* bottom = UiFactory::CreateCanvas("Bottom", 1, 0);
  UiFactory::CreateImage("TopImage", &top->transform(), nullptr, {1, 0, 0, 1})->Rect()->Stretch();
  UiFactory::CreateImage("BottomImage", &bottom->transform(), UiSprites::Circle(), {0, 0, 1, 1})->Rect()->Stretch();
  top->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Build();
  // Plain colours and procedural shapes share one atlas: one batch, bottom canvas first.
  ASSERT_EQ(frame.batches.size(), 1u);
  EXPECT_EQ(frame.batches[0].texture, UiSprites::Circle()->Texture().get());
  EXPECT_EQ(frame.vertices.front().color, glm::u8vec4(0, 0, 255, 255));
  EXPECT_EQ(frame.vertices.back().color, glm::u8vec4(255, 0, 0, 128));
}

TEST_F(Batching, MaskedChildrenGetTheMasksScissorRectangle) {
  Canvas* canvas = UiFactory::CreateCanvas("Canvas", 0, 0);
  RectTransform* viewport = UiFactory::CreateRect("Viewport", &canvas->transform());
  viewport->Place({0, 0}, {100, 200}, {300, 400});
  viewport->gameObject().AddComponent<RectMask2D>();
  UiFactory::CreateImage("Inside", &viewport->transform())->Rect()->SetSizeDelta({50, 50});
  UiFactory::CreateImage("Outside", &canvas->transform())->Rect()->SetSizeDelta({50, 50});
  // Entirely outside the mask: not drawn at all.
  UiImage* gone = UiFactory::CreateImage("Gone", &viewport->transform());
  // The viewport is 300 wide, so an offset of 2000 puts this image far outside it.
  gone->Rect()->SetAnchoredPosition({2000, 0});
  Build();
  // The two visible images differ in clipping, which is enough to split the batches. The viewport
  // is the earlier sibling, so the clipped batch comes first.
  ASSERT_EQ(frame.batches.size(), 2u);
  EXPECT_TRUE(frame.batches[0].clipped);
  EXPECT_EQ(frame.batches[0].clip, (UiRect{100, 200, 300, 400}));
  // Six indices are a single quad, the inside image. An image that was merely clipped away by the
  // scissor would have added six more.
  EXPECT_EQ(frame.batches[0].indexCount, 6u);
  EXPECT_FALSE(frame.batches[1].clipped);
}

TEST_F(Batching, GreyMaterialAndInactiveObjectsAreHonoured) {
  Canvas* canvas = UiFactory::CreateCanvas("Canvas", 0, 0);
  UiImage* locked = UiFactory::CreateImage("Locked", &canvas->transform());
  locked->SetMaterial(UiMaterial::Grey());
  UiImage* hidden = UiFactory::CreateImage("Hidden", &canvas->transform());
  hidden->gameObject().SetActive(false);
  Build();
  // Four vertices are one quad, so the inactive image added nothing. The shade travels with each
  // vertex as a float, which lets grey be chosen per graphic.
  ASSERT_EQ(frame.vertices.size(), 4u);
  EXPECT_EQ(frame.vertices[0].extra.x, float(UiShade::Grey));
}

}  // namespace
}  // namespace engine
