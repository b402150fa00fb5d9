/*
 * Checks the geometry an image generates when it is filled in part, sliced or fitted to its
 * sprite's proportions. Each test sets up one image, builds its mesh and measures the bounds, area
 * or covered points, so nothing has to be rendered. The image begins 400 by 100, centred on its
 * local origin and of the filled type; tests of other types or sizes change that first. Expected
 * numbers are in local units with y pointing up.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_sprites.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

class ImageFill : public testing_ui::UiFixture {
 protected:
  UiImage* image = nullptr;
  void SetUp() override {
    UiFixture::SetUp();
    Canvas* canvas = UiFactory::CreateCanvas("Canvas", 0, 0);
    image = UiFactory::CreateImage("Bar", &canvas->transform());
    // The centred pivot makes local coordinates symmetric, so a fill from the left and one from
    // the right give mirrored numbers.
    image->Rect()->Place({0.5f, 0.5f}, {0, 0}, {400, 100});  // local x -200..200, y -50..50
    image->SetType(UiImage::Type::Filled);
  }
  // Builds afresh on each call, so a test can change the image and measure again.
  UiMesh Mesh() {
    UiMesh mesh;
    image->BuildMesh(mesh);
    return mesh;
  }
  // Starts far above any real coordinate. With no vertices that start value comes back, so a
  // missing mesh fails the bounds checks.
  static glm::vec2 Min(const UiMesh& m) {
    glm::vec2 lo(1e9f);
    for (auto& v : m.vertices) lo = glm::min(lo, v.position);
    return lo;
  }
  static glm::vec2 Max(const UiMesh& m) {
    glm::vec2 hi(-1e9f);
    for (auto& v : m.vertices) hi = glm::max(hi, v.position);
    return hi;
  }
};

TEST_F(ImageFill, HorizontalFillCoversTheAmountFromItsOrigin) {
  // A texture that isn't sliced, so u runs evenly from 0 to 1 across the width and can be checked
  // below.
  image->SetSprite(Sprite::FromTexture(UiTexture::Create("bar", 8, 8)));
  image->SetFillMethod(UiImage::FillMethod::Horizontal);
  image->SetFillAmount(0.25f);
  UiMesh left = Mesh();
  EXPECT_NEAR(left.Area(), 400 * 100 * 0.25f, 0.5f);
  EXPECT_NEAR(Min(left).x, -200, 1e-3f);
  // A quarter of 400 is 100, so the fill runs from -200 to -100; from the right origin it runs
  // from 100 to 200.
  EXPECT_NEAR(Max(left).x, -100, 1e-3f);

  image->SetFillOrigin(UiImage::Right);
  UiMesh right = Mesh();
  EXPECT_NEAR(Min(right).x, 100, 1e-3f);
  EXPECT_NEAR(Max(right).x, 200, 1e-3f);
  // The texture is cut with the geometry, not squeezed.
  auto uMin = std::min_element(right.vertices.begin(), right.vertices.end(),
                               [](auto& a, auto& b) { return a.uv.x < b.uv.x; })->uv.x;
  // The right quarter must show the right quarter of the texture, so u begins at 0.75. A squeezed
  // texture would begin at 0.
  EXPECT_NEAR(uMin, 0.75f, 1e-3f);
}

TEST_F(ImageFill, VerticalFillGrowsFromTheBottomOrTheTop) {
  image->SetFillMethod(UiImage::FillMethod::Vertical);
  image->SetFillAmount(0.4f);
  // 40 percent of the height of 100 is 40, measured up from -50, so the upper edge is at -10. From
  // the top, the lower edge is at 10.
  EXPECT_NEAR(Max(Mesh()).y, -50 + 40, 1e-3f);
  image->SetFillOrigin(UiImage::Top);
  EXPECT_NEAR(Min(Mesh()).y, 50 - 40, 1e-3f);
}

TEST_F(ImageFill, FillAmountIsClampedAndZeroDrawsNothing) {
  image->SetFillAmount(1.7f);
  EXPECT_EQ(image->FillAmount(), 1.0f);
  image->SetFillAmount(-1);
  // -1 is clamped to 0, and an empty fill has to give no triangles at all.
  EXPECT_TRUE(Mesh().indices.empty());
}

struct RadialCase {
  float amount;
  int origin;
  bool clockwise;
  float area;         // as a fraction of the rectangle
  glm::vec2 inside;   // a point of the rectangle, in fractions, that must be covered
  glm::vec2 outside;  // and one that must not
};

// Tests a point against each triangle by the side of each edge it lies on. If the signs don't
// disagree, the point is inside. Either winding works, and a point on an edge, where the product
// is 0, counts as covered.
bool Covers(const UiMesh& m, glm::vec2 p) {
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    glm::vec2 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
              c = m.vertices[m.indices[i + 2]].position;
    auto cross = [](glm::vec2 o, glm::vec2 u, glm::vec2 v) { return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x); };
    float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

class RadialFill : public ImageFill, public ::testing::WithParamInterface<RadialCase> {};

TEST_P(RadialFill, SweepsFromItsOriginInTheChosenDirection) {
  const RadialCase& c = GetParam();
  image->Rect()->SetSizeDelta({200, 200});  // local -100..100
  image->SetFillMethod(UiImage::FillMethod::Radial360);
  image->SetFillOrigin(c.origin);
  image->SetFillClockwise(c.clockwise);
  image->SetFillAmount(c.amount);
  UiMesh mesh = Mesh();
  EXPECT_NEAR(mesh.Area() / (200 * 200), c.area, 1e-3f);
  // Turns fractions of the rectangle into local units around its centre: 0.8 becomes (0.8 - 0.5) *
  // 200 = 60.
  EXPECT_TRUE(Covers(mesh, (c.inside - 0.5f) * 200.0f));
  EXPECT_FALSE(Covers(mesh, (c.outside - 0.5f) * 200.0f));
}

// For the eighth, 45 degrees from the right reach the corner at (100, -100). That triangle has an
// area of 100 * 100 / 2 = 5000, or 0.125 of 40000. The full case has no uncovered point inside the
// rectangle, so its outside point lies beyond the edge.
INSTANTIATE_TEST_SUITE_P(
    Cases, RadialFill,
    ::testing::Values(
        // A quarter from the top, clockwise: the upper-right quadrant.
        RadialCase{0.25f, UiImage::RadialTop, true, 0.25f, {0.8f, 0.8f}, {0.2f, 0.8f}},
        // A quarter from the top, counter-clockwise: the upper-left quadrant.
        RadialCase{0.25f, UiImage::RadialTop, false, 0.25f, {0.2f, 0.8f}, {0.8f, 0.8f}},
        // Half from the bottom, clockwise: the left half.
        RadialCase{0.5f, UiImage::RadialBottom, true, 0.5f, {0.2f, 0.5f}, {0.8f, 0.5f}},
        // An eighth from the right, clockwise: the triangle down to the lower-right corner.
        RadialCase{0.125f, UiImage::RadialRight, true, 0.125f, {0.9f, 0.4f}, {0.9f, 0.6f}},
        // Everything.
        RadialCase{1.0f, UiImage::RadialLeft, true, 1.0f, {0.05f, 0.05f}, {1.5f, 1.5f}}));

TEST_F(ImageFill, SlicedSpritesKeepTheirCapsWhenFilled) {
  image->SetSprite(UiSprites::RoundedRect(20));  // 9-sliced, borders of 22 pixels
  image->SetFillMethod(UiImage::FillMethod::Horizontal);
  image->SetFillAmount(0.5f);
  UiMesh mesh = Mesh();
  // The left cap keeps its width: a vertex column at the border.
  bool capEdge = std::any_of(mesh.vertices.begin(), mesh.vertices.end(),
                             [](const UiVertex& v) { return std::abs(v.position.x - (-200 + 22)) < 1e-3f; });
  // The cap ends at -200 + 22 = -178. Squeezing the whole sprite into half the width would have
  // moved that edge to -189.
  EXPECT_TRUE(capEdge);
  EXPECT_NEAR(Max(mesh).x, 0, 1e-3f);
  // The area rules out gaps and overlaps between the slices, which the bounds alone would not
  // show.
  EXPECT_NEAR(mesh.Area(), 200 * 100, 0.5f);
}

TEST_F(ImageFill, PreserveAspectFitsTheSpriteInsideTheRectangle) {
  // The fixture leaves the image filled, so the type is changed first.
  image->SetType(UiImage::Type::Simple);
  image->SetSprite(UiSprites::Circle(64));  // square
  image->SetPreserveAspect(true);
  UiMesh mesh = Mesh();
  // The height of 100 is the tighter limit for a square sprite, so it becomes 100 by 100, centred
  // in the width of 400.
  EXPECT_EQ(Min(mesh), glm::vec2(-50, -50));
  EXPECT_EQ(Max(mesh), glm::vec2(50, 50));
}

TEST_F(ImageFill, SlicedBordersShrinkWhenTheRectangleIsSmallerThanThey) {
  image->SetType(UiImage::Type::Sliced);
  image->SetSprite(UiSprites::RoundedRect(40));  // borders of 42 each side
  // Two borders of 42 need 84 but only 60 is there. At full size they would overlap or stick out,
  // and the area or the bounds would no longer match the rectangle.
  image->Rect()->SetSizeDelta({60, 60});
  UiMesh mesh = Mesh();
  EXPECT_NEAR(mesh.Area(), 60 * 60, 0.5f);
  EXPECT_EQ(Max(mesh), glm::vec2(30, 30));
}

}  // namespace
}  // namespace engine
